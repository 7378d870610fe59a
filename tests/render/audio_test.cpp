// Sound output: plays on a device, stays silent while paused, and runs on
// without a device.
#include <gtest/gtest.h>

#include <string>

#include "render/mixer_audio.h"
#include "tests/kit/environment.h"

namespace rs::render {
namespace {

// Built from a compile-time macro, so finding the clip does not depend on a path relative to the
// working directory.
const std::string kClip = std::string(RS_SOURCE_DIR) + "/content/sounds/stick.wav";

TEST(RenderAudio, PlaysOneShotsAndIsSilentWhilePaused) {
  // SDL's dummy driver gives a device without sound hardware. The variable must be set before
  // MixerAudio is constructed, because SDL reads it when audio starts.
  const test::Environment driver({{"SDL_AUDIODRIVER", "dummy"}});
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  audio.play(kClip, 0.8f);
  audio.play(kClip, 2.0f);  // louder than full is full
  EXPECT_EQ(audio.playedCount(), 2);
  audio.setPaused(true);
  // A clip asked for while paused is dropped, not queued: the count is still 2 after resuming, and
  // only the last play makes it 3. Suspending is a separate switch with the same effect.
  audio.play(kClip, 1.0f);
  EXPECT_EQ(audio.playedCount(), 2);
  audio.setPaused(false);
  audio.setSuspended(true);
  audio.play(kClip, 1.0f);
  EXPECT_EQ(audio.playedCount(), 2);
  audio.setSuspended(false);
  audio.play(kClip, 1.0f);
  EXPECT_EQ(audio.playedCount(), 3);
}

TEST(RenderAudio, AMissingClipIsReportedOnceAndSkipped) {
  const test::Environment driver({{"SDL_AUDIODRIVER", "dummy"}});
  MixerAudio audio;
  ::testing::internal::CaptureStderr();
  audio.play("/nonexistent/clip.wav", 1.0f);
  audio.play("/nonexistent/clip.wav", 1.0f);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio.playedCount(), 0);
  EXPECT_NE(err.find("/nonexistent/clip.wav"), std::string::npos);
  // The first and last match coincide only if the name occurs once; the check above rules out both
  // being npos.
  EXPECT_EQ(err.find("clip.wav"), err.rfind("clip.wav")) << "reported twice: " << err;
}

TEST(RenderAudio, WithoutADeviceOneWarningThenSilence) {
  const test::Environment driver({{"SDL_AUDIODRIVER", "no-such-driver"}});
  ::testing::internal::CaptureStderr();
  {
    // Constructed after the capture begins and destroyed before it is read, so messages from its
    // whole life are counted.
    MixerAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    audio.play(kClip, 1.0f);
    audio.setPaused(true);
    audio.setPaused(false);
    EXPECT_EQ(audio.playedCount(), 0);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
  // The first newline being the final character means exactly one line was written.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

}  // namespace
}  // namespace rs::render
