/*
 * Reads a text script of player actions into a list of events and plays them back into a world's
 * input. Both parse and load pass lines one by one to the Parser, which checks each and appends an
 * event; its finish then sorts the list and sets the cursors, so it must run before feed. Each
 * call of feed hands the events now due to deliver, which relies on the checks made while parsing.
 * A bad line throws while reading, whereas a missing button or field during play is only logged.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/gui.h"
#include "engine/core/world.h"
#include "engine/media/text.h"
#include "engine/time/clock.h"

namespace rs::engine {

namespace {

constexpr size_t kExcerptChars = 60;

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < s.size()) {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    const size_t start = pos;
    while (pos < s.size() && !std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos > start) out.emplace_back(s.substr(start, pos - start));
  }
  return out;
}

// The text after the first n words of a line, as typed.
std::string after(std::string_view s, size_t n) {
  size_t pos = 0;
  const auto skipBlanks = [&] {
    while (pos < s.size() && blank(s[pos])) ++pos;
  };
  // Each round skips one word, so for "2 type name A  B" and n = 3 the result is "A  B" with its
  // inner blanks kept; a line of no more than n words gives an empty text.
  for (size_t i = 0; i < n; ++i) {
    skipBlanks();
    if (pos == s.size()) return {};
    while (pos < s.size() && !blank(s[pos])) ++pos;
    if (pos == s.size()) return {};
  }
  skipBlanks();
  return std::string(s.substr(pos));
}

// Takes the whole word or nothing: "1.5x" uses three of four characters and is refused. Negative
// values, infinity and NaN fail the range test. On a refusal out may already hold a value, so
// callers must look at the result first.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && out >= 0.0 && out < kLongestSeconds;
}

// Goes through the objects in the world's order and returns the first match by name or path.
// Inactive and destroyed ones are passed over, so they can't hide an active object of the same
// name.
GameObject* findNamed(World& world, const std::string& name) {
  for (const auto& o : world.objects()) {
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    if (o->name == name || o->path() == name) return o.get();
  }
  return nullptr;
}

// What a message quotes of a script: its first characters, with every byte that is not plain
// text written as an escape, so that a line of any length or content gives one short line.
std::string scriptExcerpt(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  size_t shown = 0;
  for (const char ch : text) {
    // Tested before adding, so a text of exactly 60 bytes gets no dots and one of 61 does.
    if (shown == kExcerptChars) return out + "...";
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
    ++shown;
  }
  return out;
}

}  // namespace

// Reads a script a line at a time, so that a file need never be held whole.
class InputScript::Parser {
 public:
  // Only references are kept, so both must outlive the parser, and the script's source_ must be
  // set before the first line for errors to name it.
  Parser(InputScript& script, const std::map<std::string, Directive>& directives)
      : script_(script), directives_(directives) {}

  void line(std::string_view raw);
  void finish();

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(script_.source_ + ":" + std::to_string(lineNo_) + ": " + what);
  }
  static std::string q(std::string_view text) { return "\"" + scriptExcerpt(text) + "\""; }

  InputScript& script_;
  const std::map<std::string, Directive>& directives_;
  int32_t lineNo_ = 0;
};

// Gives one event or none for a line; blank lines count towards the number errors show but add
// nothing. The cut at '#' comes first, so neither a name nor a typed text can hold that character.
void InputScript::Parser::line(std::string_view raw) {
  ++lineNo_;
  std::string_view line = raw;
  if (const size_t hash = line.find('#'); hash != std::string_view::npos)
    line = line.substr(0, hash);
  // The blanks before a comment or a CR are no part of a name or a typed text.
  while (!line.empty() && (blank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  const auto w = words(line);
  if (w.empty()) return;
  if (w.size() < 2) fail("expected \"<time> <action>\", got " + q(raw));
  ScriptEvent e;
  e.line = lineNo_;
  if (w[0][0] == '@') {
    double f = 0.0;
    // "@12.5" casts to 12, which differs from 12.5, and is refused; a lone "@" leaves an empty
    // text that parseNumber refuses.
    if (!parseNumber(w[0].substr(1), f) || f != static_cast<double>(static_cast<int64_t>(f))) {
      fail(q(w[0]) + " is not a frame number (@N)");
    }
    e.frame = static_cast<int64_t>(f);
  } else {
    double seconds = 0.0;
    if (!parseNumber(w[0], seconds)) fail(q(w[0]) + " is not a time in seconds");
    e.ticks = secondsToTicks(seconds);
  }
  e.verb = w[1];
  e.args.assign(w.begin() + 2, w.end());
  const size_t n = e.args.size();
  if (e.verb == "use") {
    if (n != 0) fail("\"use\" takes nothing more");
  } else if (e.verb == "press") {
    // press [button] [x y]
    if (n != 0 && n != 1 && n != 3) fail("\"press\" takes [button] [x y]");
    for (const auto& a : e.args) {
      double v = 0.0;
      if (!parseNumber(a, v)) fail(q(a) + " is not a number");
    }
    // Compared as text, so "01" or "1.0" is refused too and deliver can use the result of
    // std::stoi as an index.
    if (n >= 1 && e.args[0] != "0" && e.args[0] != "1" && e.args[0] != "2") {
      fail("pointer button is 0, 1 or 2");
    }
  } else if (e.verb == "key") {
    if (n != 2 || (e.args[0] != "down" && e.args[0] != "up"))
      fail("expected \"key down|up <name>\"");
  } else if (e.verb == "click") {
    e.rest = after(line, 2);
    if (e.rest.empty()) fail("\"click\" names a button object");
  } else if (e.verb == "gui") {
    e.rest = after(line, 2);
    if (e.rest.empty()) fail("\"gui\" gives a button caption");
  } else if (e.verb == "type") {
    if (n < 2) fail("expected \"type <field> <text>\"");
    e.rest = after(line, 3);
  } else if (e.verb == "submit") {
    if (n != 1) fail("expected \"submit <field>\"");
  } else if (auto d = directives_.find(e.verb); d != directives_.end()) {
    // Reached only when no built-in verb matched, so a directive can't replace one. Without a
    // checker its arguments are taken as they are.
    const std::string error = d->second.check ? d->second.check(e.args) : std::string();
    if (!error.empty()) fail(error);
  } else {
    fail("unknown action " + q(e.verb));
  }
  script_.events_.push_back(std::move(e));
}

// Puts the events in delivery order; the sort is stable, so events for the same frame or tick keep
// their script order. Lines "2 use", "@5 use", "1 use" become @5, 1, 2, giving framed_ = 1,
// nextFramed_ = 0 and nextTimed_ = 1.
void InputScript::Parser::finish() {
  std::stable_sort(script_.events_.begin(), script_.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) {
                     const bool af = a.frame.has_value();
                     const bool bf = b.frame.has_value();
                     if (af != bf) return af;  // frame-numbered events are checked first
                     return af ? *a.frame < *b.frame : a.ticks < b.ticks;
                   });
  const auto timed = std::find_if(script_.events_.begin(), script_.events_.end(),
                                  [](const ScriptEvent& e) { return !e.frame.has_value(); });
  script_.framed_ = static_cast<size_t>(timed - script_.events_.begin());
  script_.nextFramed_ = 0;
  script_.nextTimed_ = script_.framed_;
}

InputScript InputScript::parse(const std::string& text, const std::string& source,
                               const std::map<std::string, Directive>& directives) {
  InputScript script;
  script.source_ = source;
  script.directives_ = directives;
  Parser parser(script, directives);
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    parser.line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  parser.finish();
  return script;
}

InputScript InputScript::load(const std::filesystem::path& file,
                              const std::map<std::string, Directive>& directives,
                              int64_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  InputScript script;
  script.source_ = file.string();
  script.directives_ = directives;
  Parser parser(script, directives);
  std::string pending;
  std::vector<char> block(64 * 1024);
  int64_t total = 0;
  // A short last block makes read fail though it holds data, so gcount keeps the loop going for
  // it; the next read yields nothing and ends it.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const auto got = static_cast<size_t>(in.gcount());
    total += static_cast<int64_t>(got);
    if (total > maxBytes) {
      throw std::runtime_error(file.string() + ": the input script is larger than " +
                               std::to_string(maxBytes) + " bytes (setting \"" +
                               kScriptMaxBytesSetting + "\")");
    }
    std::string_view chunk(block.data(), got);
    for (size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
      // pending holds the start of a line that the block cut off: "2 cl" at one block's end and
      // "ick Play" at the next one's start are parsed as "2 click Play". A line wholly inside a
      // block is parsed without a copy.
      if (pending.empty()) {
        parser.line(chunk.substr(0, end));
      } else {
        pending.append(chunk.substr(0, end));
        parser.line(pending);
        pending.clear();
      }
      chunk.remove_prefix(end + 1);
    }
    pending.append(chunk);
  }
  if (in.bad()) throw std::runtime_error(file.string() + ": cannot be read");
  if (!pending.empty()) parser.line(pending);
  parser.finish();
  return script;
}

double InputScript::lastEventSeconds() const {
  double last = 0.0;
  for (const auto& e : events_) {
    // A frame counts as 1/60 s and is taken at its end, so frame 59 gives 60 / 60 = 1 second.
    last = std::max(last,
                    e.frame ? static_cast<double>(*e.frame + 1) / 60.0 : ticksToSeconds(e.ticks));
  }
  return last;
}

void InputScript::feed(World& world) {
  // The events are sorted, frame-numbered ones first, so what has not come yet is always the tail
  // of each group: a frame reads only what it delivers, and a long run costs what it plays.
  const int64_t frame = world.frameCount();
  const int64_t ticks = world.clock().ticks;
  const size_t timedStart = framed_;
  // The test is <=, so events for frames that passed without a feed still come, late. The cursor
  // moves after deliver, so an event that throws stays next.
  for (; nextFramed_ < timedStart && *events_[nextFramed_].frame <= frame; ++nextFramed_) {
    deliver(world, events_[nextFramed_]);
    ++next_;
  }
  for (; nextTimed_ < events_.size() && events_[nextTimed_].ticks <= ticks; ++nextTimed_) {
    deliver(world, events_[nextTimed_]);
    ++next_;
  }
}

// Uses the arguments without checking them again, since line has refused wrong counts and values.
// Objects are looked up now and not while parsing, so an event may name one that is created during
// play.
void InputScript::deliver(World& world, const ScriptEvent& e) {
  InputState& in = world.input();
  if (world.trace().enabled("input"))
    world.trace().event("input", {{"action", e.verb}, {"args", e.args}});
  if (e.verb == "use") {
    in.usePressed = true;
  } else if (e.verb == "press") {
    const int button = e.args.empty() ? 0 : std::stoi(e.args[0]);
    in.pointerPressed[button] = true;
    if (e.args.size() == 3) {
      in.pointer = {std::stof(e.args[1]), std::stof(e.args[2])};
      if (button == 0) world.gui().pressAt(in.pointer.x, in.pointer.y);
    }
  } else if (e.verb == "key") {
    if (e.args[0] == "down") {
      in.keysHeld.insert(e.args[1]);
    } else {
      in.keysHeld.erase(e.args[1]);
    }
  } else if (e.verb == "click") {
    GameObject* o = findNamed(world, e.rest);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) {
      world.log(source_ + ":" + std::to_string(e.line) + ": no active button \"" + e.rest +
                "\" to click");
      return;
    }
    b->click();
  } else if (e.verb == "gui") {
    world.gui().pressCaption(e.rest);
  } else if (e.verb == "type" || e.verb == "submit") {
    GameObject* o = findNamed(world, e.args[0]);
    InputField* f = o ? o->getComponent<InputField>() : nullptr;
    if (!f) {
      world.log(source_ + ":" + std::to_string(e.line) + ": no active text field \"" + e.args[0] +
                "\"");
      return;
    }
    if (e.verb == "type") {
      f->type(e.rest);
    } else {
      f->submit();
    }
  } else if (auto d = directives_.find(e.verb); d != directives_.end()) {
    if (d->second.run) d->second.run(e.args);
  }
}

}  // namespace rs::engine
