/*
 * Runs the game as a child process and gathers what it prints, so that tests can act while it runs
 * and judge it afterwards. The constructor forks and starts two reader threads, which append to
 * out_ and err_ under one mutex; waitForOutput polls out_ under the same mutex. wait() reaps the
 * child and joins the readers, after which the text is complete and errLines and lastWrites can
 * read it without a lock. Two helpers prepare the content and the input script for the runs.
 */
#include "tests/robustness/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rs::test {

namespace {

namespace fs = std::filesystem;

// Takes over fd and closes it at the end. The lock covers the append but not the blocking read, so
// a quiet game does not hold up waitForOutput. The string and the mutex are held by reference and
// must outlive the thread.
std::thread drain(int fd, std::string& into, std::mutex& mutex) {
  return std::thread([fd, &into, &mutex] {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        const std::lock_guard<std::mutex> hold(mutex);
        into.append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EOF on the pipe, EIO on the terminal once the game's side is closed
      }
    }
    close(fd);
  });
}

}  // namespace

std::string ringshotExe() {
  const char* chosen = std::getenv("RS_RINGSHOT_EXE");
  return chosen != nullptr && *chosen != '\0' ? std::string(chosen) : std::string(RS_RINGSHOT_EXE);
}

GameProcess::GameProcess(const Options& options) {
  // stdout is a pseudo-terminal, so that the C library writes the trace out line by line and a
  // test can act between two of the game's writes; stderr is a pipe.
  int out[2] = {posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), -1};
  if (out[0] < 0 || grantpt(out[0]) != 0 || unlockpt(out[0]) != 0) return;
  out[1] = ::open(ptsname(out[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (out[1] < 0) return;
  // Raw mode turns off output processing, so a newline reaches the reader as written, without a
  // carriage return before it.
  termios raw{};
  tcgetattr(out[1], &raw);
  cfmakeraw(&raw);
  tcsetattr(out[1], TCSANOW, &raw);
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return;
  std::vector<std::string> args{ringshotExe()};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (const auto& [name, value] : options.env) {
      if (value == kUnset) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    if (options.fileSizeLimit > 0) {
      // A write past the limit then fails with EFBIG, as one on a full disk fails.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    // _exit skips the exit handlers copied from the test program; with exit, the Remover below
    // would delete the content folder that the tests still use.
    _exit(127);
  }
  // With these ends left open here, the readers would not see the output end and the joins in
  // wait() would hang.
  close(out[1]);
  close(err[1]);
  outReader_ = drain(out[0], out_, mutex_);
  errReader_ = drain(err[0], err_, mutex_);
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    wait();
  }
}

bool GameProcess::waitForOutput(const std::string& text, int32_t timeoutMs) {
  for (int32_t waited = 0; waited < timeoutMs; ++waited) {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      if (out_.find(text) != std::string::npos) return true;
    }
    if (status_ >= 0) return false;
    siginfo_t info{};
    // WNOWAIT leaves an ended child to be reaped, so that wait() still gets its status. With
    // WNOHANG, si_pid stays 0 while the game runs.
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid_) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

int GameProcess::wait() {
  if (status_ >= 0 || pid_ <= 0) return status_;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  if (outReader_.joinable()) outReader_.join();
  if (errReader_.joinable()) errReader_.join();
  // Set after the joins, so a status of 0 or more also means the output is complete. A game ended
  // by SIGKILL (9) gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

std::vector<std::string> GameProcess::errLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err_);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::map<std::string, nlohmann::json> GameProcess::lastWrites() const {
  std::map<std::string, nlohmann::json> last;
  std::istringstream in(out_);
  std::string line;
  while (std::getline(in, line)) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded() || !e.is_object() || e.value("event", "") != "store") continue;
    last[e["key"].get<std::string>()] = e;
  }
  return last;
}

fs::path shortShippedContent() {
  static const fs::path dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("ringshot-fault-content-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::copy(fs::path(RS_SOURCE_DIR) / "content", d, fs::copy_options::recursive);
    nlohmann::json build = nlohmann::json::parse(std::ifstream(d / "build.json"));
    auto& scenes = build["scenes"];
    if (scenes.size() > 6) scenes.erase(scenes.begin() + 6, scenes.end());
    std::ofstream(d / "build.json", std::ios::trunc) << build.dump(1);
    // Removed with the test program.
    static struct Remover {
      fs::path path;
      ~Remover() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
      }
    } remover{d};
    return d;
  }();
  return dir;
}

void writePlayScript(const fs::path& file) {
  std::ofstream s(file);
  // t goes from 0.25 to 59.75. At i = 24 both clicks follow the tap at 6, at 6.05 and 6.1, still
  // before the next tap at 6.25, so the times keep rising.
  for (int32_t i = 1; i < 240; ++i) {
    const double t = i * 0.25;
    s << t << " use\n";
    if (i % 6 == 0) s << t + 0.05 << " click EndScreen/RestartButton\n";
    if (i % 8 == 0) s << t + 0.1 << " click WinScreen/NextButton\n";
  }
}

}  // namespace rs::test
