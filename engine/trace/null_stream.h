#pragma once

#include <ostream>
#include <streambuf>

namespace rs::engine {

// Swallows what it is given. A trace opened on it still formats every line,
// which is what a benchmark of tracing or a fuzzed run wants to pay for.
class NullStream final : public std::ostream {
 public:
  NullStream() : std::ostream(&sink_) {}

 private:
  class Sink final : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  Sink sink_;
};

}  // namespace rs::engine
