#pragma once

namespace rs::engine {

class PhysicsWorld;
class World;

// Plugs the physics every run of the game steps into the world's fixed step:
// the 2D trigger areas, then the 3D bodies. Returns the 2D one, for the
// benchmarks and tests that look at its Box2D world.
PhysicsWorld& addPhysics(World& world);

}  // namespace rs::engine
