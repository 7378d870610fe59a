#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rs::engine {

class World;

// One line of an input script: when it happens and what the player does.
struct ScriptEvent {
  int32_t line = 0;
  std::optional<int64_t> frame;  // "@N": in frame N (0 is the first frame)
  int64_t ticks = 0;             // otherwise: the first frame whose game time reaches it
  std::string verb;              // use, press, key, click, gui, type, submit, or a directive
  std::vector<std::string> args;
  std::string rest;  // the text after the verb's fixed arguments
};

// Lines for services outside the engine ("ad watched"): each keyword has a
// checker that returns an error text, empty when the line is good.
using DirectiveCheck = std::function<std::string(const std::vector<std::string>& args)>;
using DirectiveRun = std::function<void(const std::vector<std::string>& args)>;

struct Directive {
  DirectiveCheck check;
  DirectiveRun run;
};

// The setting that caps the size of an input script file, in bytes.
inline constexpr const char* kScriptMaxBytesSetting = "input.scriptMaxBytes";
inline constexpr int64_t kDefaultScriptMaxBytes = 8 * 1024 * 1024;

class InputScript {
 public:
  // Parses the script; a bad line throws std::runtime_error naming its number, with at most a
  // short excerpt of what it holds, escaped.
  static InputScript parse(const std::string& text, const std::string& source,
                           const std::map<std::string, Directive>& directives);
  // Reads the file as a stream, line by line; one larger than `maxBytes` is refused.
  static InputScript load(const std::filesystem::path& file,
                          const std::map<std::string, Directive>& directives,
                          int64_t maxBytes = kDefaultScriptMaxBytes);

  // Delivers every event that is due in the world's current frame.
  void feed(World& world);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<ScriptEvent>& events() const { return events_; }
  // The game time by which every timed event has happened.
  double lastEventSeconds() const;

 private:
  class Parser;
  void deliver(World& world, const ScriptEvent& e);
  std::vector<ScriptEvent> events_;
  std::map<std::string, Directive> directives_;
  std::string source_;
  size_t next_ = 0;        // events delivered
  size_t framed_ = 0;      // the frame-numbered events lead the list; the timed ones follow
  size_t nextFramed_ = 0;  // the first frame-numbered event not delivered
  size_t nextTimed_ = 0;   // the first timed event not delivered
};

}  // namespace rs::engine
