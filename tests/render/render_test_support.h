#pragma once

// Helpers of the drawing and window tests: pictures read back with
// SDL_image, the drawing fixture's known pixels, and running the executable.

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/kit/test_session.h"

namespace rs::render::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};
std::ostream& operator<<(std::ostream& out, Rgb c);
Rgb hex(uint32_t rrggbb);

// An image as 8-bit RGB pixels.
class Picture {
 public:
  static Picture load(const std::filesystem::path& png);
  static Picture of(SDL_Surface* surface);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // Pixels in [x0, x1) x [y0, y1) within `tolerance` of the colour on every channel.
  int count(int x0, int y0, int x1, int y1, Rgb color, int tolerance = 8) const;
  bool samePixels(const Picture& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 8);

std::filesystem::path fieldFixture();
std::filesystem::path scratch(const std::string& name);

// The drawing fixture's level, checked pixel by pixel: background, ring,
// arc, ball and its stripes, the count text, the image, drawing order.
void expectFieldLevel(const Picture& p);

// A bare world on a fixture content folder, its trace's events kept.
struct FixtureWorld {
  explicit FixtureWorld(const std::filesystem::path& content, int32_t scene);
  std::vector<test::Json> events(const std::string& kind) const { return run.events(kind); }
  test::TestSession run;
  engine::World* const world;
};

struct Outcome {
  int status = -1;  // exit status, or -1 when the process did not exit by itself
  std::string err;
};
// Runs a program with extra environment variables; no shell sees the arguments.
Outcome run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
bool onPath(const std::string& program);

}  // namespace rs::render::testing
