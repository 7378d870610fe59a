/*
 * Turns a solver's winning taps into the text of a level's solution file, and puts text on disk.
 * The text is a block of # lines followed by the tap script, with window widths converted from
 * frames to milliseconds on the way. The two halves are independent: solutionText touches no file,
 * and writeFileAtomically takes any text and reports failure by throwing.
 */
#include "tools/solver/solution_file.h"

#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/store/whole_file.h"
#include "engine/time/clock.h"
#include "game/proving/tap_script.h"

namespace rs::tools {

using game::proving::tapScript;
using game::proving::tapSeconds;

std::filesystem::path solutionPath(const std::filesystem::path& contentDir, int32_t level) {
  return contentDir / "solutions" / (std::to_string(level) + ".txt");
}

// Rounds to the nearest millisecond instead of cutting off: 5 frames of 1/60 s are 83.33 ms and
// give 83, 7 frames are 116.67 ms and give 117.
int64_t windowMs(const TapWindow& w, double frameSeconds) {
  return std::llround(static_cast<double>(w.frames()) * frameSeconds * 1000.0);
}

std::string windowText(const TapWindow& w, double frameSeconds) {
  return std::to_string(windowMs(w, frameSeconds)) + (w.openBelow || w.openAbove ? "+" : "");
}

std::string solutionText(const Solution& s, int64_t frameTicks) {
  const double frame = engine::ticksToSeconds(frameTicks);
  std::string out = "# Level " + std::to_string(s.level) + " (" + (s.timed ? "timed" : "classic") +
                    "): a winning schedule from ringshot-solve.\n";
  out += "# " + std::to_string(s.taps.size()) + " taps; the win is reported at " +
         tapSeconds(s.winFrame, frameTicks) + " s.\n";
  if (!s.windows.empty()) {
    out += "# Tap windows in ms (+: wider than measured):";
    for (const auto& w : s.windows) out += " " + windowText(w, frame);
    // The index counts from 0 and the printed tap from 1, so index 2 reads as tap 3. It also
    // indexes windows, hence the check for an empty list around it.
    const auto n = static_cast<size_t>(s.narrowest());
    out += "; narrowest: tap " + std::to_string(n + 1) + ", " +
           std::to_string(windowMs(s.windows[n], frame)) + " ms.\n";
  }
  // The rate is rounded because 1.0 / frame can land just under a whole number, where a plain cast
  // would print 59 for 60.
  out += "# One tap a line, at the end of its frame on the " +
         std::to_string(static_cast<int>(std::lround(1.0 / frame))) + " Hz grid.\n";
  out += tapScript(s.taps, frameTicks);
  return out;
}

void writeFileAtomically(const std::filesystem::path& file, const std::string& text) {
  // Appending to the full name keeps the temporary beside its target: 12.txt.tmp next to 12.txt.
  const auto temp = std::filesystem::path(file.string() + ".tmp");
  const engine::WholeWrite written = engine::writeWhole(file, temp, text);
  switch (written.failed) {
    case engine::WholeWrite::Step::done:
      return;
    case engine::WholeWrite::Step::folder:
      throw std::runtime_error(file.parent_path().string() + ": " + written.error.message());
    case engine::WholeWrite::Step::write:
      throw std::runtime_error(temp.string() + ": cannot be written");
    case engine::WholeWrite::Step::move:
      throw std::runtime_error(file.string() + ": " + written.error.message());
  }
}

}  // namespace rs::tools
