// The sound generator: the same bytes every run, the committed clips are its
// output, and every clip is a short, clean 16-bit mono 44.1 kHz sound.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit/files.h"
#include "tests/render/render_test_support.h"

namespace rs::render {
namespace {

namespace fs = std::filesystem;

// Names without extension, walked by both tests: a further clip goes unchecked until it is listed
// here.
const char* const kClips[] = {"launch", "stick", "end", "win", "button"};

using test::readFile;

fs::path generate(const std::string& name) {
  const fs::path out = testing::scratch(name);
  const auto outcome = testing::run(
      {"python3", std::string(RS_SOURCE_DIR) + "/tools/make_sounds.py", "--out", out.string()}, {});
  // A fatal ASSERT needs a void function, so a failed run is only recorded and the path is still
  // returned.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return out;
}

TEST(RenderSounds, TheGeneratorIsDeterministicAndMadeTheCommittedClips) {
  if (!testing::onPath("python3")) GTEST_SKIP() << "python3 is not installed";
  // Two separate folders, so that the second run cannot overwrite or reuse the first one's files.
  const fs::path first = generate("sounds_a");
  const fs::path second = generate("sounds_b");
  for (const char* clip : kClips) {
    const std::string file = std::string(clip) + ".wav";
    const std::string made = readFile(first / file);
    // Checked first, because empty contents would compare equal to other empty contents and pass.
    ASSERT_FALSE(made.empty()) << file;
    EXPECT_EQ(made, readFile(second / file)) << file << " differs between two runs";
    EXPECT_EQ(made, readFile(fs::path(RS_SOURCE_DIR) / "content" / "sounds" / file))
        << "content/sounds/" << file << " is not what tools/make_sounds.py makes";
  }
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST(RenderSounds, EveryClipIsShortCleanAndUnclipped) {
  for (const char* clip : kClips) {
    const fs::path file =
        fs::path(RS_SOURCE_DIR) / "content" / "sounds" / (std::string(clip) + ".wav");
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &data, &length), nullptr) << file << SDL_GetError();
    EXPECT_EQ(spec.freq, 44100) << clip;
    EXPECT_EQ(spec.channels, 1) << clip;
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << clip;
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    // Two bytes a sample on one channel: 44100 bytes are 22050 samples, or half a second.
    const size_t count = length / 2;
    const double seconds = static_cast<double>(count) / 44100.0;
    // Together these bounds allow clips of more than 882 and fewer than 66150 samples.
    EXPECT_GT(seconds, 0.02) << clip;
    EXPECT_LT(seconds, 1.5) << clip;
    int peak = 0;
    for (size_t i = 0; i < count; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 8000) << clip << " is nearly silent";
    // A 16-bit sample reaches 32767 at most, so a peak under 32000 keeps some distance from full
    // scale.
    EXPECT_LT(peak, 32000) << clip << " clips";
    // Both ends at rest, so a clip never starts or stops with a click.
    EXPECT_LT(std::abs(static_cast<int>(samples[0])), 200) << clip;
    EXPECT_LT(std::abs(static_cast<int>(samples[count - 1])), 200) << clip;
    // SDL_LoadWAV allocates a new buffer for each clip, so it is released on every turn, after the
    // last read of samples.
    SDL_FreeWAV(data);
  }
}

}  // namespace
}  // namespace rs::render
