// ringshot-solve: finds a winning tap schedule for each level by playing it
// in the real game, measures how far each tap may move, and reports it.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/time/clock.h"
#include "game/proving/solver.h"
#include "game/proving/tap_script.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/solution_file.h"

#ifndef RS_CONTENT_DIR
// Used when the build sets no path; being relative, it is looked up from the working directory.
#define RS_CONTENT_DIR "content"
#endif

namespace {

using namespace rs::tools;
using namespace rs::game::proving;

// A solved level's output, sent back whole from the copy that solved it.
struct LevelResult {
  // The parts are joined with NUL bytes, so neither `out` nor `err` may contain one. With out "A",
  // no err and row "R", the bytes are A, NUL, NUL, R: read() finds a = 1 and c = 2, takes zero
  // characters for err and the rest for the row.
  std::string out, err, row;
  std::string bytes() const { return out + '\0' + err + '\0' + row; }
  static LevelResult read(const std::string& b) {
    const size_t a = b.find('\0');
    const size_t c = b.find('\0', a + 1);
    return {b.substr(0, a), b.substr(a + 1, c - a - 1), b.substr(c + 1)};
  }
};

// The column order must match reportLine(), which writes the values without names.
const char* kCsvHeader =
    "level,mode,taps,narrowest_window_ms,narrowest_tap,win_seconds,windows_ms\n";

std::string reportLine(const Solution& s, int64_t frameTicks) {
  const double frame = rs::engine::ticksToSeconds(frameTicks);
  // narrowest() is an index from 0, while the tap's number in the table counts from 1. The windows
  // must have been measured before this is called.
  const auto n = static_cast<size_t>(s.narrowest());
  std::string line = std::to_string(s.level) + "," + (s.timed ? "timed" : "classic") + "," +
                     std::to_string(s.taps.size()) + "," +
                     std::to_string(windowMs(s.windows[n], frame)) + "," + std::to_string(n + 1) +
                     "," + tapSeconds(s.winFrame, frameTicks) + ",";
  // Separated by spaces, so that all the windows stay in one CSV column however many taps there
  // are.
  for (size_t i = 0; i < s.windows.size(); ++i) {
    line += (i ? " " : "") + windowText(s.windows[i], frame);
  }
  return line;
}

void printSolution(std::ostream& out, const Solution& s, int64_t frameTicks, bool verbose,
                   int64_t tries, double seconds) {
  const double frame = rs::engine::ticksToSeconds(frameTicks);
  const auto n = static_cast<size_t>(s.narrowest());
  out << "level " << s.level << ": " << s.taps.size() << " taps, won at "
      << tapSeconds(s.winFrame, frameTicks) << " s; narrowest window "
      << windowText(s.windows[n], frame) << " ms (tap " << n + 1 << "); windows";
  for (const auto& w : s.windows) out << ' ' << windowText(w, frame);
  // Rounded to a tenth: 12.34 s becomes 123.4, then 123, and prints as 12.3.
  out << " ms [" << tries << " tries, " << std::round(seconds * 10.0) / 10.0 << " s]\n";
  if (!verbose) return;
  for (size_t i = 0; i < s.taps.size(); ++i) {
    const auto& w = s.windows[i];
    // Turns a distance in frames into whole milliseconds. With frames of 20 ms, a tap at frame 100
    // and a window from 97 to 104 print as "-60/+80 ms": the first number brings its own minus
    // sign, the second gets its plus from the text.
    auto ms = [&](int64_t frames) {
      return std::llround(static_cast<double>(frames) * frame * 1e3);
    };
    out << "  tap " << i + 1 << " at " << tapSeconds(s.taps[i], frameTicks) << " s: from "
        << tapSeconds(w.first, frameTicks) << " to " << tapSeconds(w.last, frameTicks) << " s ("
        << ms(w.first - s.taps[i]) << "/+" << ms(w.last - s.taps[i]) << " ms"
        << (w.openBelow ? ", open below" : "") << (w.openAbove ? ", open above" : "") << ")\n";
  }
}

// What the command line asked for.
struct Command {
  std::string content = RS_CONTENT_DIR;
  std::optional<int32_t> level;
  bool all = false;
  bool write = false;
  bool quiet = false;
  bool verbose = false;
  std::string report;
  SolverOptions options;
};

// Prints help or the error and gives the exit code in `exitCode` when the
// program should stop.
std::optional<Command> parseCommandLine(int argc, char** argv, int& exitCode) {
  CLI::App cli{"ringshot-solve: find a winning tap schedule for levels by playing them headless."};
  Command c;
  int32_t level = 0;
  cli.add_option("--content", c.content, "content folder (default: the source tree's)")
      ->check(CLI::ExistingDirectory);
  auto* levelOpt =
      cli.add_option("--level", level, "the level to solve")->check(CLI::Range(1, 1000000));
  auto* allOpt = cli.add_flag("--all", c.all, "solve every level of the build list");
  levelOpt->excludes(allOpt);
  cli.add_flag("--write", c.write, "write each solution to <content>/solutions/<n>.txt");
  cli.add_option("--report", c.report,
                 "write the difficulty table (CSV) to FILE; without --level, of every level");
  cli.add_flag("--quiet", c.quiet, "print nothing but errors");
  cli.add_flag("--verbose", c.verbose, "print each tap's window");
  cli.add_option("-j,--jobs", c.options.jobs,
                 "copies of the game tried at once (default 2; 0: replay every try from the start "
                 "in this process)")
      ->check(CLI::Range(0, 64));
  cli.add_option("--beam", c.options.beamWidth,
                 "partial schedules kept after each tap (default 8): wider finds wider windows, "
                 "slower")
      ->check(CLI::Range(1, 100));
  cli.add_option("--earliest", c.options.earliestSeconds,
                 "no tap before this game time, in seconds (default 1: a level reached from the "
                 "menu never sees the program's first second)")
      ->check(CLI::Range(0.0, 60.0));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives as a ParseError, but with the success code; cli.exit then
    // prints the help and gives the code to leave with. Real errors are printed here and exit with
    // 2.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      exitCode = cli.exit(e);
      return std::nullopt;
    }
    std::cerr << "ringshot-solve: " << e.what() << " (see --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  // The option itself tells whether it was given, so `level` needs no special value for "none".
  if (*levelOpt) c.level = level;
  // --report alone is enough and means every level, since c.level stays empty. With --level the
  // table has that level only.
  if (!c.level && !c.all && c.report.empty()) {
    std::cerr << "ringshot-solve: give --level N, --all or --report FILE (see --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  return c;
}

// The level asked for, or every level of the build list; nothing (and the
// reason on stderr) for a level that is not in it.
std::optional<std::vector<int32_t>> levelsToSolve(const Levels& levels, const Command& c) {
  std::vector<int32_t> todo;
  if (c.level) {
    // Scene 0 is the menu and not a level: a build list of 4 scenes has levels 1 to 3, and 4 is
    // refused.
    if (*c.level >= levels.sceneCount()) {
      std::cerr << "ringshot-solve: --level " << *c.level << ": " << levels.dir() / "build.json"
                << " has levels 1 to " << levels.sceneCount() - 1 << '\n';
      return std::nullopt;
    }
    todo.push_back(*c.level);
  } else {
    for (int32_t n = 1; n < levels.sceneCount(); ++n) todo.push_back(n);
  }
  return todo;
}

// One level: what it prints on stdout and stderr, its table row ("" when unsolved).
LevelResult solveOne(const Levels& levels, int32_t n, const SolverOptions& o, const Command& c) {
  LevelResult r;
  std::ostringstream out;
  std::ostringstream err;
  try {
    const auto start = std::chrono::steady_clock::now();
    // With more than one job, the solver gets forked copies for its tries; in a level's own copy
    // `o.jobs` is 1.
    Solver solver(levels, n, o, forkBranches());
    auto solution = solver.solve();
    if (!solution) {
      err << "ringshot-solve: level " << n << ": no winning schedule found (" << solver.tries()
          << " tries)\n";
    } else {
      if (solution->hookErrors > 0) {
        err << "ringshot-solve: level " << n << ": warning: the winning run has "
            << solution->hookErrors << " hook errors (ringshot-validate names them)\n";
      }
      // Measuring plays further tries, so the lost tries, the number of tries and the time are
      // read only after it.
      solver.measure(*solution);
      if (solver.lostTries() > 0) {
        err << "ringshot-solve: level " << n << ": warning: " << solver.lostTries()
            << " tries ended without an answer and counted as failed\n";
      }
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!c.quiet) {
        printSolution(out, *solution, levels.frameTicks(), c.verbose, solver.tries(), took);
      }
      if (c.write) {
        writeFileAtomically(solutionPath(levels.dir(), n),
                            solutionText(*solution, levels.frameTicks()));
      }
      // Set last: if measuring or writing the solution throws, the row stays empty and the level
      // counts as a failure in main().
      r.row = reportLine(*solution, levels.frameTicks()) + "\n";
    }
  } catch (const std::exception& e) {
    // Caught per level, so that one level's error does not stop the others.
    err << "ringshot-solve: level " << n << ": " << e.what() << '\n';
  }
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The levels' results in the order of `todo`, each as soon as it is known;
// false when no copy of the process could be started.
bool solveEach(const Levels& levels, const std::vector<int32_t>& todo, const Command& c,
               const std::function<void(const LevelResult&)>& take) {
  // A single level keeps the full number of jobs for its own tries; with one job or none, levels
  // run one after another in this process.
  if (todo.size() <= 1 || c.options.jobs <= 1) {
    for (const int32_t n : todo) take(solveOne(levels, n, c.options, c));
    return true;
  }
  // Levels side by side, each in its own copy trying one frame at a time:
  // this keeps every core busy, where the copies of one level wait on the
  // run they branch off.
  SolverOptions inner = c.options;
  inner.jobs = 1;
  ForkPool pool(c.options.jobs);
  pool.onResult = [&](size_t k, const std::optional<std::string>& bytes) {
    take(bytes ? LevelResult::read(*bytes)
               : LevelResult{"",
                             "ringshot-solve: level " + std::to_string(todo[k]) +
                                 ": the solver's copy ended without an answer\n",
                             ""});
  };
  for (const int32_t n : todo) {
    // The copy is made and runs inside start(), so capturing the loop variable by reference is
    // sound.
    if (!pool.start([&] { return solveOne(levels, n, inner, c).bytes(); })) {
      std::cerr << "ringshot-solve: cannot start a copy of the process\n";
      // Copies already started are still waited for by the pool's destructor, which passes their
      // results to `take`.
      return false;
    }
  }
  pool.finish();
  return true;
}

}  // namespace

// Exits with 0 when every level asked for is solved, 1 when some are not, and 2 when the command
// line is wrong, a copy cannot be started or an exception gets this far.
int main(int argc, char** argv) {
  int exitCode = 0;
  const auto command = parseCommandLine(argc, argv, exitCode);
  if (!command) return exitCode;
  try {
    const Levels levels(command->content);
    const auto todo = levelsToSolve(levels, *command);
    if (!todo) return 2;
    std::string csv = kCsvHeader;
    int failures = 0;
    const bool started = solveEach(levels, *todo, *command, [&](const LevelResult& r) {
      // Flushed level by level, so that a long run shows its progress and the two streams keep
      // their order.
      std::cout << r.out << std::flush;
      std::cerr << r.err << std::flush;
      if (r.row.empty()) ++failures;
      csv += r.row;
    });
    if (!started) return 2;
    // Written even when some levels failed; those have no row in the table.
    if (!command->report.empty()) writeFileAtomically(command->report, csv);
    return failures ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "ringshot-solve: " << e.what() << '\n';
    return 2;
  }
}
