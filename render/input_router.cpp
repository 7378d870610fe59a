#include "render/input_router.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/world.h"
#include "engine/media/text.h"
#include "render/hit_test.h"
#include "render/layer_layout.h"
#include "render/view.h"

namespace rs::render {

namespace {

// Key names as the game reads them: SDL's names in lower case ("w", "space").
std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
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
      return -1;
  }
}

template <class T>
T* live(const std::weak_ptr<engine::Component>& weak) {
  auto c = weak.lock();
  if (!c || c->isDestroyed()) return nullptr;
  return dynamic_cast<T*>(c.get());
}

}  // namespace

InputRouter::InputRouter(engine::World& world, const ScreenLayers& layers)
    : world_(world), layers_(layers) {}

void InputRouter::setOutput(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
  width_ = std::max(pixelWidth, 1);
  height_ = std::max(pixelHeight, 1);
  pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

engine::Vec2 InputRouter::toPixels(float x, float y) const {
  return {x * pixelsPerPoint_, y * pixelsPerPoint_};
}

engine::Vec2 InputRouter::toWorld(engine::Vec2 pixel) const {
  return viewOf(world_, static_cast<float>(width_), static_cast<float>(height_)).toWorld(pixel);
}

engine::InputField* InputRouter::focusedField() const {
  engine::InputField* f = live<engine::InputField>(focusedField_);
  if (f && (!f->interactable || !f->gameObject().activeInHierarchy())) return nullptr;
  return f;
}

void InputRouter::focus(engine::InputField* field) {
  if (field == focusedField()) return;
  focusedField_ = field ? field->weak_from_this() : std::weak_ptr<engine::Component>();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (field) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void InputRouter::releaseAll() {
  world_.input().keysHeld.clear();
  pressedButton_.reset();
  pressedGuiItem_ = -1;
  pressingClose_ = false;
  pressedBanner_ = nullptr;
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
      world_.input().keysHeld.erase(keyName(event.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      if (layers_.topOverlay()) break;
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
  if (OverlayView* overlay = layers_.topOverlay()) {
    pressingClose_ = button == 0 && overlay->closable() && overlayLayout(field).onClose(at.x, at.y);
    return;
  }
  for (BannerView* banner : layers_.banners) {
    if (banner && banner->visible() && inside(bannerRect(field, banner->position()), at.x, at.y)) {
      if (button == 0) pressedBanner_ = banner;
      return;
    }
  }
  if (button != 0) {
    in.pointerPressed[button] = true;
    return;
  }
  if (const int item = guiButtonAt(world_, at.x, at.y); item >= 0) {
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
    OverlayView* overlay = layers_.topOverlay();
    if (overlay && overlay->closable() && overlayLayout(field).onClose(at.x, at.y)) {
      overlay->close();
    }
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
  if (pressed && !layers_.topOverlay() && buttonAt(world_, toWorld(at)) == pressed) {
    pressed->click();
  }
}

WindowRequest InputRouter::keyDown(const SDL_KeyboardEvent& key) {
  engine::InputState& in = world_.input();
  const SDL_Keycode sym = key.keysym.sym;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
    return key.repeat ? WindowRequest::None : WindowRequest::ToggleFullscreen;
  }
  if (OverlayView* overlay = layers_.topOverlay()) {
    if (sym == SDLK_ESCAPE && !key.repeat && overlay->closable()) overlay->close();
    return WindowRequest::None;
  }
  if (engine::InputField* f = focusedField()) {
    // Typing goes to the field, not to the game.
    if (sym == SDLK_BACKSPACE) {
      f->backspace();
    } else if (enter && !key.repeat) {
      f->submit();
    } else if (sym == SDLK_ESCAPE && !key.repeat) {
      focus(nullptr);
    }
    return WindowRequest::None;
  }
  in.keysHeld.insert(keyName(sym));
  if (key.repeat) return WindowRequest::None;
  if (sym == SDLK_SPACE || enter) {
    in.usePressed = true;
  } else if (sym == SDLK_ESCAPE) {
    if (world_.activeSceneIndex() != 0) {
      world_.loadScene(0);
    } else {
      world_.device().quit();
    }
  }
  return WindowRequest::None;
}

ControlState InputRouter::controls(bool caretVisible) const {
  ControlState s;
  s.focused = focusedField();
  s.caretVisible = caretVisible;
  s.pressed = live<engine::Button>(pressedButton_);
  s.pressedGuiItem = pressedGuiItem_;
  if (!pointerInside_) return s;
  const engine::PixelRect field =
      letterbox(static_cast<float>(width_), static_cast<float>(height_));
  if (OverlayView* overlay = layers_.topOverlay()) {
    s.closeHovered = overlay->closable() && overlayLayout(field).onClose(pointer_.x, pointer_.y);
    s.pressed = nullptr;
    s.pressedGuiItem = -1;
    return s;
  }
  s.hoveredGuiItem = guiButtonAt(world_, pointer_.x, pointer_.y);
  if (s.hoveredGuiItem < 0) s.hovered = buttonAt(world_, toWorld(pointer_));
  return s;
}

}  // namespace rs::render
