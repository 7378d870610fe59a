/*
 * Turns drawings into pixel data that tests can compare, and runs child processes for them. A
 * surface or a PNG file is converted to one pixel format and stored as a flat, row-by-row array,
 * which the point reads, the counting and the whole-picture comparison share. The fixture check
 * builds on those reads at fixed coordinates of a 540 by 960 picture. An image that cannot be
 * loaded or converted gives an empty 0 by 0 picture instead of an error, so the size check has to
 * come before any pixel check.
 */
#include "tests/render/render_test_support.h"
#include "tests/kit/classes.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <sstream>

#include "engine/scene/content.h"
#include "tests/kit/process.h"

namespace rs::render::testing {

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xe8b33a gives (232, 179,
// 58). Higher bits are dropped.
Rgb hex(uint32_t v) {
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
          static_cast<int>(v & 0xFF)};
}

Picture Picture::of(SDL_Surface* surface) {
  Picture p;
  // This SDL format takes 32 bits a pixel with the top byte unused, so each pixel can be read as
  // one uint32_t and shifted apart. The conversion makes a new surface, freed below; the caller
  // keeps its own.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (!rgb) return p;
  p.width_ = rgb->w;
  p.height_ = rgb->h;
  p.pixels_.resize(static_cast<size_t>(p.width_) * static_cast<size_t>(p.height_));
  for (int y = 0; y < p.height_; ++y) {
    // The pitch is in bytes and may exceed four times the width, so the row is stepped to in bytes
    // before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * rgb->pitch);
    for (int x = 0; x < p.width_; ++x) {
      const uint32_t v = row[x];
      p.pixels_[static_cast<size_t>(y * p.width_ + x)] = {static_cast<int>((v >> 16) & 0xFF),
                                                          static_cast<int>((v >> 8) & 0xFF),
                                                          static_cast<int>(v & 0xFF)};
    }
  }
  SDL_FreeSurface(rgb);
  return p;
}

Picture Picture::load(const fs::path& png) {
  SDL_Surface* s = IMG_Load(png.string().c_str());
  if (!s) return {};
  Picture p = of(s);
  SDL_FreeSurface(s);
  return p;
}

Rgb Picture::at(int x, int y) const {
  // No stored channel is negative, so a point outside the picture equals no real pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

int Picture::count(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb p = at(x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
          std::abs(p.b - c.b) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

bool Picture::samePixels(const Picture& other) const {
  // Exact, with no tolerance. The sizes matter too: a 2 by 3 and a 3 by 2 picture may hold the
  // same list of pixels.
  return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

::testing::AssertionResult near(Rgb a, Rgb e, int tolerance) {
  if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
      std::abs(a.b - e.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " is not " << e << " (within " << tolerance << ")";
}

fs::path fieldFixture() {
  return fs::path(RS_FIXTURES_DIR) / "render" / "field";
}

// Only builds a path; creating and removing the file is left to the caller. The process id
// separates test processes running at once, the counter separates calls within one.
fs::path scratch(const std::string& name) {
  static std::atomic<int> counter{0};
  return fs::path(::testing::TempDir()) /
         ("rs_render_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name);
}

void expectFieldLevel(const Picture& p) {
  // A failed ASSERT leaves this function only, so a wrong size is reported once and the caller
  // carries on.
  ASSERT_EQ(p.width(), 540);
  ASSERT_EQ(p.height(), 960);
  const Rgb background = hex(0x101521);
  const Rgb ring = hex(0xe8b33a);
  // World (x, y) is at pixel (270 + 60x, 480 - 60y).
  EXPECT_EQ(p.at(2, 2), background);
  EXPECT_EQ(p.at(537, 957), background);
  EXPECT_EQ(p.at(270, 360), background) << "inside the ring";
  EXPECT_TRUE(near(p.at(270, 198), ring)) << "top of the ring";
  EXPECT_TRUE(near(p.at(108, 360), ring)) << "left of the ring";
  // The ring's rim is smooth: between the ring's and the background's colours
  // there are blended pixels.
  int blended = 0;
  // Row 360 runs through the ring's centre and crosses its left rim here. Red goes from 16 in the
  // background to 232 in the ring, so values from 37 to 211 count as blended.
  for (int x = 80; x < 100; ++x) {
    const Rgb c = p.at(x, 360);
    if (c.r > background.r + 20 && c.r < ring.r - 20) ++blended;
  }
  EXPECT_GE(blended, 1) << "no anti-aliased pixel on the ring's rim";
  // The arc covers 200..340 degrees: its bottom, not its top.
  EXPECT_TRUE(near(p.at(270, 573), hex(0xe2504c))) << "bottom of the arc";
  // Mirrors the point above: 573 and 147 both lie 213 pixels from the ring's centre at y 360.
  EXPECT_EQ(p.at(270, 147), background) << "the arc has no top";
  // The ball, its middle stripe, and nothing of the pattern outside it.
  EXPECT_TRUE(near(p.at(270, 720), hex(0x0b3a55))) << "the ball's middle stripe";
  EXPECT_TRUE(near(p.at(270, 708), hex(0x4fc3f7))) << "the ball between its stripes";
  EXPECT_EQ(p.count(220, 670, 320, 770, hex(0x4fc3f7)) > 600, true) << "the ball's colour";
  EXPECT_EQ(p.count(190, 690, 232, 750, hex(0x0b3a55)), 0) << "stripes spill out of the ball";
  // The count "12": white letters 54 pixels tall around (270, 870).
  const int white = p.count(230, 838, 310, 902, hex(0xffffff), 12);
  EXPECT_GT(white, 300) << "the count text is missing";
  // The wider tolerance also catches faint letter edges in the band above the text.
  EXPECT_EQ(p.count(230, 800, 310, 836, hex(0xffffff), 60), 0) << "the count text is too tall";
  // Order 3 over order 2, whatever the file's order; the nearer (smaller z) over the farther.
  EXPECT_TRUE(near(p.at(54, 120), hex(0x22cc44), 2)) << "order";
  // 39 pixels to the side the covered object shows, which proves that it was drawn and not merely
  // missing.
  EXPECT_TRUE(near(p.at(54 + 39, 120), hex(0xcc2244), 2));
  EXPECT_TRUE(near(p.at(486, 120), hex(0x3355ee), 2)) << "depth";
  EXPECT_TRUE(near(p.at(486 + 39, 120), hex(0xdd44dd), 2));
  // The image tile, 60 pixels square around (486, 264).
  EXPECT_TRUE(near(p.at(486, 264), hex(0x00c8c8), 2)) << "the image";
  EXPECT_EQ(p.at(486 + 40, 264), background);
}

// The world pointer is taken from the session, so run must stay declared before world.
FixtureWorld::FixtureWorld(const fs::path& content, int32_t scene)
    : run(test::bareRun(engine::Content::open(content, rs::test::gameClasses()))),
      world(&run.world()) {
  world->loadSceneNow(scene);
}

Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  const test::ProcessResult p = test::runProcess(args, {.env = env, .out = "/dev/null"});
  return {p.exited ? p.code : -1, p.err};
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Empty entries are skipped: "/usr/bin::/bin" tries two folders.
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace rs::render::testing
