/*
 * Turns field values into text through a family of FieldText specializations picked at compile
 * time by the field's type. Simple values append straight to the output string, while lists call
 * back into the element type's writer. References and actions go through the ObjectNamer that is
 * passed down unchanged, and components share writeComponentPlace. Writers append and don't clear,
 * so one string can gather many fields.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/prototype.h"
#include "engine/core/ref.h"
#include "engine/media/action.h"
#include "engine/media/audio_clip.h"
#include "engine/scene/registry.h"

namespace rs::engine {

// What a field holds, written out as text, so that two builds of one scene
// can be compared field by field. Numbers are written exactly (hexadecimal
// floats); a reference is written by the place of its target, which the
// caller names (for instance by its index among the objects of the build).
template <class T, class = void>
struct FieldText {
  // The fallback for unlisted types has no write, so callers test kKnown before using it. The list
  // specialization does the same, which makes a vector of an unlisted type unknown too.
  static constexpr bool kKnown = false;
};

// Hexadecimal keeps the bits that rounding to decimal could hide: 0.5 is written as 0x1p-1 with
// common C libraries, and -0.0 differs from 0.0. Widening a float to double loses nothing, and the
// longest result fits the 32 bytes.
inline void writeExact(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  out += buf;
}

template <>
struct FieldText<int32_t> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, int32_t v, const ObjectNamer&) { out += std::to_string(v); }
};

template <>
struct FieldText<float> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, float v, const ObjectNamer&) { writeExact(out, v); }
};

template <>
struct FieldText<bool> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, bool v, const ObjectNamer&) { out += v ? "true" : "false"; }
};

template <>
struct FieldText<std::string> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const std::string& v, const ObjectNamer&) {
    out += '"' + v + '"';
  }
};

template <>
struct FieldText<Vec2> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, Vec2 v, const ObjectNamer&) {
    out += '(';
    writeExact(out, v.x);
    out += ' ';
    writeExact(out, v.y);
    out += ')';
  }
};

template <>
struct FieldText<Vec3> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, Vec3 v, const ObjectNamer&) {
    out += '(';
    writeExact(out, v.x);
    out += ' ';
    writeExact(out, v.y);
    out += ' ';
    writeExact(out, v.z);
    out += ')';
  }
};

template <>
struct FieldText<Color> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, Color v, const ObjectNamer&) {
    out += "rgba(";
    // A space follows the alpha value too, so the text ends in " )".
    for (float c : {v.r, v.g, v.b, v.a}) {
      writeExact(out, c);
      out += ' ';
    }
    out += ')';
  }
};

template <>
struct FieldText<AudioClip> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const AudioClip& v, const ObjectNamer&) {
    out += "sound(" + v.name + " at " + v.path + ")";
  }
};

template <>
struct FieldText<TemplateRef> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const TemplateRef& v, const ObjectNamer&) {
    out += v ? "template(" + v->name() + ")" : std::string("no template");
  }
};

// The component by its object and its place among the object's components.
inline void writeComponentPlace(std::string& out, const Component* c, const ObjectNamer& name) {
  // An empty reference has no object to name, so it must stop here, before gameObject() is called.
  if (!c) {
    out += "nothing";
    return;
  }
  const GameObject& o = c->gameObject();
  // Counts through components of all classes, not just this one: a collider that comes third on
  // its object ends in [2]. Comparing pointers tells two components of the same class apart.
  size_t k = 0;
  while (k < o.components().size() && o.components()[k].get() != c) ++k;
  out += name(&o) + "." + std::string(c->className()) + "[" + std::to_string(k) + "]";
}

template <>
struct FieldText<Ref<GameObject>> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const Ref<GameObject>& v, const ObjectNamer& name) {
    out += v ? name(v.get()) : std::string("nothing");
  }
};

template <class T>
struct FieldText<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const Ref<T>& v, const ObjectNamer& name) {
    writeComponentPlace(out, v.get(), name);
  }
};

template <>
struct FieldText<Action> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const Action& v, const ObjectNamer& name) {
    // The target is held weakly, so one that is gone or was not set gives "nothing"; the operation
    // and argument are still written after it.
    writeComponentPlace(out, v.target.lock().get(), name);
    out += v.operation ? "." + v.operation->name : std::string(".(no operation)");
    out += "(\"" + v.argument + "\"" + (v.passesText ? ", passes text)" : ")");
  }
};

// Works for nested lists as well, since a list of a known type is itself known: {{1, 2}, {3}}
// becomes [[1, 2], [3]], and an empty list becomes [].
template <class T>
struct FieldText<std::vector<T>, std::enable_if_t<FieldText<T>::kKnown>> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const std::vector<T>& v, const ObjectNamer& name) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      FieldText<T>::write(out, v[i], name);
    }
    out += ']';
  }
};

}  // namespace rs::engine
