/*
 * Maps each C++ field type to the way its value is read from JSON, chosen at compile time by
 * specializing FieldCodec. Codecs for compound types call those of their parts, and a type without
 * a codec does not compile as a field. Plain values are stored at once, whereas references and
 * action targets are queued on the LoadContext and filled in after the tree exists. A wrong value
 * ends in ctx.fail, and ctx.field has to hold the field's name during a read, because the float
 * codec decides by it.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/media/action.h"
#include "engine/media/audio_clip.h"
#include "engine/scene/load_context.h"
#include "engine/scene/registry.h"
#include "engine/time/clock.h"

namespace rs::engine {

// How a field of each type is read from a scene file.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<int32_t> {
  static void read(int32_t& out, const Json& v, LoadContext& ctx) {
    // Tests how the number is written, not its value: 3.0 is refused although it is whole.
    if (!v.is_number_integer()) ctx.fail("expected a whole number, got " + v.dump());
    // Taken as 64 bits first, so that 3000000000 arrives intact and is refused instead of being
    // cut down to 32 bits.
    const auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
      ctx.fail("value " + v.dump() + " does not fit in 32 bits");
    }
    out = static_cast<int32_t>(n);
  }
};

// A number that a float holds: one beyond its range would become infinite.
float readFloat(const Json& v, LoadContext& ctx);

// Float fields that hold a span of time are named for it: "seconds", "...Seconds", "time",
// "time...". Their values must lie within what the clock counts (see isTimeInRange).
bool namesATime(const std::string& field);

template <>
struct FieldCodec<float> {
  static void read(float& out, const Json& v, LoadContext& ctx) {
    out = readFloat(v, ctx);
    // The name in ctx.field decides whether the limit applies, so renaming a float field can add
    // or remove this check.
    if (namesATime(ctx.field) && !isTimeInRange(out)) {
      ctx.fail("expected seconds from -1e7 to 1e7, got " + v.dump());
    }
  }
};

template <>
struct FieldCodec<bool> {
  static void read(bool& out, const Json& v, LoadContext& ctx) {
    if (!v.is_boolean()) ctx.fail("expected true or false, got " + v.dump());
    out = v.get<bool>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& out, const Json& v, LoadContext& ctx) {
    if (!v.is_string()) ctx.fail("expected a text, got " + v.dump());
    out = v.get<std::string>();
  }
};

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& out, const Json& v, LoadContext& ctx) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      ctx.fail("expected [x, y], got " + v.dump());
    }
    out = {readFloat(v[0], ctx), readFloat(v[1], ctx)};
  }
};

template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& out, const Json& v, LoadContext& ctx) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
      ctx.fail("expected [x, y, z], got " + v.dump());
    for (const auto& e : v) {
      if (!e.is_number()) ctx.fail("expected [x, y, z], got " + v.dump());
    }
    // A list of two leaves z at 0: [2, 5] becomes (2, 5, 0).
    out = {readFloat(v[0], ctx), readFloat(v[1], ctx), v.size() == 3 ? readFloat(v[2], ctx) : 0.0f};
  }
};

Color parseColor(const Json& v, LoadContext& ctx);

template <>
struct FieldCodec<Color> {
  static void read(Color& out, const Json& v, LoadContext& ctx) { out = parseColor(v, ctx); }
};

template <>
struct FieldCodec<AudioClip> {
  static void read(AudioClip& out, const Json& v, LoadContext& ctx) {
    // With "sound" known to be present, a size of 1 rules out extra keys.
    if (!v.is_object() || !v.contains("sound") || !v["sound"].is_string() || v.size() != 1) {
      ctx.fail("expected {\"sound\": name}, got " + v.dump());
    }
    out.name = v["sound"].get<std::string>();
    // The path is looked up while loading, so a missing sound file stops the load and not the
    // first attempt to play it.
    out.path = ctx.soundPath(out.name).string();
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(TemplateRef& out, const Json& v, LoadContext& ctx) {
    if (!v.is_object() || !v.contains("template") || !v["template"].is_string() || v.size() != 1) {
      ctx.fail("expected {\"template\": name}, got " + v.dump());
    }
    out = ctx.loadTemplate(v["template"].get<std::string>());
  }
};

// {"object": path} or {"object": path, "component": class}
std::string referencePath(const Json& v, LoadContext& ctx, std::string* componentClass);

// Resolves a reference once the tree is built; `where` names its place in
// the file, for the message when the path leads nowhere.
void deferObjectRef(Ref<GameObject>& out, std::string path, std::string where, LoadContext& ctx);

std::shared_ptr<Component> findComponentByClass(GameObject& o, const std::string& className);

// Queues the search for a component of type T. With a class name, the first component of exactly
// that name must also be a T; without one, the object is asked for a component by type.
template <class T>
void deferComponentRef(Ref<T>& out, std::string path, std::string cls, std::string where,
                       LoadContext& ctx) {
  ctx.deferAt(std::move(where), [&out, path = std::move(path), cls = std::move(cls)](
                                    const LoadContext::Resolve& resolve, const std::string& at) {
    GameObject* o = resolve(path);
    if (!o) throw LoadError(at + ": no object at \"" + path + "\"");
    std::shared_ptr<T> found;
    if (!cls.empty()) {
      // The cast passes a null through and gives null for a component of another type, so both
      // cases end in the same error below.
      found = std::dynamic_pointer_cast<T>(findComponentByClass(*o, cls));
    } else {
      found = o->getComponentShared<T>();
    }
    if (!found) {
      throw LoadError(at + ": object \"" + path + "\" has no " +
                      (cls.empty() ? std::string(T::kClassName) : cls) + " of the field's type");
    }
    out = found;
  });
}

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& out, const Json& v, LoadContext& ctx) {
    // A null leaves the reference as it was and queues nothing.
    if (v.is_null()) return;
    std::string path = referencePath(v, ctx, nullptr);
    deferObjectRef(out, std::move(path), ctx.where(), ctx);
  }
};

// Limited to types derived from Component, which have the kClassName and component lookup that
// deferComponentRef needs.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& out, const Json& v, LoadContext& ctx) {
    if (v.is_null()) return;
    std::string cls;
    std::string path = referencePath(v, ctx, &cls);
    deferComponentRef(out, std::move(path), std::move(cls), ctx.where(), ctx);
  }
};

// An action as read from its JSON, before its target is found: what a build
// sets on the field, the same for every build of the scene.
struct ActionSpec {
  // Not owned: what it points to must outlive the spec and the actions it is applied to.
  const OperationBinding* operation = nullptr;
  std::string argument;
  bool passesText = false;
  std::string path;
  std::string cls;
  // Recorded when the JSON is read, so that an error raised while a target is being found, even on
  // a later use of the spec, still names the place in the file.
  std::string where;
  static ActionSpec read(const Json& v, LoadContext& ctx);
  void applyTo(Action& out, LoadContext& ctx) const;
};

template <>
struct FieldCodec<Action> {
  static void read(Action& out, const Json& v, LoadContext& ctx) {
    ActionSpec::read(v, ctx).applyTo(out, ctx);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& out, const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected a list, got " + v.dump());
    // Emptied first so that each element starts from its default; resizing alone would keep old
    // values in members that the JSON leaves out.
    out.clear();
    // The list gets its full size before an element is read, because deferred references keep the
    // address of their element and growing the list would move it.
    out.resize(v.size());
    const std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      // Lists inside lists add up: in a field named "clips" the first entry is "clips[0]", and the
      // second entry of a list within it is "clips[0][1]". The plain name is put back after the
      // loop for whoever reads next.
      ctx.field = field + "[" + std::to_string(i) + "]";
      FieldCodec<T>::read(out[i], v[i], ctx);
    }
    ctx.field = field;
  }
};

}  // namespace rs::engine
