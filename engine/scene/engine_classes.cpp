// The engine's own component classes, as scene files name them.
#include <algorithm>

#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/sprite.h"
#include "engine/media/text.h"
#include "engine/physics/colliders.h"
#include "engine/physics3d/body3d.h"
#include "engine/scene/class_builder.h"

namespace rs::engine {

// Reads one track from an object in which each key is optional; a member whose key is absent keeps
// the value it had. This specialization and the ones for events and clips must stand before
// registerEngineClasses, because a template has to be specialized before the first use that would
// instantiate it.
template <>
struct FieldCodec<AnimationTrack> {
  static void read(AnimationTrack& out, const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("a track is {property, start, end, from, to, ease}");
    for (const auto& [key, value] : v.items()) {
      if (key == "property") {
        FieldCodec<std::string>::read(out.property, value, ctx);
        // The name is checked while loading, so a misspelt property is reported with the file and
        // does not wait until the animation plays.
        static const char* kProps[] = {"scale", "position", "rotation", "alpha", "color"};
        if (std::find(std::begin(kProps), std::end(kProps), out.property) == std::end(kProps)) {
          ctx.fail("unknown track property \"" + out.property + "\"");
        }
      } else if (key == "start") {
        FieldCodec<float>::read(out.start, value, ctx);
      } else if (key == "end") {
        FieldCodec<float>::read(out.end, value, ctx);
      } else if (key == "from" || key == "to") {
        // Both ends accept a bare number as a list of one: 0.5 becomes {0.5}, while [1, 2] goes
        // through the list codec and gives two entries.
        std::vector<float>& dst = key == "from" ? out.from : out.to;
        if (value.is_number()) {
          dst = {value.get<float>()};
        } else {
          FieldCodec<std::vector<float>>::read(dst, value, ctx);
        }
      } else if (key == "ease") {
        FieldCodec<std::string>::read(out.ease, value, ctx);
      } else {
        ctx.fail("unknown track key \"" + key + "\"");
      }
    }
  }
};

template <>
struct FieldCodec<AnimationEvent> {
  static void read(AnimationEvent& out, const Json& v, LoadContext& ctx) {
    if (!v.is_object() || !v.contains("time")) ctx.fail("an event is {time, target, call, arg}");
    FieldCodec<float>::read(out.time, v["time"], ctx);
    // The action codec refuses keys other than target, call and arg, so "time" is taken out of a
    // copy first. A misspelt key of the event stays in the copy and is refused there.
    Json action = v;
    action.erase("time");
    FieldCodec<Action>::read(out.action, action, ctx);
  }
};

template <>
struct FieldCodec<AnimationClip> {
  static void read(AnimationClip& out, const Json& v, LoadContext& ctx) {
    // The trigger is the one required key; a clip may leave out its tracks or its events.
    if (!v.is_object() || !v.contains("trigger")) ctx.fail("a clip is {trigger, tracks, events}");
    for (const auto& [key, value] : v.items()) {
      if (key == "trigger") {
        FieldCodec<std::string>::read(out.trigger, value, ctx);
      } else if (key == "tracks") {
        FieldCodec<std::vector<AnimationTrack>>::read(out.tracks, value, ctx);
      } else if (key == "events") {
        FieldCodec<std::vector<AnimationEvent>>::read(out.events, value, ctx);
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
      } else {
        ctx.fail("unknown clip key \"" + key + "\"");
      }
    }
  }
};

// Writes the values in a fixed order whether or not the file gave them, so members left at their
// defaults show up too.
template <>
struct FieldText<AnimationTrack> {
  // ClassBuilder::field tests this flag before it gives a field a show function.
  static constexpr bool kKnown = true;
  static void write(std::string& out, const AnimationTrack& v, const ObjectNamer& name) {
    out += "track(";
    FieldText<std::string>::write(out, v.property, name);
    out += ' ';
    writeExact(out, v.start);
    out += ' ';
    writeExact(out, v.end);
    out += ' ';
    FieldText<std::vector<float>>::write(out, v.from, name);
    out += ' ';
    FieldText<std::vector<float>>::write(out, v.to, name);
    out += ' ';
    FieldText<std::string>::write(out, v.ease, name);
    out += ')';
  }
};

template <>
struct FieldText<AnimationEvent> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const AnimationEvent& v, const ObjectNamer& name) {
    out += "event(";
    writeExact(out, v.time);
    out += ' ';
    // The namer is handed down to the action's own writer, which gets no other means here of
    // naming an object.
    FieldText<Action>::write(out, v.action, name);
    out += ')';
  }
};

// Nests the texts of the tracks and events inside that of the clip through the list writer, so a
// change to either of those formats changes this one too.
template <>
struct FieldText<AnimationClip> {
  static constexpr bool kKnown = true;
  static void write(std::string& out, const AnimationClip& v, const ObjectNamer& name) {
    out += "clip(";
    FieldText<std::string>::write(out, v.trigger, name);
    out += ' ';
    FieldText<std::vector<AnimationTrack>>::write(out, v.tracks, name);
    out += ' ';
    FieldText<std::vector<AnimationEvent>>::write(out, v.events, name);
    out += ')';
  }
};

namespace {

// Shared by SpriteRenderer and Image. The member pointers belong to SpriteRenderer, so the
// static_assert in field() lets this compile only for that class and those derived from it. A
// field added here becomes available to both in scene files.
template <class T>
void spriteFields(ClassBuilder<T>& b) {
  b.field("shape", &SpriteRenderer::shape)
      .field("size", &SpriteRenderer::size)
      .field("thickness", &SpriteRenderer::thickness)
      .field("arcFrom", &SpriteRenderer::arcFrom)
      .field("arcTo", &SpriteRenderer::arcTo)
      .field("color", &SpriteRenderer::color)
      .field("pattern", &SpriteRenderer::pattern)
      .field("patternColor", &SpriteRenderer::patternColor)
      .field("image", &SpriteRenderer::image)
      .field("order", &SpriteRenderer::order);
}

}  // namespace

// Makes the engine's classes known to a registry. Registry::add throws LoadError for a name that
// is taken, so a second call on the same registry fails. The describing lambdas take auto& because
// each class has its own ClassBuilder type.
void registerEngineClasses(Registry& r) {
  r.add(describeClass<CircleCollider2D>([](auto& b) {
    // The offset is declared in the base, so field() deduces Collider2D as B for it and
    // CircleCollider2D for the radius; one chain may mix the two.
    b.field("radius", &CircleCollider2D::radius).field("offset", &Collider2D::offset);
  }));
  r.add(describeClass<BoxCollider2D>([](auto& b) {
    b.field("size", &BoxCollider2D::size)
        .field("angle", &BoxCollider2D::angle)
        .field("offset", &Collider2D::offset);
  }));
  r.add(describeClass<EdgeCollider2D>([](auto& b) {
    b.field("points", &EdgeCollider2D::points)
        .field("loop", &EdgeCollider2D::loop)
        .field("offset", &Collider2D::offset);
  }));
  // Registered with no fields or operations: a scene can name the class, but an action that
  // targets it is refused, as there is no operation to find.
  r.add(describeClass<Rigidbody2D>([](auto&) {}));
  r.add(describeClass<Rigidbody3D>([](auto& b) {
    b.custom("mass", [](Rigidbody3D& body, const Json& v, LoadContext& ctx) {
       FieldCodec<float>::read(body.mass, v, ctx);
       // Tested after the conversion to float, so a number too small for a float fails as well:
       // 1e-50 becomes 0 and is refused, while the message still shows it as written. Zero and
       // negative masses fail the same test.
       if (!(body.mass > 0.0f)) ctx.fail("mass must be above 0, got " + v.dump());
     }).field("velocity", &Rigidbody3D::velocity);
  }));
  r.add(describeClass<BoxCollider3D>([](auto& b) {
    b.field("size", &BoxCollider3D::size).field("offset", &BoxCollider3D::offset);
  }));
  r.add(describeClass<AudioSource>([](auto&) {}));
  r.add(describeClass<Animator>([](auto& b) {
    // The method's signature selects the overload of operation(), and with it whether an action
    // may carry an "arg".
    b.field("clips", &Animator::clips).operation("SetTrigger", &Animator::setTrigger);
  }));
  r.add(describeClass<SpriteRenderer>([](auto& b) { spriteFields(b); }));
  r.add(describeClass<Image>([](auto& b) { spriteFields(b); }));
  r.add(describeClass<Camera>(
      [](auto& b) { b.field("size", &Camera::size).field("background", &Camera::background); }));
  r.add(describeClass<Text>([](auto& b) {
    // Written through the accessor, which has to return a reference to the stored string, because
    // the codec assigns to it. Being a custom field, it has no decode or show function.
    b.custom("text",
             [](Text& t, const Json& v, LoadContext& ctx) {
               FieldCodec<std::string>::read(t.initialText(), v, ctx);
             })
        .field("size", &Text::size)
        .field("color", &Text::color)
        .field("align", &Text::align)
        .field("bold", &Text::bold)
        .operation("SetText", &Text::setText);
  }));
  r.add(describeClass<Button>([](auto& b) {
    b.field("interactable", &Button::interactable)
        .field("size", &Button::size)
        .field("onClick", &Button::onClick);
  }));
  r.add(describeClass<InputField>([](auto& b) {
    b.field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("size", &InputField::size)
        .field("textSize", &InputField::textSize)
        .field("interactable", &InputField::interactable)
        .field("onSubmit", &InputField::onSubmit);
  }));
}

}  // namespace rs::engine
