// Start-up probe: runs each command of its command line many times, in turns,
// and reports the time from spawning it to its first presented frame (noted
// by the preloaded first_present library), the time to its exit, and its
// peak resident memory. Every other command is compared with the last.
//
//   rs_startup_probe RUNS FIRST_PRESENT_LIB -- COMMAND... [-- COMMAND...]...
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double firstFrameMs = -1.0;
  double exitMs = 0.0;
  long peakKb = 0;     // over the whole run (the kernel's count)
  long atFrameKb = 0;  // by the first frame
  int status = 0;
};

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Sample runOnce(const std::vector<std::string>& command, const std::string& library,
               const std::string& noteFile) {
  std::remove(noteFile.c_str());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back("LD_PRELOAD=" + library);
  env.push_back("RS_FIRST_PRESENT_FILE=" + noteFile);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  Sample s;
  const double start = nowMs();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
    std::perror(argv[0]);
    std::exit(2);
  }
  rusage usage{};
  wait4(pid, &s.status, 0, &usage);
  s.exitMs = nowMs() - start;
  s.peakKb = usage.ru_maxrss;
  std::ifstream note(noteFile);
  long long sec = 0;
  long nsec = 0;
  if (note >> sec >> nsec >> s.atFrameKb) {
    s.firstFrameMs = static_cast<double>(sec) * 1e3 + static_cast<double>(nsec) / 1e6 - start;
  }
  return s;
}

template <class F>
double median(std::vector<Sample> samples, F field) {
  std::vector<double> v;
  for (const auto& s : samples) v.push_back(static_cast<double>(field(s)));
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s RUNS FIRST_PRESENT_LIB -- COMMAND... [-- COMMAND...]\n",
                 argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::string library = argv[2];
  std::vector<std::vector<std::string>> commands;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      commands.emplace_back();
    } else if (!commands.empty()) {
      commands.back().emplace_back(argv[i]);
    }
  }
  std::erase_if(commands, [](const auto& c) { return c.empty(); });
  const std::string noteFile =
      "/tmp/ringshot-first-present-" + std::to_string(static_cast<long>(getpid()));

  std::vector<std::vector<Sample>> samples(commands.size());
  for (int r = 0; r < runs + 1; ++r) {
    // Each round starts with another command: whichever runs first in a
    // round is slower (by some 10 %, measured), and a fixed order would give
    // that to one program only.
    for (size_t k = 0; k < commands.size(); ++k) {
      const size_t c = (k + static_cast<size_t>(r)) % commands.size();
      Sample s = runOnce(commands[c], library, noteFile);
      if (!WIFEXITED(s.status) || WEXITSTATUS(s.status) != 0) {
        std::fprintf(stderr, "%s: exit status %d\n", commands[c][0].c_str(), s.status);
        return 1;
      }
      // The first round only warms the page cache.
      if (r > 0) samples[c].push_back(s);
    }
  }
  std::remove(noteFile.c_str());

  std::printf("%-40s %14s %10s %13s %13s\n", "command (median of runs)", "first frame ms",
              "exit ms", "peak RSS KiB", "RSS@frame KiB");
  for (size_t c = 0; c < commands.size(); ++c) {
    // The program is what tells the commands apart; its arguments are the same.
    std::string name = "#" + std::to_string(c + 1) + " " + commands[c][0];
    if (name.size() > 40) name = name.substr(0, 3) + "..." + name.substr(name.size() - 34);
    const double firstFrame = median(samples[c], [](const Sample& s) { return s.firstFrameMs; });
    char frameText[32] = "no frame";
    if (firstFrame >= 0.0) std::snprintf(frameText, sizeof frameText, "%.1f", firstFrame);
    std::printf("%-40s %14s %10.1f %13.0f %13.0f\n", name.c_str(), frameText,
                median(samples[c], [](const Sample& s) { return s.exitMs; }),
                median(samples[c], [](const Sample& s) { return s.peakKb; }),
                median(samples[c], [](const Sample& s) { return s.atFrameKb; }));
  }
  // Every command against the last one (the yardstick).
  for (size_t c = 0; c + 1 < commands.size(); ++c) {
    const auto& a = samples[c];
    const auto& b = samples.back();
    auto ratio = [&](auto field) { return median(a, field) / median(b, field); };
    const std::string who = commands.size() > 2 ? "#" + std::to_string(c + 1) : "first";
    std::printf("%s / last: first frame %.2fx, exit %.2fx, peak RSS %.2fx\n", who.c_str(),
                ratio([](const Sample& s) { return s.firstFrameMs; }),
                ratio([](const Sample& s) { return s.exitMs; }),
                ratio([](const Sample& s) { return static_cast<double>(s.peakKb); }));
    // Each round runs the programs one after the other, so a round's ratio
    // sees the same load on the machine; the median of those ratios moves
    // less than the ratio of two medians.
    auto paired = [&](auto field) {
      std::vector<double> r;
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        r.push_back(static_cast<double>(field(a[i])) / static_cast<double>(field(b[i])));
      }
      std::sort(r.begin(), r.end());
      return r.empty() ? 0.0 : r[r.size() / 2];
    };
    std::printf(
        "%s / last, median of the rounds' ratios: first frame %.2fx, exit %.2fx, "
        "peak RSS %.2fx\n",
        who.c_str(), paired([](const Sample& s) { return s.firstFrameMs; }),
        paired([](const Sample& s) { return s.exitMs; }),
        paired([](const Sample& s) { return static_cast<double>(s.peakKb); }));
  }
  return 0;
}
