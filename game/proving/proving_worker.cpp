/*
 * Runs proveRequest on a background thread, so that whoever asks never waits for a proof. A
 * request goes into one queue under the lock and wakes the thread, which proves it with the lock
 * released and puts its answer in a second queue, to be polled for. One thread serves both queues
 * from the front, so answers come out in the order asked.
 */
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "game/proving/level_run.h"
#include "game/proving/prover.h"

namespace rs::game::proving {

// What the worker's thread and its owner share: the queues, under the lock.
// Everything else the thread makes (the content folder, the sessions) is its
// own and dies on it.
struct ProvingWorker::Shared {
  std::filesystem::path contentDir;
  ProofOptions options;
  mutable std::mutex lock;
  std::condition_variable wake;
  std::deque<ProvingRequest> asked;
  std::deque<ProvenLevel> answers;
  bool working = false;
  std::atomic<bool> stop{false};
  std::thread thread;

  void run();
};

void ProvingWorker::Shared::run() {
  // Opened here rather than in the constructor, so loading delays only this thread; one instance
  // then serves every request.
  std::optional<Levels> levels;
  try {
    levels.emplace(contentDir);
  } catch (const std::exception&) {
    // Without its content no request can be proven: each is answered as given up.
  }
  for (;;) {
    ProvingRequest request;
    {
      std::unique_lock<std::mutex> hold(lock);
      wake.wait(hold, [this] { return stop.load() || !asked.empty(); });
      if (stop.load()) return;
      request = std::move(asked.front());
      asked.pop_front();
      // Set in the same hold as the pop, so busy() cannot see the request in neither place.
      working = true;
    }
    ProvenLevel result;
    if (levels) {
      result = proveRequest(*levels, request, options,
                            [this] { return stop.load(std::memory_order_relaxed); });
    } else {
      result.found = false;
      result.seedsTried = request.maxSeeds;
    }
    std::lock_guard<std::mutex> hold(lock);
    // Cleared in the same hold that queues the answer: once busy() is false, take() can already
    // find it.
    working = false;
    if (stop.load()) return;
    answers.push_back(std::move(result));
  }
}

ProvingWorker::ProvingWorker(std::filesystem::path contentDir, ProofOptions options)
    : shared_(std::make_shared<Shared>()) {
  shared_->contentDir = std::move(contentDir);
  shared_->options = options;
  // Started last, since run() reads contentDir and options without the lock. The raw pointer stays
  // valid because the destructor joins before shared_ is released.
  shared_->thread = std::thread([s = shared_.get()] { s->run(); });
}

ProvingWorker::~ProvingWorker() {
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    // Set under the lock, so it cannot fall between the thread's check of stop and its sleep,
    // which would lose the wake and hang the join.
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  shared_->thread.join();
}

void ProvingWorker::ask(ProvingRequest request) {
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->asked.push_back(std::move(request));
  }
  shared_->wake.notify_all();
}

std::optional<ProvenLevel> ProvingWorker::take() {
  std::lock_guard<std::mutex> hold(shared_->lock);
  if (shared_->answers.empty()) return std::nullopt;
  ProvenLevel out = std::move(shared_->answers.front());
  shared_->answers.pop_front();
  return out;
}

bool ProvingWorker::busy() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->working || !shared_->asked.empty();
}

}  // namespace rs::game::proving
