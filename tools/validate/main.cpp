// ringshot-validate: checks that every scene of a content folder loads, runs
// without a hook error, and that every level's solution still wins it.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>

#include "tools/validate/validate.h"

#ifndef RS_CONTENT_DIR
// A build that defines no folder falls back to a path relative to the working directory.
#define RS_CONTENT_DIR "content"
#endif

// Exit status: 0 when no fault was found, 1 when there are faults, 2 when the command line is
// wrong. Scripts can thus tell bad content from a bad call.
int main(int argc, char** argv) {
  CLI::App cli{"ringshot-validate: check every scene and level solution of a content folder."};
  std::string content = RS_CONTENT_DIR;
  rs::tools::ValidateOptions options;
  cli.add_option("--content", content, "content folder (default: the source tree's)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("-j,--jobs", options.jobs, "scenes checked at once (default 2)")
      ->check(CLI::Range(1, 64));
  cli.add_option("--idle", options.idleSeconds,
                 "longest time a level is left alone, in seconds (default 102)")
      ->check(CLI::Range(0.0, 10000.0));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, with the Success code; cli.exit then prints the help text and
    // returns 0.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    std::cerr << "ringshot-validate: " << e.what() << " (see --help)\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto report = rs::tools::validateContent(content, options);
  for (const auto& f : report.faults) std::cout << f << "\n";
  // Faults go to stdout and the summary to stderr, so the faults can be piped alone. Flushing
  // first keeps them ahead of the summary when both reach the same terminal.
  std::cout.flush();
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << "ringshot-validate: " << report.scenes << " scenes, " << report.solutions
            << " solutions replayed, " << report.faults.size() << " fault"
            << (report.faults.size() == 1 ? "" : "s") << " (" << took << " s)\n";
  return report.faults.empty() ? 0 : 1;
}
