/*
 * Starts a program, waits for it and collects its exit status and output. The output goes through
 * scratch files, not pipes, so a child that writes a lot cannot block while the parent only waits.
 * The files are read after the child has ended and then deleted.
 */
#include "tests/kit/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "tests/kit/files.h"

extern char** environ;

namespace rs::test {

namespace {

std::filesystem::path scratchFile(const char* what) {
  // The process id separates test programs running side by side, and the counter separates calls
  // within one, also from several threads.
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("ringshot-process-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          what);
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& args, const ProcessOptions& options) {
  const auto errFile = scratchFile("stderr");
  const auto outFile = options.keepOut ? scratchFile("stdout") : options.out;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // With no file named, the child inherits the test's own stdout.
  if (!outFile.empty()) {
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawnp takes pointers to writable characters, hence the copy.
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    // Split at the first "=", so that "A=b=c" gives the name A and the value "b=c".
    const size_t eq = kv.find('=');
    if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : options.env) merged[k] = v;
  std::vector<std::string> envStore;
  for (const auto& [k, v] : merged) envStore.push_back(k + "=" + v);
  std::vector<char*> envp;
  // Pointers are taken only once envStore is complete, because a growing vector moves its strings.
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  ProcessResult result;
  pid_t pid = 0;
  // On failure the result keeps its defaults: not started, code -1.
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
    result.started = true;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  posix_spawn_file_actions_destroy(&files);
  result.err = readFile(errFile);
  // The error code overload keeps a failed removal from throwing.
  std::error_code ignored;
  std::filesystem::remove(errFile, ignored);
  if (options.keepOut) {
    result.out = readFile(outFile);
    std::filesystem::remove(outFile, ignored);
  }
  return result;
}

}  // namespace rs::test
