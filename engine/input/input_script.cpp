#include "engine/input/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/core/gui.h"
#include "engine/media/text.h"
#include "engine/time/clock.h"

namespace rs::engine {

namespace {

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The text after the first n words of a line, as typed.
std::string after(const std::string& s, size_t n) {
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) {
    pos = s.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = s.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = s.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? std::string() : s.substr(pos);
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && out >= 0.0 && out < 1e7;
}

GameObject* findNamed(World& world, const std::string& name) {
  for (const auto& o : world.objects()) {
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    if (o->name == name || o->path() == name) return o.get();
  }
  return nullptr;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& source,
                               const std::map<std::string, Directive>& directives) {
  InputScript script;
  script.source_ = source;
  script.directives_ = directives;
  std::istringstream in(text);
  std::string raw;
  int32_t lineNo = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(source + ":" + std::to_string(lineNo) + ": " + what);
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // The blanks before a comment or a CR are no part of a name or a typed text.
    line.erase(line.find_last_not_of(" \t\r") + 1);
    const auto w = words(line);
    if (w.empty()) continue;
    if (w.size() < 2) fail("expected \"<time> <action>\", got \"" + raw + "\"");
    ScriptEvent e;
    e.line = lineNo;
    if (w[0][0] == '@') {
      double f = 0.0;
      if (!parseNumber(w[0].substr(1), f) || f != static_cast<double>(static_cast<int64_t>(f))) {
        fail("\"" + w[0] + "\" is not a frame number (@N)");
      }
      e.frame = static_cast<int64_t>(f);
    } else {
      double seconds = 0.0;
      if (!parseNumber(w[0], seconds)) fail("\"" + w[0] + "\" is not a time in seconds");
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
        if (!parseNumber(a, v)) fail("\"" + a + "\" is not a number");
      }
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
    } else if (auto d = directives.find(e.verb); d != directives.end()) {
      const std::string error = d->second.check ? d->second.check(e.args) : std::string();
      if (!error.empty()) fail(error);
    } else {
      fail("unknown action \"" + e.verb + "\"");
    }
    script.events_.push_back(std::move(e));
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) {
                     const bool af = a.frame.has_value();
                     const bool bf = b.frame.has_value();
                     if (af != bf) return af;  // frame-numbered events are checked first
                     return af ? *a.frame < *b.frame : a.ticks < b.ticks;
                   });
  return script;
}

InputScript InputScript::load(const std::filesystem::path& file,
                              const std::map<std::string, Directive>& directives) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), directives);
}

double InputScript::lastEventSeconds() const {
  double last = 0.0;
  for (const auto& e : events_) {
    last = std::max(last,
                    e.frame ? static_cast<double>(*e.frame + 1) / 60.0 : ticksToSeconds(e.ticks));
  }
  return last;
}

void InputScript::feed(World& world) {
  const int64_t frame = world.frameCount();
  const int64_t ticks = world.clock().ticks;
  for (auto& e : events_) {
    if (e.line < 0) continue;  // delivered
    const bool due = e.frame ? *e.frame <= frame : e.ticks <= ticks;
    if (!due) continue;
    deliver(world, e);
    e.line = -e.line;
    ++next_;
  }
}

void InputScript::deliver(World& world, const ScriptEvent& e) {
  InputState& in = world.input();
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
