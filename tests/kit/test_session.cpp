/*
 * Builds a game session whose trace feeds an in-memory log from the start, and steps it by seconds
 * at 60 frames each. Two helpers prepare the options for a content run and for a bare run without
 * services.
 */
#include "tests/kit/test_session.h"

#include <cmath>

namespace rs::test {

namespace {

game::SessionOptions listenedBy(game::SessionOptions options, TraceLog& log) {
  options.listener = log.listener();
  return options;
}

}  // namespace

// log_ is declared before session_, so it already exists when the listener that points to it is
// made.
TestSession::TestSession(game::SessionOptions options)
    : session_(std::make_unique<game::Session>(listenedBy(std::move(options), log_))) {}

TestSession::~TestSession() = default;

void TestSession::traceOff() {
  world().trace().unlisten(session_->listenerId());
  world().trace().open(nullptr);
}

void TestSession::seconds(double s) {
  // Rounds to the nearest frame: 0.01 s is 0.6 frames and runs 1, 0.005 s is 0.3 and runs none.
  frames(static_cast<int64_t>(std::lround(s * 60.0)));
}

bool TestSession::runUntil(const std::function<bool()>& done, double limit) {
  return session_->runUntil(done, static_cast<int64_t>(limit * 60.0));
}

game::SessionOptions contentRun(const std::string& contentDir) {
  game::SessionOptions options;
  options.contentDir = contentDir;
  return options;
}

game::SessionOptions bareRun(std::shared_ptr<const engine::SceneSource> scenes) {
  game::SessionOptions options;
  options.scenes = std::move(scenes);
  options.services = false;
  return options;
}

}  // namespace rs::test
