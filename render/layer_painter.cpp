/*
 * Draws buttons, labels, banner strips, overlay panels, the notice strip and the window's own
 * controls onto a Canvas, keeping no state between calls. The immediate-mode items bring their own
 * rectangles, which are scaled to the canvas; the other painters derive positions and sizes from
 * View::field. ControlState says what is hovered, pressed or focused, which picks a Tint, and its
 * text scale reaches the drawing through larger(). Within a painter later shapes cover earlier
 * ones, so the order of the calls is the stacking order, and the caller settles the order between
 * painters in the same way.
 */
#include "render/layer_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/gui.h"
#include "render/layer_layout.h"
#include "render/panels.h"
#include "render/shapes.h"

namespace rs::render {

using engine::Color;
using engine::PixelRect;
using engine::Vec2;

namespace {

// A text's capital height with the player's larger text, held to what its
// box leaves room for (and never below its own).
float larger(float cap, float room, const ControlState& controls) {
  // The outer max wins when the room is tighter than the normal size. With a scale of 1.5, a cap
  // of 20 and room for 27 gives 27, while room for 15 still gives 20.
  return std::max(cap, std::min(cap * controls.textScale(), room));
}

}  // namespace

void paintGui(Canvas& canvas, const engine::Gui& gui, const ControlState& controls) {
  // The item rectangles are in the Gui's own screen size, so a canvas 1600 wide over a Gui 800
  // wide gives a factor of 2. The max with 1 keeps a screen size of zero from dividing by zero.
  const float sx =
      static_cast<float>(canvas.width()) / static_cast<float>(std::max(gui.screenWidth, 1));
  const float sy =
      static_cast<float>(canvas.height()) / static_cast<float>(std::max(gui.screenHeight, 1));
  const auto& items = gui.items();
  for (size_t n = 0; n < items.size(); ++n) {
    const engine::Gui::Item& item = items[n];
    const PixelRect r{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx,
                      item.rect.height * sy};
    if (r.width <= 0.0f || r.height <= 0.0f) continue;
    // An item's place in gui.items() is its identity for pressedGuiItem and hoveredGuiItem. Empty
    // items skipped above still use up their number, so the later ones keep matching.
    const int index = static_cast<int>(n);
    if (item.kind == engine::Gui::Item::Kind::Button) {
      Tint tint;
      // The order of the tests is the priority: a disabled button shows no press or hover, and a
      // pressed one does not fall back to the hovered look while the pointer is over it.
      if (!item.enabled) {
        tint.kind = Tint::Kind::Disabled;
      } else if (controls.pressedGuiItem == index) {
        tint.kind = Tint::Kind::Pressed;
      } else if (controls.hoveredGuiItem == index) {
        tint.kind = Tint::Kind::Hovered;
      }
      canvas.fillRoundRect(r, tint.apply(withAlpha(kControlFace, 0.94f)), 14.0f * sy);
      const float cap =
          larger(std::clamp(r.height * 0.22f, 8.0f, 30.0f * sy), r.height * 0.3f, controls);
      canvas.drawText(item.text, true, cap, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 0,
                      tint.apply(kInk), 0.0f, r.width * 0.9f);
    } else {
      const float cap =
          larger(std::clamp(r.height * 0.4f, 8.0f, 24.0f * sy), r.height * 0.5f, controls);
      // A label is anchored at its left edge with -1, where a button's text is anchored at its
      // centre with 0. Both use the middle of the height.
      canvas.drawText(item.text, false, cap, {r.x, r.y + r.height * 0.5f}, -1,
                      item.enabled ? kInk : kFaintInk, 0.0f, r.width);
    }
  }
}

void paintBanners(Canvas& canvas, const View& view, const ScreenLayers& layers,
                  const ControlState& controls) {
  for (const BannerView* banner : layers.banners) {
    // The list may hold null pointers and hidden banners; both are passed over.
    if (!banner || !banner->visible()) continue;
    const PixelRect r = bannerRect(view.field, banner->position());
    canvas.fillRect(r, {0.93f, 0.94f, 0.96f, 1.0f});
    const float cap = larger(r.height * 0.24f, r.height * 0.3f, controls);
    // The badge widens with the text, since its width comes from cap, but its height stays at 0.4
    // of the strip. Starting at 0.3 it is centred on the strip's middle, where the text is placed
    // too.
    const PixelRect badge{r.x + r.height * 0.25f, r.y + r.height * 0.3f, cap * 2.6f,
                          r.height * 0.4f};
    canvas.fillRoundRect(badge, {0.98f, 0.73f, 0.20f, 1.0f}, badge.height * 0.3f);
    canvas.drawText("Ad", true, cap * 0.8f, {badge.x + badge.width * 0.5f, r.y + r.height * 0.5f},
                    0, {0.12f, 0.12f, 0.14f, 1.0f});
    // The banner's text gets what the badge leaves. For a strip 400 by 40 at x 0 and a text scale
    // of 1.5, cap is held to 12, the badge is 31.2 wide, left is 51.2 and the width given to the
    // text is 338.8.
    const float left = badge.x + badge.width + r.height * 0.25f;
    canvas.drawText(banner->text(), false, cap,
                    {(left + r.x + r.width) * 0.5f, r.y + r.height * 0.5f}, 0,
                    {0.15f, 0.17f, 0.22f, 1.0f}, 0.0f, r.x + r.width - left - r.height * 0.25f);
  }
}

void paintOverlays(Canvas& canvas, const View& view, const ScreenLayers& layers,
                   const ControlState& controls) {
  for (const OverlayView* overlay : layers.overlays) {
    if (!overlay || !overlay->active()) continue;
    // The dimming covers the whole canvas, not just the field. It happens once per active overlay,
    // so a second one also darkens the first and its panel lies on top.
    canvas.fillRect(
        {0.0f, 0.0f, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())},
        {0.0f, 0.0f, 0.0f, 0.78f});
    const OverlayLayout l = overlayLayout(view.field);
    const PixelRect& p = l.panel;
    const float unit = view.field.height;
    canvas.fillRoundRect(p, {0.12f, 0.14f, 0.19f, 1.0f}, unit * 0.018f);
    // The title is centred, so taking five close radii off its width leaves 2.5 radii at each
    // side, which makes room for the close control in the right corner.
    canvas.drawText(overlay->title(), true, larger(unit * 0.028f, unit * 0.04f, controls),
                    {p.x + p.width * 0.5f, p.y + p.height * 0.2f}, 0, kInk, 0.0f,
                    p.width - l.closeRadius * 5.0f);
    const float left = overlay->secondsLeft();
    if (left > 0.0f) {
      const Vec2 centre{p.x + p.width * 0.5f, p.y + p.height * 0.58f};
      const float radius = unit * 0.085f;
      canvas.fillRing(centre, radius, radius * 0.09f, kAccent);
      // Rounding up makes 2.1 seconds show as 3 and keeps 1 on screen until the time is used up,
      // so the ring does not show a 0.
      canvas.drawText(std::to_string(static_cast<int>(std::ceil(left))), true,
                      larger(radius * 0.8f, radius, controls), centre, 0, kInk, 0.0f,
                      radius * 1.6f);
    }
    // The close control depends on closable() alone, not on the countdown above; the overlay
    // decides whether both can be seen together.
    if (overlay->closable()) {
      const Vec2 c{l.closeX, l.closeY};
      canvas.fillCircle(c, l.closeRadius,
                        controls.closeHovered ? Color{0.40f, 0.44f, 0.54f, 1.0f}
                                              : Color{0.28f, 0.31f, 0.39f, 1.0f});
      Outline x = crossOutline(l.closeRadius, l.closeRadius * 0.16f);
      // The points are turned about the origin first and moved to the circle's centre afterwards.
      // Moving them first would swing the cross away from its circle.
      for (Vec2& q : x) q = c + engine::rotateDeg(q, 45.0f);
      canvas.mesh().fillOutline(x, c, toSdl(kInk));
    }
  }
}

}  // namespace rs::render

namespace rs::render {

void paintNotice(Canvas& canvas, const View& view, const ControlState& controls) {
  const std::string& text = controls.notice;
  if (text.empty()) return;
  const engine::PixelRect& f = view.field;
  const float h = f.height * 0.09f;
  const engine::PixelRect r{f.x + f.width * 0.04f, f.y + f.height - h * 1.25f, f.width * 0.92f, h};
  canvas.fillRoundRect(r, {0.10f, 0.11f, 0.15f, 0.95f}, h * 0.25f);
  // One or two lines, split at the first line break.
  const size_t cut = text.find('\n');
  // Without a line break cut is npos, and substr then takes the whole text.
  const std::string first = text.substr(0, cut);
  // Only the first break splits, so further breaks stay inside the second part. A text that ends
  // in its single break has an empty second part and is drawn as one centred line.
  const std::string second = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  const float cx = r.x + r.width * 0.5f;
  // The room of 0.22 of the strip suits two lines, whose middles lie 0.36 of the strip apart, so
  // enlarged capitals still leave a gap between them.
  const float cap = larger(h * 0.17f, h * 0.22f, controls);
  if (second.empty()) {
    canvas.drawText(first, false, cap, {cx, r.y + r.height * 0.5f}, 0, kInk, 0.0f, r.width * 0.94f);
    return;
  }
  canvas.drawText(first, true, cap, {cx, r.y + r.height * 0.32f}, 0, kInk, 0.0f, r.width * 0.94f);
  canvas.drawText(second, false, cap, {cx, r.y + r.height * 0.68f}, 0, kFaintInk, 0.0f,
                  r.width * 0.94f);
}

}  // namespace rs::render

namespace rs::render {

namespace {

// The frame lies inside the rectangle. The side bars leave out the corners, which the top and
// bottom bars already fill, so a translucent colour would not double there. A frame 60 high with
// width 2 gets side bars 56 high.
void strokeRect(Canvas& canvas, const engine::PixelRect& r, float width, engine::Color c) {
  canvas.fillRect({r.x, r.y, r.width, width}, c);
  canvas.fillRect({r.x, r.y + r.height - width, r.width, width}, c);
  canvas.fillRect({r.x, r.y + width, width, r.height - width * 2.0f}, c);
  canvas.fillRect({r.x + r.width - width, r.y + width, width, r.height - width * 2.0f}, c);
}

// A gear's plain likeness: a ring with teeth around a hole.
void paintGear(Canvas& canvas, engine::Vec2 c, float radius, engine::Color color) {
  for (int i = 0; i < 8; ++i) {
    // The eight teeth stand 45 degrees apart. Their centres at 0.78 and their size of 0.2 make
    // them reach 0.98 of the radius, just within it.
    const engine::Vec2 tip =
        c + engine::rotateDeg({0.0f, radius * 0.78f}, 45.0f * static_cast<float>(i));
    canvas.fillCircle(tip, radius * 0.2f, color);
  }
  canvas.fillRing(c, radius * 0.6f, radius * 0.26f, color);
}

}  // namespace

// The settings button and the focus ring of the controls behind come before the panel's dimming,
// so an open panel darkens and covers them. The panel's buttons get their own ring further down.
void paintWindowControls(Canvas& canvas, const View& view, const ControlState& controls) {
  const engine::PixelRect& f = view.field;
  if (controls.settingsButton) {
    const engine::PixelRect r = settingsButtonRect(f);
    Tint tint;
    if (controls.settingsHovered) tint.kind = Tint::Kind::Hovered;
    canvas.fillRoundRect(r, tint.apply(withAlpha(kControlFace, 0.94f)), r.height * 0.25f);
    paintGear(canvas, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, r.width * 0.34f,
              tint.apply(kInk));
  }
  const float ring = std::max(2.0f, f.height * 0.004f);
  if (controls.focusRing) {
    const engine::PixelRect& r = *controls.focusRing;
    // The rectangle grows by two ring widths on each side and strokeRect draws inward, which
    // leaves a gap of one width around the control. With a ring of 4, a control of 100 by 40 gets
    // a frame of 116 by 56.
    strokeRect(
        canvas,
        {r.x - ring * 2.0f, r.y - ring * 2.0f, r.width + ring * 4.0f, r.height + ring * 4.0f}, ring,
        kAccent);
  }
  if (!controls.panel) return;
  const PanelPicture& p = *controls.panel;
  canvas.fillRect(
      {0.0f, 0.0f, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())},
      {0.0f, 0.0f, 0.0f, 0.6f});
  const PanelLayout l = panelLayout(f, p.buttons.size());
  canvas.fillRoundRect(l.panel, {0.12f, 0.14f, 0.19f, 1.0f}, f.height * 0.018f);
  // The title is sized and placed by the height of a button row. A panel without buttons needs the
  // substitute height, as front() on an empty list is undefined.
  const float row = l.buttons.empty() ? f.height * 0.075f : l.buttons.front().height;
  canvas.drawText(p.title, true, larger(row * 0.42f, row * 0.55f, controls),
                  {l.panel.x + l.panel.width * 0.5f, l.panel.y + row * 0.85f}, 0, kInk, 0.0f,
                  l.panel.width * 0.9f);
  // The loop runs over the layout's rectangles but reads the captions by the same index, so
  // panelLayout must not return more rectangles than the count it was given.
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    const engine::PixelRect& r = l.buttons[i];
    Tint tint;
    if (p.pressed == index) {
      tint.kind = Tint::Kind::Pressed;
    } else if (p.hovered == index) {
      tint.kind = Tint::Kind::Hovered;
    }
    canvas.fillRoundRect(r, tint.apply(kControlFace), r.height * 0.25f);
    // Focus is drawn apart from the tint, so a button can be focused and also pressed or hovered.
    if (p.focused == index) {
      strokeRect(
          canvas,
          {r.x - ring * 2.0f, r.y - ring * 2.0f, r.width + ring * 4.0f, r.height + ring * 4.0f},
          ring, kAccent);
    }
    canvas.drawText(p.buttons[i], true, larger(r.height * 0.3f, r.height * 0.39f, controls),
                    {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 0, tint.apply(kInk), 0.0f,
                    r.width * 0.9f);
  }
}

}  // namespace rs::render
