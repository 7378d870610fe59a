#include "app/services.h"

namespace rs::app {

Services::Services(engine::World& world, engine::Settings& settings)
    : world_(world), settings_(settings) {}

Services::~Services() = default;

std::map<std::string, engine::Directive> Services::directives() { return {}; }

void Services::pump() {}

}  // namespace rs::app
