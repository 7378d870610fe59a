/*
 * Turns SDL events into clicks, focus moves, held keys and panel actions. handle() sorts the
 * events; apart from the full-screen keys, a press goes to the top overlay if there is one, then
 * to an open panel, then to the scene. Pointer presses on buttons, banners and panels are
 * remembered and take effect when let go there, while fields and immediate-mode buttons respond to
 * the press itself. Keys and gamepad buttons become Commands for panelCommand() or command().
 * controls() reads the same state back for drawing, and setOutput() supplies the size that every
 * layout is worked out from.
 */
#include "render/input_router.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/media/text.h"
#include "render/hit_test.h"
#include "render/layer_layout.h"
#include "render/pause_rule.h"
#include "render/view.h"

namespace rs::render {

namespace {

// Key names as the game reads them: SDL's names in lower case ("w", "space").
std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The unsigned char parameter matters: tolower() is undefined for negative values, which the
  // bytes of a non-ASCII key name can be.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Pointer buttons as the game numbers them: 0 left (or a touch), 1 right, 2 middle.
int pointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // handle() drops a negative button, though the pointer's position has been updated by then.
      return -1;
  }
}

// Null when the component has been freed, is marked destroyed or is not a T. The shared ownership
// ends on return, so the raw pointer is for immediate use and not for keeping.
template <class T>
T* live(const std::weak_ptr<engine::Component>& weak) {
  auto c = weak.lock();
  if (!c || c->isDestroyed()) return nullptr;
  return dynamic_cast<T*>(c.get());
}

// The close button of a panel of the scene that is up (the menu's "How to
// play"), which Escape presses before it asks to quit.
engine::Button* openPanelCloseButton(const engine::World& world) {
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy() || object->name != "Close") continue;
    auto* b = object->getComponent<engine::Button>();
    if (b && b->isEnabled() && b->interactable) return b;
  }
  return nullptr;
}

// Keeps the order, so an index that moveFocus() finds among the rects is also an index into the
// targets.
std::vector<engine::PixelRect> rectsOf(const std::vector<FocusTarget>& targets) {
  std::vector<engine::PixelRect> rects;
  for (const auto& t : targets) rects.push_back(t.rect);
  return rects;
}

}  // namespace

InputRouter::InputRouter(engine::World& world, const ScreenLayers& layers, DesktopPrefs& prefs)
    : world_(world), layers_(layers), prefs_(prefs) {}

engine::PixelRect InputRouter::field() const {
  return letterbox(static_cast<float>(width_), static_cast<float>(height_));
}

// The pause panel is not stored: it follows from the world's paused state and wins over panel_, so
// it goes away as soon as the world runs again.
PanelKind InputRouter::panel() const {
  if (world_.paused()) return PanelKind::Pause;
  // The menu's panels belong to the menu: a level loaded under one closes it.
  if (world_.activeSceneIndex() != 0) return PanelKind::None;
  return panel_;
}

// Drops held keys and half-finished presses as well, so a button let go after the panel opens
// clicks nothing that was pressed before.
void InputRouter::openPanel(PanelKind kind) {
  panel_ = kind;
  panelFocus_ = 0;
  pressedPanelButton_ = -1;
  releaseAll();
}

void InputRouter::pause(const char* reason) {
  if (world_.paused() || !pausable(world_, layers_)) return;
  world_.setPaused(true, reason);
  // None, because panel() already reports Pause from the world's state. The call is needed for its
  // reset: the first button gets the focus and no key stays held.
  openPanel(PanelKind::None);
}

bool InputRouter::settingsButtonShown() const {
  return world_.activeSceneIndex() == 0 && panel() == PanelKind::None && !layers_.topOverlay();
}

std::vector<FocusTarget> InputRouter::targets() const {
  const View view = viewOf(world_, static_cast<float>(width_), static_cast<float>(height_));
  return focusTargets(world_, view, settingsButtonShown());
}

// The targets are built anew for each use, so the ring is remembered as a control, an item index
// or the settings flag, and turned into an index here. A control that has been freed matches
// nothing, which gives -1.
int InputRouter::focusedTarget(const std::vector<FocusTarget>& targets) const {
  const auto control = ringControl_.lock();
  for (size_t i = 0; i < targets.size(); ++i) {
    const FocusTarget& t = targets[i];
    const bool same = t.kind == FocusTarget::Kind::Settings ? ringOnSettings_
                      : t.kind == FocusTarget::Kind::GuiItem
                          ? t.guiItem == ringGuiItem_
                          : control && t.control == control.get();
    if (same) return static_cast<int>(i);
  }
  return -1;
}

// All three marks are cleared first, so that a move from one kind of target to another cannot
// leave the old one marked. Null leaves the ring on nothing.
void InputRouter::focusTarget(const FocusTarget* t) {
  ringControl_.reset();
  ringGuiItem_ = -1;
  ringOnSettings_ = false;
  if (!t) return;
  if (t->control) ringControl_ = t->control->weak_from_this();
  if (t->kind == FocusTarget::Kind::GuiItem) ringGuiItem_ = t->guiItem;
  if (t->kind == FocusTarget::Kind::Settings) ringOnSettings_ = true;
}

// The size is kept at 1 by 1 or more, and a scale that is zero, negative or not a number becomes
// 1, so the layouts never start from an empty output.
void InputRouter::setOutput(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
  width_ = std::max(pixelWidth, 1);
  height_ = std::max(pixelHeight, 1);
  pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

// SDL gives mouse positions in window points, the layouts are in pixels: at 2 pixels a point,
// (100, 50) becomes (200, 100).
engine::Vec2 InputRouter::toPixels(float x, float y) const {
  return {x * pixelsPerPoint_, y * pixelsPerPoint_};
}

engine::Vec2 InputRouter::toWorld(engine::Vec2 pixel) const {
  return viewOf(world_, static_cast<float>(width_), static_cast<float>(height_)).toWorld(pixel);
}

// Checked on every call, so a field that is destroyed, shut or hidden while it has the focus stops
// getting text without focusedField_ being cleared.
engine::InputField* InputRouter::focusedField() const {
  engine::InputField* f = live<engine::InputField>(focusedField_);
  if (f && (!f->interactable || !f->gameObject().activeInHierarchy())) return nullptr;
  return f;
}

void InputRouter::focus(engine::InputField* field) {
  if (field == focusedField()) return;
  focusedField_ = field ? field->weak_from_this() : std::weak_ptr<engine::Component>();
  // The focus is already set here, so it works without the video subsystem too; only the switching
  // of SDL's text input is skipped. SDL_TEXTINPUT events, which handle() types into the field,
  // depend on that switch.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (field) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Forgets every unfinished press without clicking; a pointer release that follows finds nothing to
// act on.
void InputRouter::releaseAll() {
  world_.input().keysHeld.clear();
  pressedButton_.reset();
  pressedGuiItem_ = -1;
  pressingClose_ = false;
  pressedBanner_ = nullptr;
  pressedPanelButton_ = -1;
  pressingSettings_ = false;
}

WindowRequest InputRouter::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::Close;
    case SDL_MOUSEMOTION:
      pointer_ = toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      pointerInside_ = true;
      world_.input().pointer = pointer_;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive here too, as SDL's mouse events for the first finger.
      pointer_ = toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      pointerInside_ = true;
      world_.input().pointer = pointer_;
      const int button = pointerButton(event.button.button);
      if (button < 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        pointerDown(button, pointer_);
      } else {
        pointerUp(button, pointer_);
        // pointerUp() returns nothing, so a request from a panel button comes through
        // pendingRequest_. Taking it also empties it, or the next release would send it again.
        return std::exchange(pendingRequest_, WindowRequest::None);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside_ = false;
      if (event.window.event == SDL_WINDOWEVENT_ENTER) pointerInside_ = true;
      break;
    case SDL_KEYDOWN:
      return keyDown(event.key);
    case SDL_KEYUP:
      // Done whatever is open, so a key let go over a panel or an overlay does not stay held in
      // the game.
      world_.input().keysHeld.erase(keyName(event.key.keysym.sym));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      return gamepadButton(event.cbutton.button);
    case SDL_TEXTINPUT:
      // A field below an overlay or a panel can still have the focus; text typed meanwhile is
      // dropped.
      if (layers_.topOverlay() || panel() != PanelKind::None) break;
      if (engine::InputField* f = focusedField()) f->type(event.text.text);
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

void InputRouter::pointerDown(int button, engine::Vec2 at) {
  engine::InputState& in = world_.input();
  const engine::PixelRect field =
      letterbox(static_cast<float>(width_), static_cast<float>(height_));
  // An overlay takes the whole press, wherever it lands. Only a left press on its close button is
  // remembered for pointerUp().
  if (OverlayView* overlay = layers_.topOverlay()) {
    pressingClose_ = button == 0 && overlay->closable() && overlayLayout(field).onClose(at.x, at.y);
    return;
  }
  // This also makes the next focus move in command() start from no target, not from where the ring
  // last was.
  ringShown_ = false;
  // A panel takes every press as well, so nothing behind it can be clicked.
  if (const PanelKind kind = panel(); kind != PanelKind::None) {
    if (button == 0) {
      pressedPanelButton_ =
          panelLayout(field, panelButtons(kind, prefs_).size()).buttonAt(at.x, at.y);
    }
    return;
  }
  if (button == 0 && settingsButtonShown() && inside(settingsButtonRect(field), at.x, at.y)) {
    pressingSettings_ = true;
    return;
  }
  // A visible banner shields what is under it from all pointer buttons, but only the left one can
  // click it.
  for (BannerView* banner : layers_.banners) {
    if (banner && banner->visible() && inside(bannerRect(field, banner->position()), at.x, at.y)) {
      if (button == 0) pressedBanner_ = banner;
      return;
    }
  }
  // Right and middle presses go straight to the game and never reach the scene's controls or
  // change the focus.
  if (button != 0) {
    in.pointerPressed[button] = true;
    return;
  }
  if (const int item = guiButtonAt(world_, at.x, at.y); item >= 0) {
    // The press itself is handed over at once by pressAt(); the index is kept only so that
    // controls() can show the item as pressed until the release.
    pressedGuiItem_ = item;
    world_.gui().pressAt(at.x, at.y);
    return;
  }
  const engine::Vec2 w = toWorld(at);
  if (engine::Button* b = buttonAt(world_, w)) {
    // The click happens when the press is let go over the same button.
    pressedButton_ = b->weak_from_this();
    return;
  }
  if (engine::InputField* f = fieldAt(world_, w)) {
    focus(f);
    return;
  }
  // Reached only when no control took the press. The field loses the focus, and the game sees both
  // a use and a left press.
  focus(nullptr);
  in.usePressed = true;
  in.pointerPressed[0] = true;
}

void InputRouter::pointerUp(int button, engine::Vec2 at) {
  if (button != 0) return;
  const engine::PixelRect field =
      letterbox(static_cast<float>(width_), static_cast<float>(height_));
  if (pressingClose_) {
    pressingClose_ = false;
    // Looked up again, since the overlay may have closed between press and release.
    OverlayView* overlay = layers_.topOverlay();
    if (overlay && overlay->closable() && overlayLayout(field).onClose(at.x, at.y)) {
      overlay->close();
    }
  }
  if (pressedPanelButton_ >= 0) {
    const int pressed = pressedPanelButton_;
    pressedPanelButton_ = -1;
    // The panel may have changed since the press, so the stored index is checked against the
    // buttons there are now. Pressing button 2 and letting go on button 2 of three activates it;
    // letting go on button 1 does nothing.
    const auto buttons = panelButtons(panel(), prefs_);
    if (panelLayout(field, buttons.size()).buttonAt(at.x, at.y) == pressed &&
        pressed < static_cast<int>(buttons.size())) {
      panelFocus_ = pressed;
      pendingRequest_ = activate(buttons[static_cast<size_t>(pressed)].action);
    }
    return;
  }
  if (pressingSettings_) {
    pressingSettings_ = false;
    if (settingsButtonShown() && inside(settingsButtonRect(field), at.x, at.y)) {
      openPanel(PanelKind::Settings);
    }
    return;
  }
  if (BannerView* banner = pressedBanner_) {
    pressedBanner_ = nullptr;
    if (banner->visible() && inside(bannerRect(field, banner->position()), at.x, at.y)) {
      banner->click();
    }
  }
  pressedGuiItem_ = -1;
  engine::Button* pressed = live<engine::Button>(pressedButton_);
  pressedButton_.reset();
  // Both ends of the click must find the same button: pressing one and letting go on another
  // clicks neither. One that was destroyed or hidden in between is not clicked either.
  if (pressed && !layers_.topOverlay() && buttonAt(world_, toWorld(at)) == pressed) {
    pressed->click();
  }
}

WindowRequest InputRouter::keyDown(const SDL_KeyboardEvent& key) {
  engine::InputState& in = world_.input();
  const SDL_Keycode sym = key.keysym.sym;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  // Comes before overlays and panels, so full screen can be switched whatever is open. Repeats are
  // swallowed, or holding the key would flip the window back and forth. Alt+Enter ends here and so
  // never counts as a press.
  if (sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
    return key.repeat ? WindowRequest::None : WindowRequest::ToggleFullscreen;
  }
  if (OverlayView* overlay = layers_.topOverlay()) {
    if (sym == SDLK_ESCAPE && !key.repeat && overlay->closable()) overlay->close();
    return WindowRequest::None;
  }
  const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  // Stays empty for keys that do not navigate. Enter, Space and P are left out because their
  // meaning depends on what is open, and a focused field must be able to take them as typing.
  std::optional<Command> c;
  switch (sym) {
    case SDLK_UP:
      c = Command::Up;
      break;
    case SDLK_DOWN:
      c = Command::Down;
      break;
    case SDLK_LEFT:
      c = Command::Left;
      break;
    case SDLK_RIGHT:
      c = Command::Right;
      break;
    case SDLK_TAB:
      c = shift ? Command::Previous : Command::Next;
      break;
    case SDLK_ESCAPE:
      c = Command::Back;
      break;
    default:
      break;
  }
  if (panel() != PanelKind::None) {
    if (sym == SDLK_p && !key.repeat) return panelCommand(Command::Pause);
    if ((enter || sym == SDLK_SPACE) && !key.repeat) return panelCommand(Command::Press);
    // Arrows and Tab may repeat to run along the buttons. Escape may not: held down, it would
    // close the very panel that its first press opened.
    if (c && (!key.repeat || *c != Command::Back)) return panelCommand(*c);
    return WindowRequest::None;
  }
  if (engine::InputField* f = focusedField()) {
    // Typing goes to the field, not to the game; Tab and the arrows up and
    // down leave it for the next control.
    if (sym == SDLK_BACKSPACE) {
      // Repeats are let through, so holding the key goes on deleting.
      f->backspace();
    } else if (enter && !key.repeat) {
      f->submit();
    } else if (sym == SDLK_ESCAPE && !key.repeat) {
      focus(nullptr);
    } else if (c && *c != Command::Left && *c != Command::Right && *c != Command::Back) {
      focus(nullptr);
      return command(*c);
    }
    return WindowRequest::None;
  }
  if (c) {
    if (key.repeat && *c == Command::Back) return WindowRequest::None;
    return command(*c);
  }
  // Where the game cannot be paused, P falls through and is held like any other key.
  if (sym == SDLK_p && pausable(world_, layers_)) {
    if (!key.repeat) pause("key");
    return WindowRequest::None;
  }
  // Comes before the repeat check on purpose: after releaseAll() has emptied the held keys, one
  // that is still down gets back in with its next repeat.
  in.keysHeld.insert(keyName(sym));
  if (key.repeat) return WindowRequest::None;
  // These two reach the game as held keys too, even when the press goes to the control under the
  // ring.
  if (sym == SDLK_SPACE || enter) return command(Command::Press);
  return WindowRequest::None;
}

WindowRequest InputRouter::gamepadButton(Uint8 button) {
  // B is the only gamepad button that acts on an overlay; the others are swallowed.
  if (OverlayView* overlay = layers_.topOverlay()) {
    if (button == SDL_CONTROLLER_BUTTON_B && overlay->closable()) overlay->close();
    return WindowRequest::None;
  }
  std::optional<Command> c;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      c = Command::Up;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      c = Command::Down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      c = Command::Left;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      c = Command::Right;
      break;
    case SDL_CONTROLLER_BUTTON_A:
      c = Command::Press;
      break;
    case SDL_CONTROLLER_BUTTON_B:
      c = Command::Back;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      c = Command::Pause;
      break;
    default:
      break;
  }
  if (!c) return WindowRequest::None;
  if (panel() != PanelKind::None) return panelCommand(*c);
  // Any mapped button ends text entry and then still does its own work. Escape on the keyboard
  // differs: in a field it only drops the focus.
  if (focusedField()) focus(nullptr);
  // command() would pause as well, but with "key" as the reason.
  if (*c == Command::Pause) {
    pause("gamepad");
    return WindowRequest::None;
  }
  return command(*c);
}

// For the scene only: callers deal with overlays and open panels first. Press, Back and Pause
// return from the switch, and what is left are the six moves of the focus ring.
WindowRequest InputRouter::command(Command c) {
  switch (c) {
    case Command::Press: {
      // A ring whose target has gone does not swallow the press: focusedTarget() gives -1 and the
      // game gets a use instead.
      if (ringShown_) {
        const auto all = targets();
        if (focusedTarget(all) >= 0) {
          pressFocused();
          return WindowRequest::None;
        }
      }
      world_.input().usePressed = true;
      return WindowRequest::None;
    }
    case Command::Back:
      // In a level Back pauses. In scene 0 it closes the scene's own open panel if there is one,
      // and only otherwise asks about quitting.
      if (world_.activeSceneIndex() != 0) {
        pause("key");
      } else if (engine::Button* close = openPanelCloseButton(world_)) {
        close->click();
      } else {
        openPanel(PanelKind::Quit);
      }
      return WindowRequest::None;
    case Command::Pause:
      pause("key");
      return WindowRequest::None;
    default:
      break;
  }
  // Taken once for the whole move, so that `from`, the rects and `to` all index the same list.
  const auto all = targets();
  const FocusMove move = c == Command::Up      ? FocusMove::Up
                         : c == Command::Down  ? FocusMove::Down
                         : c == Command::Left  ? FocusMove::Left
                         : c == Command::Right ? FocusMove::Right
                         : c == Command::Next  ? FocusMove::Next
                                               : FocusMove::Previous;
  // A hidden ring counts as no starting point, even if its old target is still there.
  const int from = ringShown_ ? focusedTarget(all) : -1;
  ringShown_ = true;
  const int to = moveFocus(rectsOf(all), from, move);
  focusTarget(to >= 0 ? &all[static_cast<size_t>(to)] : nullptr);
  return WindowRequest::None;
}

void InputRouter::pressFocused() {
  const auto all = targets();
  const int i = focusedTarget(all);
  if (i < 0) return;
  const FocusTarget& t = all[static_cast<size_t>(i)];
  switch (t.kind) {
    case FocusTarget::Kind::Button:
      // This cast and the one for fields are unchecked and rely on the target's kind matching the
      // type of its control.
      static_cast<engine::Button*>(t.control)->click();
      break;
    case FocusTarget::Kind::Field:
      focus(static_cast<engine::InputField*>(t.control));
      break;
    case FocusTarget::Kind::GuiItem:
      // The item is pressed by position, so its centre is used: a rect at x 100 with width 40 is
      // pressed at x 120.
      world_.gui().pressAt(t.rect.x + t.rect.width * 0.5f, t.rect.y + t.rect.height * 0.5f);
      break;
    case FocusTarget::Kind::Settings:
      openPanel(PanelKind::Settings);
      break;
  }
}

WindowRequest InputRouter::panelCommand(Command c) {
  const PanelKind kind = panel();
  const auto buttons = panelButtons(kind, prefs_);
  const auto layout = panelLayout(field(), buttons.size());
  switch (c) {
    case Command::Press:
      // The focus is an index kept between events while the buttons are built anew each time, so
      // it is checked before use.
      if (panelFocus_ >= 0 && panelFocus_ < static_cast<int>(buttons.size())) {
        return activate(buttons[static_cast<size_t>(panelFocus_)].action);
      }
      return WindowRequest::None;
    case Command::Back:
    case Command::Pause:
      // Back and Pause both end a pause. In the other panels only Back acts, as Cancel when asking
      // to quit and as Done elsewhere; either one closes the panel.
      if (kind == PanelKind::Pause) return activate(PanelAction::Resume);
      if (c == Command::Back)
        return activate(kind == PanelKind::Quit ? PanelAction::Cancel : PanelAction::Done);
      return WindowRequest::None;
    // Focus runs along one line of buttons whatever the direction: these three step back, and
    // Down, Right and Next step forward.
    case Command::Up:
    case Command::Left:
    case Command::Previous:
      panelFocus_ = moveFocus(layout.buttons, panelFocus_, FocusMove::Previous);
      return WindowRequest::None;
    default:
      panelFocus_ = moveFocus(layout.buttons, panelFocus_, FocusMove::Next);
      return WindowRequest::None;
  }
}

WindowRequest InputRouter::activate(PanelAction action) {
  switch (action) {
    case PanelAction::Resume:
      world_.setPaused(false, "resume");
      break;
    case PanelAction::Retry:
      // The pause belongs to the world and keeps its panel up, so it is lifted before the scene is
      // loaded again.
      world_.setPaused(false, "retry");
      world_.loadScene(world_.activeSceneIndex());
      break;
    case PanelAction::Menu:
      world_.setPaused(false, "menu");
      world_.loadScene(0);
      break;
    case PanelAction::Quit:
      // Leaves through the world's device and not as a Close request, which handle() returns only
      // for SDL_QUIT.
      world_.device().quit();
      break;
    case PanelAction::Cancel:
    case PanelAction::Done:
      panel_ = PanelKind::None;
      break;
    case PanelAction::Sound:
      // The preference is changed right here; PrefsChanged tells the caller of handle() about it.
      // The panel stays open, and its buttons are built from the new values the next time they are
      // needed.
      prefs_.sound = !prefs_.sound;
      return WindowRequest::PrefsChanged;
    case PanelAction::Vibration:
      prefs_.vibration = !prefs_.vibration;
      return WindowRequest::PrefsChanged;
    case PanelAction::ReducedMotion:
      prefs_.reducedMotion = !prefs_.reducedMotion;
      return WindowRequest::PrefsChanged;
    case PanelAction::LargerText:
      prefs_.largerText = !prefs_.largerText;
      return WindowRequest::PrefsChanged;
    case PanelAction::Fullscreen:
      return WindowRequest::ToggleFullscreen;
  }
  return WindowRequest::None;
}

// Builds a snapshot for drawing and changes nothing. The returns on the way mirror the order in
// which input is taken, so what is covered does not look hovered or pressed.
ControlState InputRouter::controls(bool caretVisible) const {
  ControlState s;
  s.focused = focusedField();
  s.caretVisible = caretVisible;
  s.largerText = prefs_.largerText;
  s.pressed = live<engine::Button>(pressedButton_);
  s.pressedGuiItem = pressedGuiItem_;
  const engine::PixelRect field = this->field();
  if (const PanelKind kind = panel(); kind != PanelKind::None) {
    PanelPicture p;
    p.title = panelTitle(kind);
    const auto buttons = panelButtons(kind, prefs_);
    for (const auto& b : buttons) p.buttons.push_back(b.caption);
    p.focused = panelFocus_;
    p.pressed = pressedPanelButton_;
    if (pointerInside_) {
      p.hovered = panelLayout(field, buttons.size()).buttonAt(pointer_.x, pointer_.y);
    }
    s.panel = std::move(p);
    // Clears what was filled in above, so no control behind the panel is drawn as pressed or
    // focused.
    s.pressed = nullptr;
    s.pressedGuiItem = -1;
    s.focused = nullptr;
    return s;
  }
  s.settingsButton = settingsButtonShown();
  if (ringShown_) {
    const auto all = targets();
    if (const int i = focusedTarget(all); i >= 0) s.focusRing = all[static_cast<size_t>(i)].rect;
  }
  // Only hovering is left from here on. Outside the window pointer_ still holds its last place,
  // which would keep a control lit.
  if (!pointerInside_) return s;
  if (OverlayView* overlay = layers_.topOverlay()) {
    s.closeHovered = overlay->closable() && overlayLayout(field).onClose(pointer_.x, pointer_.y);
    s.pressed = nullptr;
    s.pressedGuiItem = -1;
    return s;
  }
  s.settingsHovered = s.settingsButton && inside(settingsButtonRect(field), pointer_.x, pointer_.y);
  s.hoveredGuiItem = guiButtonAt(world_, pointer_.x, pointer_.y);
  // Immediate-mode items come before the world's buttons, as in pointerDown(), so at most one of
  // the two is lit.
  if (s.hoveredGuiItem < 0) s.hovered = buttonAt(world_, toWorld(pointer_));
  return s;
}

}  // namespace rs::render
