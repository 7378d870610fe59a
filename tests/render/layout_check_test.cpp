// No text over text: every shipped level drawn in each of its screen states
// (start, in play, failed with and without the continue, won) and the menu's
// panels, checked from where the painter put things. No two texts or buttons
// overlap (a button's own caption aside); none leaves the view or lies under
// a banner; and while a level plays, no text of the HUD lies where the rings
// and their pins sweep or where the balls fly. The same with larger text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/content.h"
#include "game/field/launchers.h"
#include "game/field/rings.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "render/drawn_layout.h"
#include "render/layer_layout.h"
#include "render/overlay.h"
#include "render/screenshot.h"
#include "render/view.h"
#include "tests/kit/classes.h"
#include "tests/kit/test_session.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;
using engine::PixelRect;

fs::path shippedContent() {
  return fs::path(RS_SOURCE_DIR) / "content";
}

// The end panels and the pictures over the field draw from this order up:
// what stands on them may cover the field.
constexpr int32_t kPanelOrder = 15;
// Rounding of the drawn bounds.
constexpr float kSlack = 1.0f;

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
         a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool within(const PixelRect& inner, const PixelRect& outer) {
  return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool circleMeets(const PixelRect& r, engine::Vec2 c, float radius) {
  const float nx = std::clamp(c.x, r.x, r.x + r.width);
  const float ny = std::clamp(c.y, r.y, r.y + r.height);
  return std::hypot(nx - c.x, ny - c.y) + kSlack < radius;
}

std::string describe(const DrawnItem& i) {
  std::ostringstream s;
  s << (i.kind == DrawnItem::Kind::Text ? "text " : "button ") << '"' << i.object << "\" at ("
    << static_cast<int>(i.rect.x) << ", " << static_cast<int>(i.rect.y) << ", "
    << static_cast<int>(i.rect.width) << "x" << static_cast<int>(i.rect.height) << ")";
  return s.str();
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The faults of one drawn frame, each a line naming what and where.
// Whether a panel drawn at a higher order (so later) hides the item whole.
bool hidden(const DrawnLayout& layout, size_t index) {
  const DrawnItem& item = layout.items[index];
  for (size_t k = 0; k < layout.items.size(); ++k) {
    const DrawnItem& p = layout.items[k];
    if (p.kind == DrawnItem::Kind::Sprite && p.order >= kPanelOrder && p.order > item.order &&
        p.alpha >= 0.8f && within(item.rect, p.rect)) {
      return true;
    }
  }
  return false;
}

// Where an item was drawn in the frame's order: a button's clickable area
// is listed after everything, but drawn with its face.
size_t drawnAt(const DrawnLayout& layout, const DrawnItem& item) {
  const size_t own = static_cast<size_t>(&item - layout.items.data());
  if (item.kind != DrawnItem::Kind::Button) return own;
  for (size_t k = 0; k < layout.items.size(); ++k) {
    const DrawnItem& face = layout.items[k];
    if (face.kind != DrawnItem::Kind::Button && face.button == item.object) return k;
  }
  return own;
}

// Whether an opaque sprite drawn after the one and before the other covers
// where they meet: the later is drawn on it, the earlier is out of sight there.
bool apartOnScreen(const DrawnLayout& layout, const DrawnItem& a, const DrawnItem& b) {
  const size_t ia = drawnAt(layout, a);
  const size_t ib = drawnAt(layout, b);
  const float x0 = std::max(a.rect.x, b.rect.x);
  const float y0 = std::max(a.rect.y, b.rect.y);
  const PixelRect meet{x0, y0, std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - x0,
                       std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - y0};
  for (size_t k = std::min(ia, ib) + 1; k < std::max(ia, ib); ++k) {
    const DrawnItem& p = layout.items[k];
    if (p.kind == DrawnItem::Kind::Sprite && p.alpha >= 0.8f && within(meet, p.rect)) return true;
  }
  return false;
}

struct Frame {
  bool inPlay = false;     // the field moves: the HUD keeps clear of it
  bool hasBanner = false;  // a level's screen, where a banner may show
};

std::vector<std::string> faultsOf(const DrawnLayout& layout, engine::World& world, Frame frame) {
  std::vector<std::string> faults;
  std::vector<const DrawnItem*> marks;  // texts and buttons in sight
  for (size_t k = 0; k < layout.items.size(); ++k) {
    const DrawnItem& i = layout.items[k];
    if (i.kind == DrawnItem::Kind::Sprite) continue;
    if (i.rect.width <= 0.0f || i.rect.height <= 0.0f) continue;  // an empty text
    if (hidden(layout, k)) continue;
    marks.push_back(&i);
  }
  const PixelRect banner = bannerRect(layout.field, BannerPosition::Bottom);
  for (const DrawnItem* i : marks) {
    if (!within(i->rect, layout.field)) faults.push_back(describe(*i) + " leaves the view");
    if (frame.hasBanner && overlap(i->rect, banner)) {
      faults.push_back(describe(*i) + " lies under the banner");
    }
  }
  for (size_t a = 0; a < marks.size(); ++a) {
    for (size_t b = a + 1; b < marks.size(); ++b) {
      const DrawnItem& x = *marks[a];
      const DrawnItem& y = *marks[b];
      if (x.object == y.object) continue;
      // A button's caption stands on its own button.
      const bool xButton = x.kind == DrawnItem::Kind::Button;
      const bool yButton = y.kind == DrawnItem::Kind::Button;
      if (xButton != yButton) {
        const DrawnItem& text = xButton ? y : x;
        const DrawnItem& button = xButton ? x : y;
        if (text.button == button.object) continue;
      }
      if (overlap(x.rect, y.rect) && !apartOnScreen(layout, x, y)) {
        faults.push_back(describe(x) + " overlaps " + describe(y));
      }
    }
  }
  if (!frame.inPlay) return faults;
  // Where the rings and what they carry sweep, and where the balls fly.
  struct Sweep {
    std::string path;
    engine::Vec2 centre;
    float radius = 0.0f;
  };
  std::vector<Sweep> sweeps;
  const float ppu = layout.pixelsPerUnit;
  const View view = viewOf(world, kScreenshotWidth, kScreenshotHeight);
  auto toPixels = [&](engine::Vec3 w) { return view.toPixels(w.xy()); };
  for (const game::Rotator* r : world.findObjectsOfType<game::Rotator>()) {
    Sweep s{r->gameObject().path() + "/", toPixels(r->transform().position()), 0.0f};
    for (const DrawnItem& i : layout.items) {
      if (i.kind != DrawnItem::Kind::Sprite || !startsWith(i.object + "/", s.path)) continue;
      // A turned sprite's bounds are the square about its diagonal: its
      // farthest point lies half a side beyond its centre.
      const float cx = i.rect.x + i.rect.width * 0.5f;
      const float cy = i.rect.y + i.rect.height * 0.5f;
      const float reach = std::max(i.rect.width, i.rect.height) * 0.5f;
      s.radius = std::max(s.radius, std::hypot(cx - s.centre.x, cy - s.centre.y) + reach);
    }
    sweeps.push_back(s);
  }
  std::vector<PixelRect> paths;
  const auto* ring = world.tryFindObjectOfType<game::Rotator>();
  for (const game::Launcher* l : world.findObjectsOfType<game::Launcher>()) {
    const engine::Vec2 from = toPixels(l->transform().position());
    const float to = ring ? toPixels(ring->transform().position()).y : from.y;
    const float half = 0.3f * ppu;
    paths.push_back({from.x - half, std::min(from.y, to), 2 * half, std::fabs(to - from.y)});
  }
  for (const DrawnItem* i : marks) {
    if (i->order >= kPanelOrder) continue;
    for (const Sweep& s : sweeps) {
      if (circleMeets(i->rect, s.centre, s.radius)) {
        faults.push_back(describe(*i) + " lies where " + s.path + " sweeps");
      }
    }
    for (const PixelRect& p : paths) {
      if (overlap(i->rect, p)) faults.push_back(describe(*i) + " lies in the balls' path");
    }
  }
  return faults;
}

class Checker {
 public:
  Checker() : content_(engine::Content::open(shippedContent(), test::gameClasses())) {}

  std::shared_ptr<engine::Content> content() const { return content_; }

  // One fresh run of a scene.
  std::unique_ptr<test::TestSession> run() const {
    game::SessionOptions options;
    options.content = content_;
    return std::make_unique<test::TestSession>(std::move(options));
  }

  // At the texts' own size, and as the player's larger text draws them.
  void check(test::TestSession& s, const std::string& where, Frame frame) {
    for (const bool larger : {false, true}) {
      const std::string at = where + (larger ? " (larger text)" : "");
      const DrawnLayout layout = drawnLayout(s.world(), shippedContent(), larger);
      if (layout.items.empty()) faults_.push_back(at + ": nothing drawn");
      for (const std::string& f : faultsOf(layout, s.world(), frame)) {
        faults_.push_back(at + ": " + f);
      }
    }
  }
  void fault(const std::string& f) { faults_.push_back(f); }

  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::shared_ptr<engine::Content> content_;
  std::vector<std::string> faults_;
};

fs::path solutionOf(int32_t level) {
  return shippedContent() / "solutions" / (std::to_string(level) + ".txt");
}

// As a ball that meets a pin would.
void failNow(test::TestSession& s) {
  if (auto* c = s.world().tryFindObjectOfType<game::GameManager>()) c->EndGame();
  if (auto* c = s.world().tryFindObjectOfType<game::GameManager2>()) c->EndGame();
}

constexpr Frame kPlaying{true, true};
constexpr Frame kEnded{false, true};

std::string report(const std::vector<std::string>& faults) {
  std::string out;
  for (size_t k = 0; k < faults.size() && k < 400; ++k) out += faults[k] + "\n";
  if (faults.size() > 400) out += "... and " + std::to_string(faults.size() - 400) + " more\n";
  return out;
}

// The levels in blocks of ten, which the suite runs side by side.
constexpr int32_t kBlock = 10;
class LayoutCheckBlock : public ::testing::TestWithParam<int32_t> {};

TEST_P(LayoutCheckBlock, EveryScreenStateOfEveryShippedLevel) {
  Checker checker;
  const int32_t levels = checker.content()->sceneCount() - 1;
  const int32_t first = GetParam();
  if (first > levels) GTEST_SKIP() << "no level " << first;
  for (int32_t n = first; n <= std::min(levels, first + kBlock - 1); ++n) {
    const std::string level = "level " + std::to_string(n);
    {
      // At the start, and in play halfway through its solution.
      auto s = checker.run();
      s->session().loadScript(solutionOf(n));
      s->load(n);
      s->frames(2);
      checker.check(*s, level + " (start)", kPlaying);
      const auto* script = s->session().script();
      s->seconds(script ? script->lastEventSeconds() * 0.5 : 1.0);
      checker.check(*s, level + " (in play)", kPlaying);
      // Won: the solution played out, the win standing.
      ASSERT_TRUE(s->runUntil([&] { return !s->writes("yuklulevel").empty(); }, 60.0))
          << level << ": its solution does not win";
      s->seconds(0.5);
      checker.check(*s, level + " (won)", kEnded);
    }
    {
      // A timed level left alone until its countdown runs out says so.
      auto s = checker.run();
      s->load(n);
      if (s->world().tryFindObjectOfType<game::GameManager2>()) {
        if (!s->runUntil([&] { return !s->writes("death").empty(); }, 120.0)) {
          checker.fault(level + ": the countdown never ends the level");
        } else {
          s->seconds(0.6);
          checker.check(*s, level + " (time's up)", kEnded);
        }
      }
    }
    for (const int32_t deathBefore : {0, 1}) {
      // The first failure shows no continue, the second does.
      auto s = checker.run();
      s->store().setInt("death", deathBefore);
      s->load(n);
      // Past the first level's picture, which holds the launcher back.
      s->seconds(6.0);
      try {
        failNow(*s);
      } catch (const std::exception& e) {
        checker.fault(level + ": the failure sequence: " + e.what());
        continue;
      }
      s->seconds(0.6);
      checker.check(*s, level + (deathBefore ? " (failed, continue)" : " (failed)"), kEnded);
    }
  }
  EXPECT_TRUE(checker.faults().empty()) << checker.faults().size() << " layout faults:\n"
                                        << report(checker.faults());
}

INSTANTIATE_TEST_SUITE_P(Levels, LayoutCheckBlock, ::testing::Range(1, 101, kBlock),
                         [](const auto& p) { return "From" + std::to_string(p.param); });

TEST(LayoutCheck, TheBlocksCoverEveryShippedLevel) {
  // A longer build list needs more blocks above.
  EXPECT_LE(Checker().content()->sceneCount() - 1, 100);
}

TEST(LayoutCheck, TheMenusPanels) {
  Checker checker;
  auto s = checker.run();
  s->session().useScript("0.5 click Info/Panel/Close\n", "menu");
  s->load(0);
  s->frames(2);
  checker.check(*s, "menu (how to play)", Frame{});
  s->seconds(1.0);
  checker.check(*s, "menu", Frame{});
  EXPECT_TRUE(checker.faults().empty()) << report(checker.faults());
}

}  // namespace
}  // namespace rs::render
