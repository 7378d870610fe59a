#include "game/proving/tap_script.h"

#include <cstdio>
#include <stdexcept>

#include "engine/time/clock.h"

namespace rs::game::proving {

std::string tapSeconds(int64_t frame, int64_t frameTicks) {
  const int64_t ticks = (frame + 1) * frameTicks;
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", engine::ticksToSeconds(ticks));
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // Six decimals are a small fraction of a tick: the line is due in its frame.
  if (engine::secondsToTicks(std::stod(s)) != ticks) {
    throw std::logic_error("tap time " + s + " does not fall on tick " + std::to_string(ticks));
  }
  return s;
}

std::string tapScript(const std::vector<int64_t>& frames, int64_t frameTicks) {
  std::string out;
  for (const int64_t f : frames) out += tapSeconds(f, frameTicks) + " use\n";
  return out;
}

}  // namespace rs::game::proving
