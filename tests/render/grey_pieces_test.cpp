// Pieces that mean different things differ by shape or symbol, not only by
// colour: the shipped levels that show each kind of piece are drawn with the
// software renderer, as the window draws them, turned grey, and each pair of
// kinds that a player must tell apart is compared where it is drawn. Two
// pieces of one size must differ in their marks (the pixels of a symbol or
// pattern that stand out from the piece's own shade); a difference of shade
// alone is what a player without colour vision may not see.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/content.h"
#include "game/field/ball_skin.h"
#include "render/drawn_layout.h"
#include "render/painter.h"
#include "render/screenshot.h"
#include "tests/kit/classes.h"
#include "tests/kit/test_session.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;

float fl(int v) {
  return static_cast<float>(v);
}

fs::path shippedContent() {
  return fs::path(RS_SOURCE_DIR) / "content";
}

// A piece as a shipped level shows it before the first tap.
struct Specimen {
  std::string kind;
  int32_t level = 0;
  int32_t skin = 0;    // the ball skin the player chose
  std::string tag;     // the first active object with this tag, or
  std::string path;    // the object at this path
  bool round = false;  // a round piece: only its disc counts
  // A band across the field is met all along it, and at its middle the
  // balls fly over it: only its marks away from the middle count.
  bool band = false;
};

// A grey picture and where the pieces went.
struct GreyFrame {
  int width = 0;
  int height = 0;
  std::vector<float> grey;  // luma, 0..255
  DrawnLayout layout;
  std::map<std::string, std::string> tagged;  // tag -> path of its first active object
  float at(int x, int y) const { return grey[static_cast<size_t>(y * width + x)]; }
};

// What a piece looks like without colour: its size on screen and its marks.
struct Look {
  std::string kind;
  int width = 0;
  int height = 0;
  std::vector<bool> mark;  // width x height: pixels that stand out from the piece's shade
  std::vector<float> grey;
  int marks() const { return static_cast<int>(std::count(mark.begin(), mark.end(), true)); }
  bool inside(int x, int y) const { return mark[static_cast<size_t>(y * width + x)]; }
};

// Grey levels by which a mark stands out from its piece's shade.
constexpr float kMarkContrast = 14.0f;
// Pieces whose sizes differ by more than this ratio differ in shape.
constexpr float kSizeRatio = 1.2f;
// Two pieces' marks differ when this share of their marks does not coincide.
constexpr float kMarksApart = 0.4f;
// The share of a band's width at its middle, where the balls fly.
constexpr float kBandMiddle = 0.2f;

class Frames {
 public:
  Frames() : content_(engine::Content::open(shippedContent(), test::gameClasses())) {}

  const GreyFrame& of(int32_t level, int32_t skin) {
    const auto key = std::make_pair(level, skin);
    auto found = frames_.find(key);
    if (found != frames_.end()) return found->second;
    return frames_.emplace(key, draw(level, skin)).first->second;
  }

 private:
  GreyFrame draw(int32_t level, int32_t skin) {
    game::SessionOptions options;
    options.content = content_;
    test::TestSession s(std::move(options));
    s.store().setInt("balls", skin);
    s.load(level);
    s.frames(6);
    GreyFrame f;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenshotWidth, kScreenshotHeight,
                                                          32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Painter(renderer, shippedContent()).paint(s.world(), {}, {}, &f.layout);
    SDL_RenderFlush(renderer);
    const testing::Picture p = testing::Picture::of(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    f.width = p.width();
    f.height = p.height();
    f.grey.resize(static_cast<size_t>(f.width * f.height));
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        const testing::Rgb c = p.at(x, y);
        f.grey[static_cast<size_t>(y * f.width + x)] =
            0.299f * fl(c.r) + 0.587f * fl(c.g) + 0.114f * fl(c.b);
      }
    }
    for (const auto& o : s.world().objects()) {
      if (o->isDestroyed() || !o->activeInHierarchy() || o->tag.empty()) continue;
      f.tagged.emplace(o->tag, o->path());
    }
    return f;
  }

  std::shared_ptr<engine::Content> content_;
  std::map<std::pair<int32_t, int32_t>, GreyFrame> frames_;
};

Frames& frames() {
  static Frames f;
  return f;
}

// The piece's drawn bounds, clipped to the picture; empty when it was not drawn.
engine::PixelRect boundsOf(const GreyFrame& f, const std::string& path) {
  for (const DrawnItem& i : f.layout.items) {
    if (i.kind != DrawnItem::Kind::Sprite || i.object != path) continue;
    const float x0 = std::max(i.rect.x, 0.0f);
    const float y0 = std::max(i.rect.y, 0.0f);
    const float x1 = std::min(i.rect.x + i.rect.width, static_cast<float>(f.width));
    const float y1 = std::min(i.rect.y + i.rect.height, static_cast<float>(f.height));
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  }
  return {};
}

Look lookOf(const Specimen& s) {
  const GreyFrame& f = frames().of(s.level, s.skin);
  std::string path = s.path;
  if (!s.tag.empty()) {
    const auto t = f.tagged.find(s.tag);
    if (t == f.tagged.end()) {
      ADD_FAILURE() << s.kind << ": level " << s.level << " has no \"" << s.tag << "\"";
      return {};
    }
    path = t->second;
  }
  const engine::PixelRect r = boundsOf(f, path);
  Look look{s.kind};
  // One pixel in from the edge, where the shape's own outline blends in.
  const int x0 = static_cast<int>(std::ceil(r.x)) + 1;
  const int y0 = static_cast<int>(std::ceil(r.y)) + 1;
  look.width = static_cast<int>(std::floor(r.x + r.width)) - 1 - x0;
  look.height = static_cast<int>(std::floor(r.y + r.height)) - 1 - y0;
  if (look.width <= 0 || look.height <= 0) {
    ADD_FAILURE() << s.kind << ": \"" << path << "\" is not drawn on level " << s.level;
    return {};
  }
  const float cx = fl(look.width) * 0.5f;
  const float cy = fl(look.height) * 0.5f;
  auto counts = [&](int x, int y) {
    if (!s.round) return true;
    const float dx = (fl(x) + 0.5f - cx) / (cx - 1.0f);
    const float dy = (fl(y) + 0.5f - cy) / (cy - 1.0f);
    return dx * dx + dy * dy <= 1.0f;
  };
  std::vector<float> shades;  // the grey of every pixel that counts
  look.grey.resize(static_cast<size_t>(look.width * look.height), -1.0f);
  for (int y = 0; y < look.height; ++y) {
    for (int x = 0; x < look.width; ++x) {
      if (!counts(x, y)) continue;
      const float g = f.at(x0 + x, y0 + y);
      look.grey[static_cast<size_t>(y * look.width + x)] = g;
      shades.push_back(g);
    }
  }
  // The piece's own shade: its most common grey, in steps of four.
  std::map<int, int> steps;
  for (const float g : shades) ++steps[static_cast<int>(g / 4.0f)];
  const auto most = std::max_element(
      steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const float shade = (static_cast<float>(most->first) + 0.5f) * 4.0f;
  look.mark.resize(look.grey.size());
  for (size_t k = 0; k < look.grey.size(); ++k) {
    const int x = static_cast<int>(k) % look.width;
    const bool middle = std::fabs(fl(x) + 0.5f - cx) < fl(look.width) * kBandMiddle * 0.5f;
    look.mark[k] = look.grey[k] >= 0.0f && !(s.band && middle) &&
                   std::fabs(look.grey[k] - shade) > kMarkContrast;
  }
  return look;
}

float ratio(int a, int b) {
  return static_cast<float>(std::max(a, b)) / static_cast<float>(std::max(std::min(a, b), 1));
}

// The share of the two pieces' marks that do not coincide, laid over each
// other centred; 0 when neither has any.
float marksApart(const Look& a, const Look& b) {
  const int w = std::min(a.width, b.width);
  const int h = std::min(a.height, b.height);
  const int ax = (a.width - w) / 2;
  const int ay = (a.height - h) / 2;
  const int bx = (b.width - w) / 2;
  const int by = (b.height - h) / 2;
  int either = 0;
  int one = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool ma = a.inside(ax + x, ay + y);
      const bool mb = b.inside(bx + x, by + y);
      either += (ma || mb) ? 1 : 0;
      one += (ma != mb) ? 1 : 0;
    }
  }
  return either == 0 ? 0.0f : static_cast<float>(one) / static_cast<float>(either);
}

// Saves a look as a grey picture, four times its size, its marks in white
// below it: to see what the check saw.
fs::path save(const Look& look) {
  constexpr int kScale = 4;
  const fs::path file = testing::scratch("grey_" + look.kind + ".png");
  const int w = std::max(look.width, 1) * kScale;
  const int h = std::max(look.height, 1) * kScale;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h * 2, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h * 2; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const int lx = x / kScale;
      const int ly = (y % h) / kScale;
      uint32_t v = 0;
      if (y < h) {
        v = static_cast<uint32_t>(
            std::max(look.grey[static_cast<size_t>(ly * look.width + lx)], 0.0f));
      } else {
        v = look.inside(lx, ly) ? 255u : 0u;
      }
      row[x] = (v << 16) | (v << 8) | v;
    }
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  return file;
}

// Whether two pieces differ without colour; the reason when they do not.
::testing::AssertionResult differInGrey(const Look& a, const Look& b) {
  if (ratio(a.width, b.width) > kSizeRatio || ratio(a.height, b.height) > kSizeRatio) {
    return ::testing::AssertionSuccess();
  }
  const float apart = marksApart(a, b);
  if (apart >= kMarksApart) return ::testing::AssertionSuccess();
  std::ostringstream why;
  why << a.kind << " and " << b.kind << " differ only by colour: same size (" << a.width << "x"
      << a.height << ", " << b.width << "x" << b.height << "), " << a.marks() << " and "
      << b.marks() << " marks, " << static_cast<int>(apart * 100.0f) << "% apart (they look like "
      << save(a).string() << " and " << save(b).string() << ")";
  return ::testing::AssertionFailure() << why.str();
}

// Every kind of piece the levels show, each from a level that shows it
// before any tip card or flying ball covers it. The waiting ball on the
// launcher is the ball that flies.
const std::vector<Specimen>& pieces() {
  static const std::vector<Specimen> s = {
      {"effect", 39, 0, "effect", "", false, true},    // a ball speeds up
      {"effect3", 39, 0, "effect3", "", false, true},  // a ball speeds up a lot
      {"effect2", 48, 0, "effect2", "", false, true},  // a ball slows down
      {"kucuk", 48, 0, "kucuk", "", false, true},      // the ring turns faster
      {"combo", 38, 0, "combo", "", false, true},      // the combo bands
      {"red ball", 12, 0, "", "Launcher", true},       // adds ten at a pin
      {"ball", 48, 0, "", "Launcher", true},           // the player's own
      {"twin launcher", 25, 0, "", "Twin", true},
      {"obstacle", 37, 0, "engel", "", false},
      {"ring", 20, 0, "", "Ring", true},
      {"gear", 20, 0, "", "Gear1", true},  // a ring beside the path
      {"second gear", 61, 0, "", "Gear2", true},
  };
  return s;
}

TEST(GreyPieces, EveryPairOfKindsDiffersInShapeOrMarks) {
  std::vector<Look> looks;
  for (const Specimen& s : pieces()) looks.push_back(lookOf(s));
  for (size_t i = 0; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) {
      if (looks[i].kind.find("gear") != std::string::npos &&
          looks[j].kind.find("gear") != std::string::npos) {
        continue;  // one kind, two sizes
      }
      EXPECT_TRUE(differInGrey(looks[i], looks[j]));
    }
  }
}

TEST(GreyPieces, ARedBallIsToldFromTheBallOfEverySkin) {
  // Skins differ among themselves in colour as much as in pattern: they are
  // the player's choice, not pieces to tell apart. None may look like a red
  // ball without its colour.
  const Look red = lookOf({"red ball", 12, 0, "", "Launcher", true});
  EXPECT_GT(red.marks(), 0) << "a red ball shows no mark of its own";
  for (int32_t skin = 0; skin < game::kSkinCount; ++skin) {
    const std::string look = game::kSkins[static_cast<size_t>(skin)].look;
    EXPECT_TRUE(differInGrey(red, lookOf({"ball " + look, 48, skin, "", "Launcher", true})));
  }
}

}  // namespace
}  // namespace rs::render
