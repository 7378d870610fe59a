/*
 * Both folders come from engine::userFolder; when it yields nothing, the relative path "ringshot"
 * stands in.
 */
#include "app/xdg_paths.h"

#include "engine/store/save_path.h"

namespace rs::app {

std::filesystem::path configFolder() {
  return engine::userFolder("XDG_CONFIG_HOME", ".config").value_or("ringshot");
}
std::filesystem::path stateFolder() {
  return engine::userFolder("XDG_STATE_HOME", ".local/state").value_or("ringshot");
}

}  // namespace rs::app
