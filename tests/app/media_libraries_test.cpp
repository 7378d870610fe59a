// The sound and image libraries are opened by the first sound and the first
// image, not at start: without them the game starts, says once what is
// missing when it first wants it, and plays on silent or without images.
// A library is made missing by a file of its name that is no library, in a
// folder searched before the system's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/desktop_run.h"
#include "tests/kit/files.h"
#include "tests/kit/process.h"

namespace rs::app {
namespace {

namespace fs = std::filesystem;
using testing::DesktopHome;
using ::testing::HasSubstr;

constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";
constexpr const char* kImage = "libSDL2_image-2.0.so.0";

// A folder for LD_LIBRARY_PATH in which each named library is a broken file.
fs::path brokenLibraries(const std::string& name, const std::vector<std::string>& files) {
  const fs::path dir = test::freshDir("broken_libs_" + name);
  for (const auto& f : files) test::writeFile(dir / f, "not a library");
  return dir;
}

const std::string kField = std::string(RS_FIXTURES_DIR) + "/render/field";

struct MissingCase {
  std::string name;
  std::vector<std::string> missing;
  std::string script;
  std::vector<std::string> args;
  std::vector<std::string> said;  // what the one line says; empty: no line at all
  size_t sounds;                  // at least this many sounds were asked for
};

void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.name;
}

class MissingLibraryWindow : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingLibraryWindow, RunsOnAndSaysSoOnceWhenFirstWanted) {
  REQUIRE_XVFB();
  const MissingCase& c = GetParam();
  DesktopHome home("missing_" + c.name);
  const fs::path libs = brokenLibraries(c.name, c.missing);
  const auto run = home.run(c.script, c.args, "1280x1024", {{"LD_LIBRARY_PATH", libs.string()}});
  fs::remove_all(libs);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GE(run.events("sound").size(), c.sounds);
  if (c.said.empty()) {
    EXPECT_EQ(run.err, "") << "a start needs neither library";
    return;
  }
  for (const auto& words : c.said) EXPECT_THAT(run.err, HasSubstr(words));
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Table, MissingLibraryWindow,
                         ::testing::Values(
                             // The menu's first frames play nothing and show no image.
                             MissingCase{"Start", {kMixer, kImage}, "", {"--frames", "10"}, {}, 0},
                             // Two balls stick, two sounds are asked for: one line for both.
                             MissingCase{"Sound",
                                         {kMixer},
                                         "@2 use\n@30 use\n",
                                         {"--scene", "2", "--frames", "90"},
                                         {std::string("cannot open the sound library ") + kMixer,
                                          "; playing without sound\n"},
                                         2},
                             // The fixture's level draws a tile image every frame.
                             MissingCase{"Image",
                                         {kImage},
                                         "",
                                         {"--content", kField, "--scene", "1", "--frames", "10"},
                                         {std::string("cannot open the image library ") + kImage,
                                          "; drawing without images\n"},
                                         0}),
                         [](const auto& param) { return param.param.name; });

// A screenshot cannot be written without the image library: one line naming
// the file and the library, a failed exit, nothing drawn for it.
TEST(MissingLibraryHeadless, AScreenshotFailsWithOneLine) {
  const fs::path libs = brokenLibraries("shot", {kImage});
  const fs::path png = libs / "shot.png";
  const auto p = test::runProcess({RS_RINGSHOT_EXE, "--headless", "--content", kField, "--scene",
                                   "1", "--frames", "5", "--screenshot", png.string()},
                                  {.env = {{"LD_LIBRARY_PATH", libs.string()}}});
  EXPECT_FALSE(fs::exists(png));
  fs::remove_all(libs);
  ASSERT_TRUE(p.exited);
  EXPECT_EQ(p.code, 1) << p.err;
  EXPECT_THAT(p.err, HasSubstr("--screenshot: cannot write " + png.string()));
  EXPECT_THAT(p.err, HasSubstr(kImage));
  EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line:\n" << p.err;
}

}  // namespace
}  // namespace rs::app
