/*
 * Turns a list of member pointers and member functions into the name-keyed tables of a ClassInfo,
 * hiding the concrete types behind closures that take a plain Component. describeClass creates the
 * info, hands a builder to the caller's function and returns the filled result, which
 * registerClass passes on to a registry. Each chained call appends to the info that the builder
 * refers to, so that info must outlive the builder.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/field_codec.h"
#include "engine/scene/field_replay.h"
#include "engine/scene/field_text.h"
#include "engine/scene/registry.h"

namespace rs::engine {

// Written once per class, next to the class: its fields by their scene names
// and the operations that scenes may bind.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class B, class M>
  ClassBuilder& field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    // The casts go down to T and then up to B, since the member may be declared in a base of T.
    // static_cast checks nothing at run time, so the component handed in must really be a T.
    FieldBinding binding{std::move(name),
                         [member](Component& c, const Json& v, LoadContext& ctx) {
                           FieldCodec<M>::read(static_cast<B&>(static_cast<T&>(c)).*member, v, ctx);
                         },
                         {},
                         {}};
    // Decoding is split from setting: the JSON is decoded once, and the returned setter keeps the
    // decoded value for use on one component after another. Types without a known replay leave
    // decode empty.
    if constexpr (FieldReplay<M>::kKnown) {
      binding.decode = [member](const Json& v, LoadContext& ctx) {
        return FieldBinding::Setter(
            [member, set = FieldReplay<M>::decode(v, ctx)](Component& c, LoadContext& at) {
              set(static_cast<B&>(static_cast<T&>(c)).*member, at);
            });
      };
    }
    if constexpr (FieldText<M>::kKnown) {
      binding.show = [member](const Component& c, const ObjectNamer& namer) {
        std::string out;
        FieldText<M>::write(out, static_cast<const B&>(static_cast<const T&>(c)).*member, namer);
        return out;
      };
    }
    info_.fields.push_back(std::move(binding));
    return *this;
  }

  // A field read by hand, for values kept behind an accessor.
  template <class F>
  ClassBuilder& custom(std::string name, F read) {
    // Hand-read fields get neither decode nor show, so both must be tested before they are called.
    info_.fields.push_back({std::move(name),
                            [read](Component& c, const Json& v, LoadContext& ctx) {
                              read(static_cast<T&>(c), v, ctx);
                            },
                            {},
                            {}});
    return *this;
  }

  template <class B>
  ClassBuilder& operation(std::string name, void (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T>);
    // The flag says that the operation takes no text; ActionSpec::read then refuses an "arg" for
    // it.
    info_.operations.push_back({std::move(name), false, [fn](Component& c, const std::string&) {
                                  (static_cast<B&>(static_cast<T&>(c)).*fn)();
                                }});
    return *this;
  }

  template <class B>
  ClassBuilder& operation(std::string name, void (B::*fn)(const std::string&)) {
    static_assert(std::is_base_of_v<B, T>);
    info_.operations.push_back({std::move(name), true, [fn](Component& c, const std::string& a) {
                                  (static_cast<B&>(static_cast<T&>(c)).*fn)(a);
                                }});
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T, class F>
ClassInfo describeClass(F describe) {
  ClassInfo info;
  info.name = std::string(T::kClassName);
  info.make = [] { return std::make_shared<T>(); };
  ClassBuilder<T> builder(info);
  describe(builder);
  return info;
}

// Adds a class with its fields and operations to the registry; throws
// LoadError when its name is taken.
template <class T, class F>
void registerClass(Registry& registry, F describe) {
  registry.add(describeClass<T>(describe));
}

}  // namespace rs::engine
