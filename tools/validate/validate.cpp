/*
 * Checks a content folder scene by scene and gathers the faults as lines of text. validateContent
 * opens the content, then has checkScene build each scene, run it without input and, for levels,
 * replay the stored solution. With more than one job these checks go through a fork pool, so their
 * faults travel back as one joined string and are split again. The results are put together in
 * scene order, and the solutions folder is searched last for files that match no level.
 */
#include "tools/validate/validate.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/time/clock.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/level_run.h"
#include "tools/solver/solution_file.h"

namespace rs::tools {

namespace {

std::string seconds(int64_t frame, int64_t frameTicks) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << engine::ticksToSeconds((frame + 1) * frameTicks);
  return s.str();
}

std::string sceneName(int32_t scene) {
  return scene == 0 ? std::string("scene 0 (menu)") : "level " + std::to_string(scene);
}

// One line per distinct error: where, when it first happened, how often.
void reportErrors(const Seen& seen, int64_t frameTicks, const std::string& where,
                  std::vector<std::string>& faults) {
  // The map sorts by text, so this list keeps the order in which the errors first appeared.
  std::vector<std::string> order;
  std::map<std::string, std::pair<int64_t, int>> first;
  for (const auto& e : seen.errors) {
    const std::string what = e.object + " " + e.component + " (" + e.hook + "): " + e.message;
    // try_emplace leaves an existing entry alone, so the first frame stays while the count grows.
    // The same error at frames 4, 5 and 9 is reported at frame 4 "and 2 times more".
    auto [it, fresh] = first.try_emplace(what, e.frame, 0);
    ++it->second.second;
    if (fresh) order.push_back(what);
  }
  for (const auto& what : order) {
    const auto [frame, n] = first[what];
    faults.push_back(where + ": hook error in " + what + ", at " + seconds(frame, frameTicks) +
                     " s" + (n > 1 ? " and " + std::to_string(n - 1) + " times more" : ""));
  }
}

// Failing is no fault here, since nobody plays; it just shortens the run. What counts is hook
// errors, including those in the short time after the end.
void idleRun(const Levels& levels, int32_t scene, const ValidateOptions& options,
             std::vector<std::string>& faults) {
  LevelRun run(levels, scene, "", "(no input)");
  const double frame = engine::ticksToSeconds(levels.frameTicks());
  const auto limit =
      static_cast<int64_t>((scene == 0 ? options.menuSeconds : options.idleSeconds) / frame);
  const auto after = static_cast<int64_t>(options.afterEndSeconds / frame);
  int64_t until = limit;
  while (run.frames() < until) {
    run.frame();
    // Once until has been pulled in, it no longer equals limit and stays put, so later frames
    // can't push the end further out. A failure close to the limit still ends at the limit.
    if (run.seen().failed && until == limit) until = std::min(limit, run.frames() + after);
  }
  reportErrors(run.seen(), levels.frameTicks(), sceneName(scene) + " (left alone)", faults);
}

void replaySolution(const Levels& levels, int32_t level, std::vector<std::string>& faults) {
  const auto file = solutionPath(levels.dir(), level);
  const std::string where = sceneName(level) + ": " + file.string();
  std::ifstream in(file);
  if (!in) {
    faults.push_back(sceneName(level) + ": no solution (" + file.string() +
                     "; ringshot-solve --level " + std::to_string(level) + " --write)");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<LevelRun> run;
  try {
    // Building the run can throw, for instance over the script text, and that becomes this level's
    // fault. The optional lets run outlive the try block.
    run.emplace(levels, level, text.str(), file.string());
  } catch (const std::exception& e) {
    faults.push_back(sceneName(level) + ": " + e.what());
    return;
  }
  const int64_t ticks = levels.frameTicks();
  const double frame = engine::ticksToSeconds(ticks);
  // As `ringshot --headless --input` runs it: 5 s past the last line, and long
  // enough for the win to show and the ball to settle.
  int64_t limit = static_cast<int64_t>((run->lastEventSeconds() + 5.0) / frame) + 1;
  // Stays -1 until the win has settled, then holds the frame at which the replay may stop.
  int64_t quiet = -1;
  while (run->frames() < limit) {
    run->frame();
    const Seen& s = run->seen();
    if (s.failed) break;
    // The stored win alone is not enough: the win screen or next level must have appeared and the
    // balls be at rest. From then on one more second is watched, and limit grows if needed. At 50
    // frames a second, a win settled at frame 740 sets quiet to 790, even if limit was 751.
    if (quiet < 0 && s.winStored && (s.winScreen || s.nextLoaded) && run->ballsSettled()) {
      quiet = run->frames() + static_cast<int64_t>(1.0 / frame);
      limit = std::max(limit, quiet);
    }
    if (quiet >= 0 && run->frames() >= quiet) break;
  }
  const Seen& s = run->seen();
  // Failure is tested first, so a death after the win was stored still counts as a failed level.
  // The later branches then tell a missing win from one that leads nowhere.
  if (s.failed) {
    faults.push_back(where + ": the level fails at " + seconds(*s.failed, ticks) +
                     " s (\"death\" written)");
  } else if (!s.winStored) {
    faults.push_back(where + ": the level is not won (no \"yuklulevel\" written in " +
                     seconds(run->frames() - 1, ticks) + " s)");
  } else if (!s.winScreen && !s.nextLoaded) {
    faults.push_back(where + ": the win is reported at " + seconds(*s.winStored, ticks) +
                     " s but neither the next level loads nor WinScreen shows");
  }
  // The last level has no next one: its win loading nothing is as it should be.
  const bool last = level + 1 >= levels.sceneCount();
  // Scene 0 is the menu, so with 31 scenes the levels are 1 to 30, and for level 30 the test 31 >=
  // 31 holds.
  if (s.nextLoadFailed && !last) {
    faults.push_back(sceneName(level) + ": the win loads scene " + std::to_string(level + 1) +
                     ", which is not in the build list");
  }
  reportErrors(s, ticks, where + " (replayed)", faults);
}

std::vector<std::string> checkScene(const Levels& levels, int32_t scene,
                                    const ValidateOptions& options) {
  std::vector<std::string> faults;
  try {
    // Built once just to see whether it loads. If it doesn't, the runs are skipped, so one broken
    // scene gives one fault.
    levels.content()->buildScene(scene);
  } catch (const std::exception& e) {
    faults.push_back(sceneName(scene) + ": does not load: " + e.what());
    return faults;
  }
  try {
    // An exception from the idle run also skips the replay, but the faults gathered before it are
    // kept.
    idleRun(levels, scene, options, faults);
    if (scene > 0) replaySolution(levels, scene, faults);
  } catch (const std::exception& e) {
    faults.push_back(sceneName(scene) + ": " + e.what());
  }
  return faults;
}

// Ends each fault with a newline so that splitLines can restore the list, which requires faults
// without newlines of their own. An empty list becomes an empty string and comes back as an empty
// list.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

ValidateReport validateContent(const std::filesystem::path& contentDir,
                               const ValidateOptions& options) {
  ValidateReport report;
  std::optional<Levels> levels;
  try {
    levels.emplace(contentDir);
    // Content that can't be opened, or whose autoloads throw, ends the check here with a single
    // fault and a scene count of 0.
    levels->content()->autoloads();
  } catch (const std::exception& e) {
    report.faults.push_back(std::string("content: ") + e.what());
    return report;
  }
  report.scenes = levels->sceneCount();
  // One slot per scene keeps the report in scene order, whichever way a scene was checked.
  std::vector<std::vector<std::string>> perScene(static_cast<size_t>(report.scenes));
  if (options.jobs > 1) {
    ForkPool pool(options.jobs);
    std::vector<int32_t> started;
    for (int32_t n = 0; n < report.scenes; ++n) {
      // A scene the pool doesn't take is checked in this process instead, so none is left out.
      // Only accepted scenes enter started, which pairs started[k] with results[k] below.
      if (pool.start([&] { return joinLines(checkScene(*levels, n, options)); })) {
        started.push_back(n);
      } else {
        perScene[static_cast<size_t>(n)] = checkScene(*levels, n, options);
      }
    }
    const auto results = pool.finish();
    for (size_t k = 0; k < started.size(); ++k) {
      const auto n = static_cast<size_t>(started[k]);
      // An empty result means the check delivered nothing, which must not pass for a scene without
      // faults.
      perScene[n] =
          results[k]
              ? splitLines(*results[k])
              : std::vector<std::string>{sceneName(started[k]) + ": the check itself crashed"};
    }
  } else {
    for (int32_t n = 0; n < report.scenes; ++n) {
      perScene[static_cast<size_t>(n)] = checkScene(*levels, n, options);
    }
  }
  for (const auto& f : perScene) report.faults.insert(report.faults.end(), f.begin(), f.end());
  for (int32_t n = 1; n < report.scenes; ++n) {
    if (std::filesystem::exists(solutionPath(contentDir, n))) ++report.solutions;
  }
  // A solution left behind for a level that is gone.
  const auto dir = contentDir / "solutions";
  // With an error code, a missing solutions folder reads as "not a directory" instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) {
    // Directory order is unspecified; the set makes the report repeatable. It sorts as text, so
    // 10.txt comes before 2.txt.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      names.insert(entry.path().filename().string());
    }
    for (const auto& name : names) {
      bool matches = false;
      // The whole name must match, and numbering starts at 1: 0.txt, 07.txt and 7.bak are all
      // reported.
      for (int32_t n = 1; n < report.scenes; ++n) {
        matches = matches || name == std::to_string(n) + ".txt";
      }
      if (!matches) {
        report.faults.push_back((dir / name).string() + ": no level " +
                                name.substr(0, name.find('.')) + " in the build list");
      }
    }
  }
  return report;
}

}  // namespace rs::tools
