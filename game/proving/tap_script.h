#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rs::game::proving {

// A tap in frame `frame` (0 is the first frame) as an input-script time: the
// game time at the end of that frame, in seconds to six decimals like the
// trace, so the line is due in exactly that frame.
std::string tapSeconds(int64_t frame, int64_t frameTicks);

// The input script of a list of tap frames, one "<seconds> use" a line.
std::string tapScript(const std::vector<int64_t>& frames, int64_t frameTicks);

}  // namespace rs::game::proving
