#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rs::test {

struct ProcessOptions {
  // Set in the child's environment over the test's own.
  std::map<std::string, std::string> env;
  // Where the child's stdout and stderr go; empty: stdout is the test's own,
  // stderr is kept in ProcessResult::err.
  std::filesystem::path out;
  bool keepOut = false;  // stdout kept in ProcessResult::out (else to `out`, or the test's)
};

struct ProcessResult {
  bool started = false;
  bool exited = false;  // by itself, with `code`; else ended by `signal`
  int code = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

// Runs a program (looked up on PATH when the name has no slash) with the
// arguments as given: no shell sees them.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace rs::test
