#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/field_codec.h"

namespace rs::engine {

// A field's value read once, with every check the first build makes, into
// what sets it: a later build of the same scene runs that instead of reading
// the JSON again. Each reference keeps its path and the place it was read
// at, and resolves again within the new tree. Types not listed here (fields
// read by hand, game types with codecs of their own) are read again.
template <class T>
using FieldSetter = std::function<void(T&, LoadContext&)>;

template <class T, class = void>
struct FieldReplay {
  static constexpr bool kKnown = false;
};

// Values read whole from their JSON, with nothing in them to resolve or look
// up: decoded once and copied.
template <class T>
struct CopiedOnRebuild : std::false_type {};
template <>
struct CopiedOnRebuild<int32_t> : std::true_type {};
template <>
struct CopiedOnRebuild<float> : std::true_type {};
template <>
struct CopiedOnRebuild<bool> : std::true_type {};
template <>
struct CopiedOnRebuild<std::string> : std::true_type {};
template <>
struct CopiedOnRebuild<Vec2> : std::true_type {};
template <>
struct CopiedOnRebuild<Vec3> : std::true_type {};
template <>
struct CopiedOnRebuild<Color> : std::true_type {};
template <>
struct CopiedOnRebuild<AudioClip> : std::true_type {};
template <class T>
struct CopiedOnRebuild<std::vector<T>> : CopiedOnRebuild<T> {};

template <class T>
struct FieldReplay<T, std::enable_if_t<CopiedOnRebuild<T>::value>> {
  static constexpr bool kKnown = true;
  static FieldSetter<T> decode(const Json& v, LoadContext& ctx) {
    T value{};
    FieldCodec<T>::read(value, v, ctx);
    return [value = std::move(value)](T& out, LoadContext&) { out = value; };
  }
};

// A template is named; the content hands out the same one to every build.
template <>
struct FieldReplay<TemplateRef> {
  static constexpr bool kKnown = true;
  static FieldSetter<TemplateRef> decode(const Json& v, LoadContext& ctx) {
    if (!v.is_object() || !v.contains("template") || !v["template"].is_string() || v.size() != 1) {
      ctx.fail("expected {\"template\": name}, got " + v.dump());
    }
    return [name = v["template"].get<std::string>()](TemplateRef& out, LoadContext& at) {
      out = at.loadTemplate(name);
    };
  }
};

template <>
struct FieldReplay<Ref<GameObject>> {
  static constexpr bool kKnown = true;
  static FieldSetter<Ref<GameObject>> decode(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return [](Ref<GameObject>&, LoadContext&) {};
    std::string path = referencePath(v, ctx, nullptr);
    return [path = std::move(path), where = ctx.where()](Ref<GameObject>& out, LoadContext& at) {
      deferObjectRef(out, path, where, at);
    };
  }
};

template <class T>
struct FieldReplay<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool kKnown = true;
  static FieldSetter<Ref<T>> decode(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return [](Ref<T>&, LoadContext&) {};
    std::string cls;
    std::string path = referencePath(v, ctx, &cls);
    return [path = std::move(path), cls = std::move(cls), where = ctx.where()](
               Ref<T>& out, LoadContext& at) { deferComponentRef(out, path, cls, where, at); };
  }
};

template <>
struct FieldReplay<Action> {
  static constexpr bool kKnown = true;
  static FieldSetter<Action> decode(const Json& v, LoadContext& ctx) {
    return
        [spec = ActionSpec::read(v, ctx)](Action& out, LoadContext& at) { spec.applyTo(out, at); };
  }
};

// A list of values that are not copied whole: each element set in turn.
template <class T>
struct FieldReplay<std::vector<T>,
                   std::enable_if_t<!CopiedOnRebuild<T>::value && FieldReplay<T>::kKnown>> {
  static constexpr bool kKnown = true;
  static FieldSetter<std::vector<T>> decode(const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected a list, got " + v.dump());
    std::vector<FieldSetter<T>> each;
    each.reserve(v.size());
    const std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      each.push_back(FieldReplay<T>::decode(v[i], ctx));
    }
    ctx.field = field;
    return [each = std::move(each)](std::vector<T>& out, LoadContext& at) {
      out.clear();
      out.resize(each.size());
      for (size_t i = 0; i < each.size(); ++i) each[i](out[i], at);
    };
  }
};

}  // namespace rs::engine
