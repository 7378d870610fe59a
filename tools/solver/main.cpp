// ringshot-solve: finds a winning tap schedule for each level by playing it
// in the real game, measures how far each tap may move, and reports it.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/time/clock.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/solution_file.h"
#include "tools/solver/solver.h"
#include "tools/solver/tap_script.h"

#ifndef RS_CONTENT_DIR
#define RS_CONTENT_DIR "content"
#endif

namespace {

using namespace rs::tools;

// A solved level's output, sent back whole from the copy that solved it.
struct LevelResult {
  std::string out, err, row;
  std::string bytes() const { return out + '\0' + err + '\0' + row; }
  static LevelResult read(const std::string& b) {
    const size_t a = b.find('\0');
    const size_t c = b.find('\0', a + 1);
    return {b.substr(0, a), b.substr(a + 1, c - a - 1), b.substr(c + 1)};
  }
};

const char* kCsvHeader =
    "level,mode,taps,narrowest_window_ms,narrowest_tap,win_seconds,windows_ms\n";

std::string reportLine(const Solution& s, int64_t frameTicks) {
  const double frame = rs::engine::ticksToSeconds(frameTicks);
  const auto n = static_cast<size_t>(s.narrowest());
  std::string line = std::to_string(s.level) + "," + (s.timed ? "timed" : "classic") + "," +
                     std::to_string(s.taps.size()) + "," +
                     std::to_string(windowMs(s.windows[n], frame)) + "," + std::to_string(n + 1) +
                     "," + tapSeconds(s.winFrame, frameTicks) + ",";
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
  out << " ms [" << tries << " tries, " << std::round(seconds * 10.0) / 10.0 << " s]\n";
  if (!verbose) return;
  for (size_t i = 0; i < s.taps.size(); ++i) {
    const auto& w = s.windows[i];
    auto ms = [&](int64_t frames) {
      return std::llround(static_cast<double>(frames) * frame * 1e3);
    };
    out << "  tap " << i + 1 << " at " << tapSeconds(s.taps[i], frameTicks) << " s: from "
        << tapSeconds(w.first, frameTicks) << " to " << tapSeconds(w.last, frameTicks) << " s ("
        << ms(w.first - s.taps[i]) << "/+" << ms(w.last - s.taps[i]) << " ms"
        << (w.openBelow ? ", open below" : "") << (w.openAbove ? ", open above" : "") << ")\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"ringshot-solve: find a winning tap schedule for levels by playing them headless."};
  std::string content = RS_CONTENT_DIR;
  int32_t level = 0;
  bool all = false;
  bool write = false;
  bool quiet = false;
  bool verbose = false;
  std::string report;
  SolverOptions options;
  cli.add_option("--content", content, "content folder (default: the source tree's)")
      ->check(CLI::ExistingDirectory);
  auto* levelOpt =
      cli.add_option("--level", level, "the level to solve")->check(CLI::Range(1, 1000000));
  auto* allOpt = cli.add_flag("--all", all, "solve every level of the build list");
  levelOpt->excludes(allOpt);
  cli.add_flag("--write", write, "write each solution to <content>/solutions/<n>.txt");
  cli.add_option("--report", report,
                 "write the difficulty table (CSV) to FILE; without --level, of every level");
  cli.add_flag("--quiet", quiet, "print nothing but errors");
  cli.add_flag("--verbose", verbose, "print each tap's window");
  cli.add_option("-j,--jobs", options.jobs,
                 "copies of the game tried at once (default 2; 0: replay every try from the start "
                 "in this process)")
      ->check(CLI::Range(0, 64));
  cli.add_option("--beam", options.beamWidth,
                 "partial schedules kept after each tap (default 8): wider finds wider windows, "
                 "slower")
      ->check(CLI::Range(1, 100));
  cli.add_option("--earliest", options.earliestSeconds,
                 "no tap before this game time, in seconds (default 1: a level reached from the "
                 "menu never sees the program's first second)")
      ->check(CLI::Range(0.0, 60.0));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    std::cerr << "ringshot-solve: " << e.what() << " (see --help)\n";
    return 2;
  }
  if (!*levelOpt && !all && report.empty()) {
    std::cerr << "ringshot-solve: give --level N, --all or --report FILE (see --help)\n";
    return 2;
  }
  try {
    const Levels levels(content);
    std::vector<int32_t> todo;
    if (*levelOpt) {
      if (level >= levels.sceneCount()) {
        std::cerr << "ringshot-solve: --level " << level << ": " << levels.dir() / "build.json"
                  << " has levels 1 to " << levels.sceneCount() - 1 << '\n';
        return 2;
      }
      todo.push_back(level);
    } else {
      for (int32_t n = 1; n < levels.sceneCount(); ++n) todo.push_back(n);
    }
    // One level: what it prints on stdout and stderr, its table row ("" when unsolved).
    auto solveOne = [&](int32_t n, const SolverOptions& o) {
      LevelResult r;
      std::ostringstream out;
      std::ostringstream err;
      try {
        const auto start = std::chrono::steady_clock::now();
        Solver solver(levels, n, o);
        auto solution = solver.solve();
        if (!solution) {
          err << "ringshot-solve: level " << n << ": no winning schedule found (" << solver.tries()
              << " tries)\n";
        } else {
          if (solution->hookErrors > 0) {
            err << "ringshot-solve: level " << n << ": warning: the winning run has "
                << solution->hookErrors << " hook errors (ringshot-validate names them)\n";
          }
          solver.measure(*solution);
          if (solver.lostTries() > 0) {
            err << "ringshot-solve: level " << n << ": warning: " << solver.lostTries()
                << " tries ended without an answer and counted as failed\n";
          }
          const double took =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          if (!quiet) {
            printSolution(out, *solution, levels.frameTicks(), verbose, solver.tries(), took);
          }
          if (write) {
            writeFileAtomically(solutionPath(levels.dir(), n),
                                solutionText(*solution, levels.frameTicks()));
          }
          r.row = reportLine(*solution, levels.frameTicks()) + "\n";
        }
      } catch (const std::exception& e) {
        err << "ringshot-solve: level " << n << ": " << e.what() << '\n';
      }
      r.out = out.str();
      r.err = err.str();
      return r;
    };
    std::string csv = kCsvHeader;
    int failures = 0;
    auto take = [&](const LevelResult& r) {
      std::cout << r.out << std::flush;
      std::cerr << r.err << std::flush;
      if (r.row.empty()) ++failures;
      csv += r.row;
    };
    if (todo.size() > 1 && options.jobs > 1) {
      // Levels side by side, each in its own copy trying one frame at a time:
      // this keeps every core busy, where the copies of one level wait on the
      // run they branch off.
      SolverOptions inner = options;
      inner.jobs = 1;
      ForkPool pool(options.jobs);
      pool.onResult = [&](size_t k, const std::optional<std::string>& bytes) {
        take(bytes ? LevelResult::read(*bytes)
                   : LevelResult{"",
                                 "ringshot-solve: level " + std::to_string(todo[k]) +
                                     ": the solver's copy ended without an answer\n",
                                 ""});
      };
      for (const int32_t n : todo) {
        if (!pool.start([&] { return solveOne(n, inner).bytes(); })) {
          std::cerr << "ringshot-solve: cannot start a copy of the process\n";
          return 2;
        }
      }
      pool.finish();
    } else {
      for (const int32_t n : todo) take(solveOne(n, options));
    }
    if (!report.empty()) writeFileAtomically(report, csv);
    return failures ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "ringshot-solve: " << e.what() << '\n';
    return 2;
  }
}
