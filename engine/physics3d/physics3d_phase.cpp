#include "engine/physics3d/physics3d_phase.h"

#include "engine/physics3d/step3d.h"

namespace rs::engine {

void Physics3D::step(const std::vector<std::shared_ptr<GameObject>>& objects, float seconds,
                     std::vector<Touch>& touches) {
  std::vector<Contact3D> starts;
  stepPhysics3D(objects, seconds, starts);
  for (auto& p : starts) touches.push_back({std::move(p.a), std::move(p.b), Contact::Start3D});
}

}  // namespace rs::engine
