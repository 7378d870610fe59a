/*
 * Changes on-screen texts and runs the actions bound to buttons and text fields. A click or submit
 * calls each action through the world's guard and skips those whose target is gone; a button that
 * is only shut tells its object's components instead.
 */
#include "engine/media/text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/registry.h"

namespace rs::engine {

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // An object not in a world changes its text without a trace.
  if (gameObject().inWorld() && world().trace().enabled("text")) {
    world().trace().event("text", {{"object", gameObject().path()}, {"text", text_}});
  }
}

bool Button::click() {
  World& w = world();
  const bool usable = interactable && isEnabled() && gameObject().activeInHierarchy();
  w.trace().event("click", {{"object", gameObject().path()}, {"used", usable}});
  if (!usable) {
    // A button that is disabled or on an inactive object refuses without telling the components.
    if (!interactable && isEnabled() && gameObject().activeInHierarchy()) tellRefusal();
    return false;
  }
  for (const Action& a : onClick) {
    auto target = a.target.lock();
    if (!target) continue;
    w.guarded(*target, "click", [&] { a.invoke(); });
  }
  return true;
}

void Button::tellRefusal() {
  World& w = world();
  // A snapshot: a hook may add or remove components.
  const auto components = gameObject().components();
  for (const auto& c : components) {
    if (c->isDestroyed()) continue;
    w.guarded(*c, "onClickRefused", [&] { c->onClickRefused(); });
  }
}

void InputField::type(const std::string& more) {
  if (!interactable) return;
  text += more;
}

void InputField::backspace() {
  if (!interactable || text.empty()) return;
  // Drop one UTF-8 character, not one byte.
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // cut is now at the character's lead byte: for "aé", three bytes long, it is 1 and "a" remains.
  text.erase(cut);
}

void InputField::submit() {
  World& w = world();
  w.trace().event("submit", {{"object", gameObject().path()}, {"text", text}});
  if (!interactable || !gameObject().activeInHierarchy()) return;
  // Each action is copied because the field's text may replace its argument for this call only;
  // the bound one stays unchanged.
  for (Action a : onSubmit) {
    auto target = a.target.lock();
    if (!target) continue;
    if (a.operation && a.operation->takesText && a.passesText) a.argument = text;
    w.guarded(*target, "submit", [&] { a.invoke(); });
  }
}

}  // namespace rs::engine
