/*
 * Builds the JSON objects a scene is put together from, keeping no state between calls. An action
 * made by call wraps a reference from refTo, and button takes such an action as its onClick entry.
 * Text and button return whole objects: a name, a transform and a component list.
 */
#include "game/generation/scene_pieces.h"

namespace rs::game::generation {

Json refTo(const std::string& path, const std::string& component) {
  Json r = {{"object", path}};
  // With no component the key is left out, so the reference names the object itself.
  if (!component.empty()) r["component"] = component;
  return r;
}

Json call(const std::string& object, const std::string& cls, const std::string& op,
          const std::optional<std::string>& arg) {
  Json a = {{"target", refTo(object, cls)}, {"call", op}};
  // Only a missing arg drops the key; an empty string is still written.
  if (arg) a["arg"] = *arg;
  return a;
}

Json text(const std::string& name, const Json& x, const Json& y, const std::string& value,
          const Json& size, const TextStyle& style) {
  Json t = {{"class", "Text"},
            {"text", value},
            {"size", size},
            {"color", style.color},
            {"bold", style.bold}};
  if (!style.align.empty()) t["align"] = style.align;
  // Written only when false, as is active below, so a default style adds neither key.
  if (!style.enabled) t["enabled"] = false;
  Json components = Json::array();
  if (style.order) {
    // A text draws at the order of a sprite on its object: an empty one lifts it.
    components.push_back({{"class", "SpriteRenderer"},
                          {"shape", "box"},
                          {"size", {0, 0}},
                          {"color", {0, 0, 0, 0}},
                          {"order", *style.order}});
  }
  // The text is moved from here, so its optional keys must be set before this.
  components.push_back(std::move(t));
  Json o = {{"name", name},
            {"transform", {{"position", {x, y, 0}}}},
            {"components", std::move(components)}};
  if (!style.active) o["active"] = false;
  return o;
}

Json button(const std::string& name, const Json& x, const Json& y, const std::string& caption,
            const Json& colour, const Json& action, double width, double textSize) {
  // Box and click area share one size, so width changes both; onClick is a list even for one
  // action.
  return {{"name", name},
          {"transform", {{"position", {x, y, 0}}}},
          {"components",
           {{{"class", "SpriteRenderer"},
             {"shape", "roundbox"},
             {"size", {width, 0.75}},
             {"color", colour},
             {"order", 16}},
            {{"class", "Text"},
             {"text", caption},
             {"size", textSize},
             {"color", "#0b0c10"},
             {"bold", true}},
            {{"class", "Button"}, {"size", {width, 0.75}}, {"onClick", Json::array({action})}}}}};
}

}  // namespace rs::game::generation
