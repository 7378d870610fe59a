/*
 * Each start() forks a copy that runs the function and writes its bytes into a pipe, while the
 * parent queues the pipe's read end with a result slot. reap() takes the oldest copy, reads its
 * pipe to the end, collects its exit status and fills the slot. finish() reaps the rest and hands
 * over the results, leaving the pool empty for reuse.
 */
#include "tools/solver/fork_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace rs::tools {

namespace {

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

ForkPool::~ForkPool() {
  finish();
}

bool ForkPool::start(const std::function<std::string()>& fn) {
  // A full pool waits for its oldest copy, even if a younger one is done, which keeps onResult in
  // order.
  if (static_cast<int32_t>(running_.size()) >= width_) {
    reap(running_.front());
    running_.pop_front();
  }
  int fds[2];
  if (::pipe(fds) != 0) return false;
  // Buffered output would otherwise be written once more by every copy.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    int status = 1;
    try {
      status = writeAll(fds[1], fn()) ? 0 : 1;
    } catch (...) {
      status = 1;
    }
    // No destructors, no atexit handlers, no flushing of the parent's buffers.
    ::_exit(status);
  }
  ::close(fds[1]);
  // With the parent's write end closed, the read in reap() ends when the copy exits.
  running_.push_back({pid, fds[0], results_.size()});
  results_.emplace_back();
  return true;
}

void ForkPool::reap(Child c) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    // Read before waiting: a copy blocked on a full pipe would never exit.
    const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(c.fd);
  int status = 0;
  while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Bytes from a copy that failed midway are dropped, and the slot stays nullopt.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) results_[c.slot] = std::move(bytes);
  if (onResult) onResult(c.slot, results_[c.slot]);
}

std::vector<std::optional<std::string>> ForkPool::finish() {
  while (!running_.empty()) {
    reap(running_.front());
    running_.pop_front();
  }
  auto out = std::move(results_);
  results_.clear();
  return out;
}

game::proving::BranchesFactory forkBranches() {
  return [](int32_t width) { return std::make_unique<ForkPool>(width); };
}

}  // namespace rs::tools
