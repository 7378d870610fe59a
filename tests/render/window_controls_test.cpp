// The window's own controls as the painter draws them: the panels with the
// focus ring on one of their buttons, the menu's settings button and a
// notice. With RS_DESKTOP_SHOTS=DIR the pictures are also kept there (how
// docs/screenshots/desktop-*.png are made).
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/layer_layout.h"
#include "render/panels.h"
#include "render/screenshot.h"
#include "render/view.h"
#include "tests/kit/test_session.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;
using testing::Picture;

Picture shoot(engine::World& world, const fs::path& content, const ControlState& controls,
              const std::string& name) {
  const fs::path file = testing::scratch(name + ".png");
  EXPECT_TRUE(saveScreenshot(world, content, file, {}, controls));
  Picture p = Picture::load(file);
  if (const char* keep = std::getenv("RS_DESKTOP_SHOTS")) {
    fs::copy_file(file, fs::path(keep) / ("desktop-" + name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
  fs::remove(file);
  return p;
}

// The focus ring's blue along the top edge of a rect.
int ringPixels(const Picture& p, const engine::PixelRect& r) {
  const int y = static_cast<int>(r.y) - 4;
  return p.count(static_cast<int>(r.x), y - 2, static_cast<int>(r.x + r.width), y + 3,
                 testing::hex(0x5cadff), 24);
}

struct ShippedMenu : ::testing::Test {
  fs::path content = fs::path(RS_SOURCE_DIR) / "content";
  test::TestSession run{test::contentRun(content.string())};
  ShippedMenu() {
    run.load(0);
    run.frames(3);
  }
};

TEST_F(ShippedMenu, EachPanelDrawsItsButtonsWithTheFocusRingOnOne) {
  const engine::PixelRect field = letterbox(kScreenshotWidth, kScreenshotHeight);
  DesktopPrefs prefs;
  prefs.sound = false;
  for (const PanelKind kind : {PanelKind::Pause, PanelKind::Quit, PanelKind::Settings}) {
    ControlState c;
    PanelPicture panel;
    panel.title = panelTitle(kind);
    for (const auto& b : panelButtons(kind, prefs)) panel.buttons.push_back(b.caption);
    panel.focused = 1;
    c.panel = panel;
    const std::string name = kind == PanelKind::Pause  ? "pause-panel"
                             : kind == PanelKind::Quit ? "quit-panel"
                                                       : "settings-panel";
    const Picture p = shoot(run.world(), content, c, name);
    const PanelLayout l = panelLayout(field, panel.buttons.size());
    SCOPED_TRACE(name);
    EXPECT_GT(ringPixels(p, l.buttons[1]), 100) << "no focus ring on the second button";
    EXPECT_EQ(ringPixels(p, l.buttons[0]), 0) << "a ring on the first button too";
    // The panel's face covers the menu under it.
    const auto face = p.at(static_cast<int>(l.panel.x + 8), static_cast<int>(l.panel.y + 40));
    EXPECT_TRUE(testing::near(face, testing::hex(0x1f2430), 6)) << face;
  }
}

TEST_F(ShippedMenu, TheSettingsButtonTheRingAndANoticeAreDrawnOverTheMenu) {
  const engine::PixelRect field = letterbox(kScreenshotWidth, kScreenshotHeight);
  ControlState c;
  c.settingsButton = true;
  c.focusRing = settingsButtonRect(field);
  c.notice = "The link did not open (xdg-open is not installed)\nCopied to the clipboard: "
             "https://example.org/ringshot";
  const Picture p = shoot(run.world(), content, c, "menu-controls");
  EXPECT_GT(ringPixels(p, *c.focusRing), 20);
  const engine::PixelRect gear = settingsButtonRect(field);
  // The gear's light teeth in its button.
  EXPECT_GT(p.count(static_cast<int>(gear.x), static_cast<int>(gear.y),
                    static_cast<int>(gear.x + gear.width), static_cast<int>(gear.y + gear.height),
                    testing::hex(0xf0f2f7), 40),
            50);
}

}  // namespace
}  // namespace rs::render
