#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"

namespace rs::app {

// The platform services of a run (advertising, game service, analytics,
// device), made available to the game through the world.
class Services {
 public:
  Services(engine::World& world, engine::Settings& settings);
  ~Services();
  // Input-script lines that the services understand ("ad watched", ...).
  std::map<std::string, engine::Directive> directives();
  // Delivers the services' queued events on the frame loop.
  void pump();

 private:
  engine::World& world_;
  engine::Settings& settings_;
};

}  // namespace rs::app
