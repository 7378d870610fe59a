#pragma once

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace rs::engine {

// What a suspended routine waits for. Game seconds follow the simulated clock;
// real seconds follow the wall clock (the simulated one when headless).
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  double until = 0.0;
};

// A routine that waits across frames, written as a C++20 coroutine and resumed
// by the frame loop. It is owned by the component that started it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// Awaitables. The frame loop fills in the deadline from its clocks, so the
// awaitable only records what it waits for.
struct WaitAwaiter {
  RoutineWait::Kind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {kind, seconds}; }
  void await_resume() const noexcept {}
};

// A wait is at most a century, and a NaN one lasts to the next frame: a computed wait must
// never leave a routine stuck past any deadline or make one that overflows.
inline double waitableSeconds(double seconds) {
  constexpr double kCentury = 100.0 * 365.25 * 24.0 * 3600.0;
  return std::isnan(seconds) ? 0.0 : std::min(seconds, kCentury);
}
inline WaitAwaiter waitSeconds(double seconds) {
  return {RoutineWait::Kind::GameSeconds, waitableSeconds(seconds)};
}
inline WaitAwaiter waitRealSeconds(double seconds) {
  return {RoutineWait::Kind::RealSeconds, waitableSeconds(seconds)};
}
inline WaitAwaiter nextFrame() {
  return {RoutineWait::Kind::NextFrame, 0.0};
}

}  // namespace rs::engine
