#pragma once

#include <filesystem>
#include <string>

#include "game/proving/solver.h"

namespace rs::tools {

using game::proving::Solution;
using game::proving::TapWindow;

// content/solutions/<n>.txt: the input script that wins level n.
std::filesystem::path solutionPath(const std::filesystem::path& contentDir, int32_t level);

// A window's width in whole milliseconds, "+" after it when it is open.
std::string windowText(const TapWindow& w, double frameSeconds);
int64_t windowMs(const TapWindow& w, double frameSeconds);

// The script with a comment header saying what it is and what was measured.
std::string solutionText(const Solution& s, int64_t frameTicks);

// Writes through a temporary file, so a failed write leaves the old file.
// Throws std::runtime_error naming the file.
void writeFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace rs::tools
