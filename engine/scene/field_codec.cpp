/*
 * Holds the parts of the field codecs that need no template: numbers, colours, references and
 * actions. Values are checked and converted at once, while references are checked for form first
 * and then queued on the LoadContext, because the object they name may not be built yet.
 * ActionSpec does the same in two steps, read() for what the JSON and the registry can tell and
 * applyTo() for one particular field. The code counts on LoadContext::fail not returning.
 */
#include "engine/scene/field_codec.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace rs::engine {

float readFloat(const Json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.fail("expected a number, got " + v.dump());
  const double d = v.get<double>();
  // Compared as a double before the cast, since converting a value outside the range of float is
  // undefined. 1e38 passes; 1e39 is above the limit of about 3.4e38 and fails.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    ctx.fail("value " + v.dump() + " is too large for a number of the game");
  }
  return static_cast<float>(d);
}

// The match is case-sensitive: "seconds", "fadeSeconds" and "timeout" count as times, "lifetime"
// does not.
bool namesATime(const std::string& field) {
  const auto endsWith = [&](std::string_view tail) {
    return field.size() >= tail.size() &&
           field.compare(field.size() - tail.size(), tail.size(), tail) == 0;
  };
  return field == "seconds" || endsWith("Seconds") || field.rfind("time", 0) == 0;
}

Color parseColor(const Json& v, LoadContext& ctx) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto channel = [&](size_t at) {
        // Reads two hex digits at a time: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and
        // 0, with alpha 1 because the short form has none.
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
      };
      return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    bool numbers = true;
    for (const auto& e : v) numbers = numbers && e.is_number();
    if (numbers) {
      // List entries are taken as they stand, on the scale where 1 is full strength; they are not
      // divided by 255 as the hex digits are.
      return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
              v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
  }
  ctx.fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + v.dump());
}

// A null componentClass means that the caller wants an object only, and a "component" key is then
// refused as unexpected.
std::string referencePath(const Json& v, LoadContext& ctx, std::string* componentClass) {
  if (!v.is_object() || !v.contains("object") || !v["object"].is_string()) {
    ctx.fail("expected a reference {\"object\": path}, got " + v.dump());
  }
  for (const auto& [key, value] : v.items()) {
    if (key == "object") continue;
    if (key == "component" && componentClass && value.is_string()) {
      *componentClass = value.get<std::string>();
      if (!ctx.classes().find(*componentClass)) {
        ctx.fail("unknown component class \"" + *componentClass + "\" in reference");
      }
      continue;
    }
    ctx.fail("unexpected key \"" + key + "\" in reference " + v.dump());
  }
  return v["object"].get<std::string>();
}

// Returns the first component whose class name is exactly this one, or null. A component of a
// derived class with a name of its own is not found under the name of its base.
std::shared_ptr<Component> findComponentByClass(GameObject& o, const std::string& className) {
  for (const auto& c : o.components()) {
    if (c->className() == className) return c;
  }
  return nullptr;
}

void deferObjectRef(Ref<GameObject>& out, std::string path, std::string where, LoadContext& ctx) {
  // The closure keeps the address of out, so the field must stay where it is until the context has
  // run it.
  ctx.deferAt(std::move(where), [&out, path = std::move(path)](const LoadContext::Resolve& resolve,
                                                               const std::string& at) {
    GameObject* o = resolve(path);
    if (!o) throw LoadError(at + ": no object at \"" + path + "\"");
    out = o->shared_from_this();
  });
}

ActionSpec ActionSpec::read(const Json& v, LoadContext& ctx) {
  if (!v.is_object() || !v.contains("target") || !v.contains("call") || !v["call"].is_string()) {
    ctx.fail("expected {\"target\": reference, \"call\": operation, \"arg\": text}, got " +
             v.dump());
  }
  for (const auto& [key, value] : v.items()) {
    if (key != "target" && key != "call" && key != "arg") {
      ctx.fail("unexpected key \"" + key + "\" in action " + v.dump());
    }
  }
  ActionSpec spec;
  spec.path = referencePath(v["target"], ctx, &spec.cls);
  if (spec.cls.empty()) {
    ctx.fail("an action's target names its component: {\"object\", \"component\"}");
  }
  const std::string call = v["call"].get<std::string>();
  const ClassInfo& info = ctx.classes().require(spec.cls);
  const OperationBinding* op = info.operation(call);
  if (!op) ctx.fail(spec.cls + " has no operation \"" + call + "\"");
  const bool hasArg = v.contains("arg");
  if (hasArg && !v["arg"].is_string()) ctx.fail("an action's \"arg\" is a text");
  if (!op->takesText && hasArg) ctx.fail(spec.cls + "." + call + " takes no argument");
  // True only when the operation takes a text and the JSON fixes none. For SetText, "arg": "Go"
  // gives false and the argument "Go"; without "arg" it is true and the argument is empty.
  spec.passesText = op->takesText && !hasArg;
  spec.operation = op;
  spec.argument = hasArg ? v["arg"].get<std::string>() : std::string();
  spec.where = ctx.where();
  return spec;
}

// Changes nothing in the spec and copies the path and class into the closure, so one spec can be
// applied to the fields of several builds. The target is set only when the deferred step runs.
void ActionSpec::applyTo(Action& out, LoadContext& ctx) const {
  out.passesText = passesText;
  out.operation = operation;
  out.argument = argument;
  ctx.deferAt(where, [&out, path = path, cls = cls](const LoadContext::Resolve& resolve,
                                                    const std::string& at) {
    GameObject* o = resolve(path);
    if (!o) throw LoadError(at + ": no object at \"" + path + "\"");
    auto c = findComponentByClass(*o, cls);
    if (!c) throw LoadError(at + ": object \"" + path + "\" has no " + cls);
    out.target = c;
  });
}

}  // namespace rs::engine
