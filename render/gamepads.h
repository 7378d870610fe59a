#pragma once

#include <cstdint>
#include <map>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace rs::render {

// The gamepads plugged in, through SDL's game-controller API: opened when
// they arrive (also while the game runs), closed when they go; a vibration
// of the game rumbles those that can.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens the ones already there; needs SDL's game-controller subsystem.
  void start();
  // Closes them all, before SDL goes.
  void stop();
  // Takes a device-added or -removed event; other events are ignored.
  void note(const SDL_Event& event);
  // Rumbles every open gamepad that has a motor, for this long.
  void rumble(int32_t milliseconds);
  int32_t count() const { return static_cast<int32_t>(open_.size()); }
  // How many rumbles reached a gamepad (for the tests).
  int32_t rumbled() const { return rumbled_; }

 private:
  void open(int deviceIndex);
  std::map<int32_t, SDL_GameController*> open_;  // by joystick instance id
  int32_t rumbled_ = 0;
};

}  // namespace rs::render
