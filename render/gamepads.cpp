/*
 * Keeps connected SDL game controllers in a map by joystick instance id, filled by the first scan
 * and by device events alike, so that a rumble can reach them all.
 */
#include "render/gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace rs::render {

Gamepads::~Gamepads() {
  stop();
}

void Gamepads::stop() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  open_.clear();
}

void Gamepads::start() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void Gamepads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // The same gamepad can come from start() and from an added event; a second open would take a
  // reference that the single close does not release.
  if (open_.count(id)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) open_[id] = c;
}

void Gamepads::note(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is a device index here, but an instance id in the removed event below.
    open(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    auto it = open_.find(event.cdevice.which);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
  }
}

void Gamepads::rumble(int32_t milliseconds) {
  const auto ms = static_cast<Uint32>(std::clamp<int32_t>(milliseconds, 0, 5000));
  for (auto& [id, controller] : open_) {
    if (SDL_GameControllerHasRumble(controller) &&
        SDL_GameControllerRumble(controller, 0xC000, 0xC000, ms) == 0) {
      ++rumbled_;
    }
  }
}

}  // namespace rs::render
