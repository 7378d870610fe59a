/*
 * Turns the JSON of a scene or template into game objects, owned by the returned vector, and can
 * write a recipe of the same steps on the way. buildObjects calls buildOne for a root, which makes
 * the object, reads its parts and recurses through buildInto for children. Changes to the objects
 * go through one shared Recorder, which applies them at once and records them by index; a change
 * made around it would be missing from replays. LoadContext carries the current place, and
 * collects references that resolve after the whole tree exists.
 */
#include "engine/scene/object_builder.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/scene/build_recipe.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/registry.h"

namespace rs::engine {

namespace {

using Replay = BuildRecipe::Replay;

// Makes the objects of a build and, when there is a recipe to write, writes
// down each change it makes, by the index of the object and component it
// touches, so that a later build can make the same tree without the JSON.
class Recorder {
 public:
  // Keeps a reference to the caller's list, which must outlive the recorder. A null recipe turns
  // recording off, and the changes to the objects are still made.
  Recorder(std::vector<std::shared_ptr<GameObject>>& out, BuildRecipe* recipe)
      : out_(out), recipe_(recipe) {}

  std::shared_ptr<GameObject> newObject(const std::string& name) {
    auto o = std::make_shared<GameObject>(name);
    adopt(o);
    // The replay appends in the same order as adopt does here, and that is what makes an index
    // recorded now point to the matching object later.
    record([name](Replay& r) { r.objects.push_back(std::make_shared<GameObject>(name)); });
    return o;
  }

  // Adopts the whole copied tree, so its inner objects get indexes too. With 3 objects already in
  // the list and a template of 4, they take 3 to 6. The replay builds the template again, and
  // later indexes hold as long as that gives as many objects in the same order. The first object
  // is taken as the tree's root.
  std::shared_ptr<GameObject> fromTemplate(const TemplateRef& t) {
    auto tree = t->build();
    for (auto& x : tree) adopt(x);
    record([t](Replay& r) {
      auto again = t->build();
      r.objects.insert(r.objects.end(), again.begin(), again.end());
    });
    return tree.front();
  }

  void setName(GameObject& o, const std::string& name) {
    o.name = name;
    record([i = indexOf(o), name](Replay& r) { r.object(i).name = name; });
  }
  void setTag(GameObject& o, const std::string& tag) {
    o.tag = tag;
    record([i = indexOf(o), tag](Replay& r) { r.object(i).tag = tag; });
  }
  void setActive(GameObject& o, bool active) {
    o.setActive(active);
    record([i = indexOf(o), active](Replay& r) { r.object(i).setActive(active); });
  }
  void setPosition(GameObject& o, Vec3 v) {
    o.transform.localPosition = v;
    record([i = indexOf(o), v](Replay& r) { r.object(i).transform.localPosition = v; });
  }
  void setRotation(GameObject& o, float v) {
    o.transform.localRotation = v;
    record([i = indexOf(o), v](Replay& r) { r.object(i).transform.localRotation = v; });
  }
  void setScale(GameObject& o, Vec3 v) {
    o.transform.localScale = v;
    record([i = indexOf(o), v](Replay& r) { r.object(i).transform.localScale = v; });
  }
  void setParent(GameObject& child, GameObject& parent) {
    child.transform.setParent(&parent.transform, false);
    record([c = indexOf(child), p = indexOf(parent)](Replay& r) {
      r.object(c).transform.setParent(&r.object(p).transform, false);
    });
  }
  void markPersistent(GameObject& o) {
    o.markPersistent();
    record([i = indexOf(o)](Replay& r) { r.object(i).markPersistent(); });
  }
  void root(GameObject& o) {
    if (recipe_) recipe_->addRoot(indexOf(o));
  }

  // The step keeps a reference to info, so the class entry must outlive the recipe. Replays append
  // components in the recorded order, which keeps the component indexes of later steps right. The
  // returned reference relies on the object holding the component.
  Component& addComponent(GameObject& o, const ClassInfo& info) {
    auto c = info.make();
    o.addComponent(c);
    record([i = indexOf(o), &info](Replay& r) { r.object(i).addComponent(info.make()); });
    return *c;
  }
  void setEnabled(GameObject& o, Component& c, bool enabled) {
    c.setEnabled(enabled);
    record([i = indexOf(o), k = indexOf(o, c), enabled](Replay& r) {
      r.component(i, k).setEnabled(enabled);
    });
  }
  // A field with a replay is decoded once, and later builds run what sets it;
  // one read by hand is read again from its JSON at the same place, so that
  // whatever it refers to resolves within the new tree.
  void setField(GameObject& o, Component& c, const FieldBinding& f, const Json& value,
                LoadContext& ctx) {
    if (f.decode) {
      // The first build runs the very setter that is recorded, so a later build sets the field the
      // same way. The setter may defer references, which is why it is given the context of the
      // build it runs in.
      auto set = f.decode(value, ctx);
      set(c, ctx);
      record(
          [i = indexOf(o), k = indexOf(o, c), set](Replay& r) { set(r.component(i, k), r.ctx); });
      return;
    }
    f.assign(c, value, ctx);
    // The JSON value and the place are copied, as the document and the context's current place may
    // be gone or changed by the time of a replay. The binding is held by reference and must
    // outlive the recipe. Path and field are put back before assigning, so that messages and
    // deferred references name the original place.
    record([i = indexOf(o), k = indexOf(o, c), &f, value, path = ctx.objectPath,
            field = ctx.field](Replay& r) {
      r.ctx.objectPath = path;
      r.ctx.field = field;
      f.assign(r.component(i, k), value, r.ctx);
    });
  }

 private:
  void adopt(const std::shared_ptr<GameObject>& o) {
    // The index is the list's size before the push, so this has to come before the line that
    // appends the object.
    if (recipe_) index_.emplace(o.get(), static_cast<int32_t>(out_.size()));
    out_.push_back(o);
  }
  template <class F>
  void record(F&& step) {
    if (recipe_) recipe_->add(std::forward<F>(step));
  }
  // Callers compute their indexes while making the step, even with no recipe. The -1 then goes
  // unused, because record drops the step. With a recipe, an object that was not adopted makes
  // at() throw.
  int32_t indexOf(const GameObject& o) const {
    if (!recipe_) return -1;
    return index_.at(&o);
  }
  // The component must already be on its object: the index is its position in the object's list,
  // counted over all classes, and matches what writing the recipe expects at replay.
  int32_t indexOf(const GameObject& o, const Component& c) const {
    if (!recipe_) return -1;
    const auto& list = o.components();
    for (size_t k = 0; k < list.size(); ++k) {
      if (list[k].get() == &c) return static_cast<int32_t>(k);
    }
    throw LoadError("a component being read is not on its object");
  }

  std::vector<std::shared_ptr<GameObject>>& out_;
  BuildRecipe* recipe_;
  std::unordered_map<const GameObject*, int32_t> index_;
};

// A key that isn't listed here is refused before the object is made, so a new key needs an entry
// here as well as code that reads it.
const std::set<std::string> kObjectKeys = {"name",      "tag",      "active", "persistent",
                                           "transform", "collider", "body",   "components",
                                           "children",  "template", "set"};

// Values start from what the object already has, so keys left out keep the transform a template
// gave. A key that is not one of the three fails the load.
void readTransform(GameObject& o, const Json& t, LoadContext& ctx, Recorder& rec) {
  if (!t.is_object()) ctx.fail("\"transform\" is an object with position, rotation and scale");
  for (const auto& [key, value] : t.items()) {
    ctx.field = "transform." + key;
    if (key == "position") {
      Vec3 v = o.transform.localPosition;
      FieldCodec<Vec3>::read(v, value, ctx);
      rec.setPosition(o, v);
    } else if (key == "rotation") {
      float v = o.transform.localRotation;
      FieldCodec<float>::read(v, value, ctx);
      rec.setRotation(o, v);
    } else if (key == "scale") {
      // One number scales all axes alike: 2 gives (2, 2, 2).
      if (value.is_number()) {
        const float s = value.get<float>();
        rec.setScale(o, {s, s, s});
      } else {
        Vec3 v = o.transform.localScale;
        FieldCodec<Vec3>::read(v, value, ctx);
        // A flat scale sets depth to 1 instead of keeping the template's: [2, 3] gives z = 1 even
        // if z was 5.
        if (value.size() == 2) v.z = 1.0f;
        rec.setScale(o, v);
      }
    } else {
      ctx.fail("unknown key (expected position, rotation or scale)");
    }
  }
  // Cleared so that a later failure on this object isn't blamed on the last transform key.
  ctx.field.clear();
}

// Serves both new components and "set". In a component's own JSON the "class" key has already
// chosen the type, so skipClass passes over it; under "set" the class is the outer key, and
// "class" is looked up like a field. nlohmann's default object sorts its keys, so fields are
// applied in alphabetical order and not as written in the file.
void applyFields(GameObject& o, Component& c, const ClassInfo& info, const Json& spec,
                 LoadContext& ctx, Recorder& rec, bool skipClass) {
  for (const auto& [key, value] : spec.items()) {
    if (skipClass && key == "class") continue;
    ctx.field = key;
    // Handled before the class's own fields, since the enabled state is set on the component
    // itself and not through a binding.
    if (key == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::read(enabled, value, ctx);
      rec.setEnabled(o, c, enabled);
      continue;
    }
    const FieldBinding* f = info.field(key);
    if (!f) ctx.fail(info.name + " has no field \"" + key + "\"");
    rec.setField(o, c, *f, value, ctx);
  }
  ctx.field.clear();
}

void addComponent(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec) {
  if (!spec.is_object() || !spec.contains("class") || !spec["class"].is_string()) {
    ctx.fail("a component is an object with a \"class\" and its fields, got " + spec.dump());
  }
  const std::string cls = spec["class"].get<std::string>();
  const ClassInfo* info = ctx.classes().find(cls);
  if (!info) ctx.fail("unknown component class \"" + cls + "\"");
  // Attached before its fields are read, because setField records the component by its position on
  // the object.
  Component& c = rec.addComponent(o, *info);
  applyFields(o, c, *info, spec, ctx, rec, true);
}

// The collider shorthand: {"circle": ...}, {"box": ...}, {"edge": ...}, {"arc": ...}.
void addCollider(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec) {
  if (!spec.is_object() || spec.size() != 1) {
    ctx.fail("a collider is one of {\"circle\"}, {\"box\"}, {\"edge\"}, {\"arc\"}, got " +
             spec.dump());
  }
  const std::string kind = spec.begin().key();
  // A copy, because the shorthand is rewritten below while the source JSON stays as it was.
  Json body = spec.begin().value();
  Json component = Json::object();
  if (kind == "circle") {
    component["class"] = "CircleCollider2D";
    // A bare number is the radius: {"circle": 0.5} becomes {"circle": {"radius": 0.5}}.
    if (body.is_number()) body = Json{{"radius", body}};
  } else if (kind == "box") {
    component["class"] = "BoxCollider2D";
  } else if (kind == "edge") {
    component["class"] = "EdgeCollider2D";
  } else if (kind == "arc") {
    // An arc of a circle as a chain of segments: the rims of rings and their gaps.
    component["class"] = "EdgeCollider2D";
    if (!body.is_object()) ctx.fail("\"arc\" is {radius, from, to, segments}");
    float radius = 1.0f;
    float from = 0.0f;
    float to = 360.0f;
    int32_t segments = 48;
    // Holds the keys that pass through to the collider unchanged, here the offset; the others are
    // used up in computing the points.
    Json rest = Json::object();
    for (const auto& [key, value] : body.items()) {
      ctx.field = "collider.arc." + key;
      if (key == "radius") {
        FieldCodec<float>::read(radius, value, ctx);
      } else if (key == "from") {
        FieldCodec<float>::read(from, value, ctx);
      } else if (key == "to") {
        FieldCodec<float>::read(to, value, ctx);
      } else if (key == "segments") {
        FieldCodec<int32_t>::read(segments, value, ctx);
        // The lower bound also keeps the division by segments below from dividing by zero.
        if (segments < 1 || segments > 1024) ctx.fail("segments must be 1 to 1024");
      } else if (key == "offset") {
        rest["offset"] = value;
      } else {
        ctx.fail("unknown key (expected radius, from, to, segments, offset)");
      }
    }
    ctx.field.clear();
    // The sign is ignored, so an arc from 360 to 0 is full as well.
    const bool full = std::fabs(to - from) >= 360.0f;
    Json points = Json::array();
    // An open arc needs one point more than it has segments: 0 to 90 degrees with 3 segments gives
    // points at 0, 30, 60 and 90. A full circle leaves out the last point, which would repeat the
    // first, and lets "loop" close it: 48 segments give 48 points, 7.5 degrees apart.
    const int32_t n = full ? segments : segments + 1;
    for (int32_t i = 0; i < n; ++i) {
      const float a =
          degToRad(from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
      points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // Replaces the arc description, so that from, to and segments are not looked up as fields of
    // the edge collider.
    body = rest;
    body["points"] = points;
    body["loop"] = full;
  } else {
    ctx.fail("unknown collider kind \"" + kind + "\" (circle, box, edge or arc)");
  }
  if (!body.is_object()) ctx.fail("collider \"" + kind + "\" takes an object of fields");
  // The fields join the class name in one component object, so the shorthand gets the same checks
  // and recording as an entry under "components".
  for (const auto& [key, value] : body.items()) component[key] = value;
  addComponent(o, component, ctx, rec);
}

void buildInto(const Json& spec, LoadContext& ctx, GameObject& parent, Recorder& rec,
               const std::string& parentPath);

// Until the object has its name, messages name it as well as they can, never
// by the object read before it; unknown keys are refused before anything is built.
void nameThePlaceBeingRead(const Json& spec, LoadContext& ctx, const std::string& parentPath) {
  auto pathOf = [&](const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
  };
  ctx.field.clear();
  ctx.objectPath = pathOf("(unnamed)");
  if (!spec.is_object()) ctx.fail("an object is a JSON object, got " + spec.dump());
  if (spec.contains("name") && spec["name"].is_string()) {
    ctx.objectPath = pathOf(spec["name"].get<std::string>());
  } else if (spec.contains("template") && spec["template"].is_string()) {
    // The template's name stands in until makeObject has the copy and can use its real name.
    ctx.objectPath = pathOf(spec["template"].get<std::string>());
  }
  for (const auto& [key, value] : spec.items()) {
    if (!kObjectKeys.count(key)) ctx.fail("unknown object key \"" + key + "\"");
  }
}

// The object itself: a copy of its template's tree, or a new named object.
std::shared_ptr<GameObject> makeObject(const Json& spec, LoadContext& ctx, Recorder& rec,
                                       const std::string& parentPath) {
  // False for a name that is not text as well as for a missing one; the two cases are told apart
  // below.
  const bool hasName = spec.contains("name") && spec["name"].is_string();
  std::shared_ptr<GameObject> o;
  if (spec.contains("template")) {
    ctx.field = "template";
    if (!spec["template"].is_string()) ctx.fail("\"template\" names a template");
    TemplateRef t = ctx.loadTemplate(spec["template"].get<std::string>());
    ctx.field.clear();
    o = rec.fromTemplate(t);
  } else {
    if (!hasName) ctx.fail("an object needs a \"name\" (text)");
    o = rec.newObject(spec["name"].get<std::string>());
  }
  // For a template this renames the copied root; without a name the copy keeps the one it came
  // with.
  if (hasName) rec.setName(*o, spec["name"].get<std::string>());
  // Reached with a bad name only when there is a template, as a new object without a text name has
  // already failed above.
  if (spec.contains("name") && !hasName) ctx.fail("\"name\" is a text");
  // Built from the object's actual name, which for an unnamed template copy may differ from the
  // template name used in messages so far.
  ctx.objectPath = parentPath.empty() ? o->name : parentPath + "/" + o->name;
  return o;
}

// A missing key leaves the object as it is, so a template's tag and active state survive unless
// the JSON gives its own.
void readTagAndActive(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec) {
  if (spec.contains("tag")) {
    ctx.field = "tag";
    std::string tag;
    FieldCodec<std::string>::read(tag, spec["tag"], ctx);
    rec.setTag(o, tag);
  }
  if (spec.contains("active")) {
    ctx.field = "active";
    bool active = true;
    FieldCodec<bool>::read(active, spec["active"], ctx);
    rec.setActive(o, active);
  }
}

// The collider and body shorthands.
void readPhysics(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec) {
  if (spec.contains("collider")) {
    ctx.field = "collider";
    const Json& c = spec["collider"];
    if (c.is_array()) {
      for (const auto& one : c) addCollider(o, one, ctx, rec);
    } else {
      addCollider(o, c, ctx, rec);
    }
  }
  if (spec.contains("body")) {
    ctx.field = "body";
    const Json& b = spec["body"];
    if (!b.is_string()) ctx.fail("\"body\" is \"dynamic\", \"kinematic\" or \"static\"");
    const std::string kind = b.get<std::string>();
    // Only "dynamic" adds a component. "kinematic" and "static" are accepted and add nothing,
    // while other texts fail.
    if (kind == "dynamic") {
      addComponent(o, Json{{"class", "Rigidbody2D"}}, ctx, rec);
    } else if (kind != "kinematic" && kind != "static") {
      ctx.fail("\"body\" is \"dynamic\", \"kinematic\" or \"static\", got \"" + kind + "\"");
    }
  }
}

void readComponents(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec) {
  if (spec.contains("components")) {
    const Json& list = spec["components"];
    if (!list.is_array()) ctx.fail("\"components\" is a list");
    for (size_t i = 0; i < list.size(); ++i) {
      ctx.field = "components[" + std::to_string(i) + "]";
      addComponent(o, list[i], ctx, rec);
    }
  }
  // Runs after the list above, so it can also reach components that were just added there.
  if (spec.contains("set")) {
    // Field values for the components a template brought, by class name.
    const Json& set = spec["set"];
    if (!set.is_object()) ctx.fail("\"set\" maps component classes to field values");
    for (const auto& [cls, fields] : set.items()) {
      ctx.field = "set." + cls;
      std::shared_ptr<Component> c = findComponentByClass(o, cls);
      if (!c) ctx.fail("the object has no " + cls + " to set fields on");
      if (!fields.is_object()) ctx.fail("expected an object of field values");
      // The class entry supplies the bindings for the field names. skipClass is false because the
      // class was named by the outer key.
      applyFields(o, *c, ctx.classes().require(cls), fields, ctx, rec, false);
    }
  }
  ctx.field.clear();
}

void readPersistent(GameObject& o, const Json& spec, LoadContext& ctx, Recorder& rec,
                    const std::string& myPath, bool isRoot) {
  if (!spec.contains("persistent")) return;
  // Building the children moved the context's path to the last object read below this one, so it
  // is put back before a message can use it.
  ctx.objectPath = myPath;
  ctx.field = "persistent";
  bool persistent = false;
  FieldCodec<bool>::read(persistent, spec["persistent"], ctx);
  // Loads keep whole trees: a mark below the root would be ignored.
  if (persistent && !isRoot) ctx.fail("only a root object can survive scene loads");
  ctx.field.clear();
  // A false value does nothing; it doesn't take away a mark that a template's object may already
  // carry.
  if (persistent) rec.markPersistent(o);
}

// The name comes first because the path of what follows depends on it, and components come after
// the object they attach to. An empty parentPath marks a root.
std::shared_ptr<GameObject> buildOne(const Json& spec, LoadContext& ctx, Recorder& rec,
                                     const std::string& parentPath) {
  nameThePlaceBeingRead(spec, ctx, parentPath);
  std::shared_ptr<GameObject> o = makeObject(spec, ctx, rec, parentPath);
  readTagAndActive(*o, spec, ctx, rec);
  if (spec.contains("transform")) readTransform(*o, spec["transform"], ctx, rec);
  readPhysics(*o, spec, ctx, rec);
  readComponents(*o, spec, ctx, rec);
  // Saved here because reading the children overwrites the context's path; both the children and
  // the persistent check need this one.
  const std::string myPath = ctx.objectPath;
  if (spec.contains("children")) {
    const Json& kids = spec["children"];
    if (!kids.is_array()) ctx.fail("\"children\" is a list");
    for (const auto& k : kids) buildInto(k, ctx, *o, rec, myPath);
  }
  readPersistent(*o, spec, ctx, rec, myPath, parentPath.empty());
  return o;
}

void buildInto(const Json& spec, LoadContext& ctx, GameObject& parent, Recorder& rec,
               const std::string& parentPath) {
  auto o = buildOne(spec, ctx, rec, parentPath);
  // The child's whole subtree is built before it is attached: for A > B > C, C joins B first and
  // then B joins A. Its index is known by then, so the step can be recorded.
  rec.setParent(*o, parent);
}

}  // namespace

// For a template, list is one object's JSON, and for other scopes an array of them. Errors leave
// as exceptions, so a caller gets either the complete tree or none.
std::vector<std::shared_ptr<GameObject>> buildObjects(const Json& list, LoadContext& ctx,
                                                      PathScope scope, BuildRecipe* record) {
  std::vector<std::shared_ptr<GameObject>> out;
  Recorder rec(out, record);
  // Plain pointers, in the order of the JSON; the objects stay alive through out.
  std::vector<GameObject*> roots;
  if (scope == PathScope::Template) {
    roots.push_back(buildOne(list, ctx, rec, "").get());
  } else {
    if (!list.is_array()) ctx.fail("\"objects\" is a list");
    for (const auto& spec : list) {
      ctx.objectPath.clear();
      roots.push_back(buildOne(spec, ctx, rec, "").get());
    }
  }
  for (GameObject* r : roots) rec.root(*r);
  ctx.objectPath.clear();
  ctx.field.clear();
  // Comes last so that a reference can point to an object read later than itself. Each deferred
  // entry saved its own place, so clearing the context above costs its message nothing. The lambda
  // borrows scope and roots, which is fine because resolveAll finishes before this function
  // returns.
  ctx.resolveAll([&](const std::string& path) { return objectAtPath(scope, roots, path); });
  return out;
}

}  // namespace rs::engine
