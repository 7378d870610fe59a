#include "engine/scene/object_builder.h"

#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/registry.h"

namespace rs::engine {

namespace {

const std::set<std::string> kObjectKeys = {"name",      "tag",      "active", "persistent",
                                           "transform", "collider", "body",   "components",
                                           "children",  "template", "set"};

void readTransform(GameObject& o, const Json& t, LoadContext& ctx) {
  if (!t.is_object()) ctx.fail("\"transform\" is an object with position, rotation and scale");
  for (const auto& [key, value] : t.items()) {
    ctx.field = "transform." + key;
    if (key == "position") {
      FieldCodec<Vec3>::read(o.transform.localPosition, value, ctx);
    } else if (key == "rotation") {
      FieldCodec<float>::read(o.transform.localRotation, value, ctx);
    } else if (key == "scale") {
      if (value.is_number()) {
        const float s = value.get<float>();
        o.transform.localScale = {s, s, s};
      } else {
        FieldCodec<Vec3>::read(o.transform.localScale, value, ctx);
        if (value.size() == 2) o.transform.localScale.z = 1.0f;
      }
    } else {
      ctx.fail("unknown key (expected position, rotation or scale)");
    }
  }
  ctx.field.clear();
}

void applyFields(Component& c, const ClassInfo& info, const Json& spec, LoadContext& ctx,
                 bool skipClass) {
  for (const auto& [key, value] : spec.items()) {
    if (skipClass && key == "class") continue;
    ctx.field = key;
    if (key == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::read(enabled, value, ctx);
      c.setEnabled(enabled);
      continue;
    }
    const FieldBinding* f = info.field(key);
    if (!f) ctx.fail(info.name + " has no field \"" + key + "\"");
    f->assign(c, value, ctx);
  }
  ctx.field.clear();
}

void addComponent(GameObject& o, const Json& spec, LoadContext& ctx) {
  if (!spec.is_object() || !spec.contains("class") || !spec["class"].is_string()) {
    ctx.fail("a component is an object with a \"class\" and its fields, got " + spec.dump());
  }
  const std::string cls = spec["class"].get<std::string>();
  const ClassInfo* info = ctx.classes().find(cls);
  if (!info) ctx.fail("unknown component class \"" + cls + "\"");
  auto c = info->make();
  o.addComponent(c);
  applyFields(*c, *info, spec, ctx, true);
}

// The collider shorthand: {"circle": ...}, {"box": ...}, {"edge": ...}, {"arc": ...}.
void addCollider(GameObject& o, const Json& spec, LoadContext& ctx) {
  if (!spec.is_object() || spec.size() != 1) {
    ctx.fail("a collider is one of {\"circle\"}, {\"box\"}, {\"edge\"}, {\"arc\"}, got " +
             spec.dump());
  }
  const std::string kind = spec.begin().key();
  Json body = spec.begin().value();
  Json component = Json::object();
  if (kind == "circle") {
    component["class"] = "CircleCollider2D";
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
        if (segments < 1 || segments > 1024) ctx.fail("segments must be 1 to 1024");
      } else if (key == "offset") {
        rest["offset"] = value;
      } else {
        ctx.fail("unknown key (expected radius, from, to, segments, offset)");
      }
    }
    ctx.field.clear();
    const bool full = std::fabs(to - from) >= 360.0f;
    Json points = Json::array();
    const int32_t n = full ? segments : segments + 1;
    for (int32_t i = 0; i < n; ++i) {
      const float a =
          degToRad(from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
      points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    body = rest;
    body["points"] = points;
    body["loop"] = full;
  } else {
    ctx.fail("unknown collider kind \"" + kind + "\" (circle, box, edge or arc)");
  }
  if (!body.is_object()) ctx.fail("collider \"" + kind + "\" takes an object of fields");
  for (const auto& [key, value] : body.items()) component[key] = value;
  addComponent(o, component, ctx);
}

void buildInto(const Json& spec, LoadContext& ctx, std::shared_ptr<GameObject> parent,
               std::vector<std::shared_ptr<GameObject>>& out, const std::string& parentPath);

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
    ctx.objectPath = pathOf(spec["template"].get<std::string>());
  }
  for (const auto& [key, value] : spec.items()) {
    if (!kObjectKeys.count(key)) ctx.fail("unknown object key \"" + key + "\"");
  }
}

// The object itself: a copy of its template's tree, or a new named object.
std::shared_ptr<GameObject> makeObject(const Json& spec, LoadContext& ctx,
                                       std::vector<std::shared_ptr<GameObject>>& out,
                                       const std::string& parentPath) {
  const bool hasName = spec.contains("name") && spec["name"].is_string();
  std::shared_ptr<GameObject> o;
  if (spec.contains("template")) {
    ctx.field = "template";
    if (!spec["template"].is_string()) ctx.fail("\"template\" names a template");
    TemplateRef t = ctx.loadTemplate(spec["template"].get<std::string>());
    ctx.field.clear();
    auto tree = t->build();
    o = tree.front();
    for (auto& x : tree) out.push_back(x);
  } else {
    if (!hasName) ctx.fail("an object needs a \"name\" (text)");
    o = std::make_shared<GameObject>(spec["name"].get<std::string>());
    out.push_back(o);
  }
  if (hasName) o->name = spec["name"].get<std::string>();
  if (spec.contains("name") && !hasName) ctx.fail("\"name\" is a text");
  ctx.objectPath = parentPath.empty() ? o->name : parentPath + "/" + o->name;
  return o;
}

void readTagAndActive(GameObject& o, const Json& spec, LoadContext& ctx) {
  if (spec.contains("tag")) {
    ctx.field = "tag";
    FieldCodec<std::string>::read(o.tag, spec["tag"], ctx);
  }
  if (spec.contains("active")) {
    ctx.field = "active";
    bool active = true;
    FieldCodec<bool>::read(active, spec["active"], ctx);
    o.setActive(active);
  }
}

// The collider and body shorthands.
void readPhysics(GameObject& o, const Json& spec, LoadContext& ctx) {
  if (spec.contains("collider")) {
    ctx.field = "collider";
    const Json& c = spec["collider"];
    if (c.is_array()) {
      for (const auto& one : c) addCollider(o, one, ctx);
    } else {
      addCollider(o, c, ctx);
    }
  }
  if (spec.contains("body")) {
    ctx.field = "body";
    const Json& b = spec["body"];
    if (!b.is_string()) ctx.fail("\"body\" is \"dynamic\", \"kinematic\" or \"static\"");
    const std::string kind = b.get<std::string>();
    if (kind == "dynamic") {
      addComponent(o, Json{{"class", "Rigidbody2D"}}, ctx);
    } else if (kind != "kinematic" && kind != "static") {
      ctx.fail("\"body\" is \"dynamic\", \"kinematic\" or \"static\", got \"" + kind + "\"");
    }
  }
}

void readComponents(GameObject& o, const Json& spec, LoadContext& ctx) {
  if (spec.contains("components")) {
    const Json& list = spec["components"];
    if (!list.is_array()) ctx.fail("\"components\" is a list");
    for (size_t i = 0; i < list.size(); ++i) {
      ctx.field = "components[" + std::to_string(i) + "]";
      addComponent(o, list[i], ctx);
    }
  }
  if (spec.contains("set")) {
    // Field values for the components a template brought, by class name.
    const Json& set = spec["set"];
    if (!set.is_object()) ctx.fail("\"set\" maps component classes to field values");
    for (const auto& [cls, fields] : set.items()) {
      ctx.field = "set." + cls;
      std::shared_ptr<Component> c = findComponentByClass(o, cls);
      if (!c) ctx.fail("the object has no " + cls + " to set fields on");
      if (!fields.is_object()) ctx.fail("expected an object of field values");
      applyFields(*c, ctx.classes().require(cls), fields, ctx, false);
    }
  }
  ctx.field.clear();
}

void readPersistent(GameObject& o, const Json& spec, LoadContext& ctx, const std::string& myPath,
                    bool isRoot) {
  if (!spec.contains("persistent")) return;
  ctx.objectPath = myPath;
  ctx.field = "persistent";
  bool persistent = false;
  FieldCodec<bool>::read(persistent, spec["persistent"], ctx);
  // Loads keep whole trees: a mark below the root would be ignored.
  if (persistent && !isRoot) ctx.fail("only a root object can survive scene loads");
  ctx.field.clear();
  if (persistent) o.markPersistent();
}

std::shared_ptr<GameObject> buildOne(const Json& spec, LoadContext& ctx,
                                     std::vector<std::shared_ptr<GameObject>>& out,
                                     const std::string& parentPath) {
  nameThePlaceBeingRead(spec, ctx, parentPath);
  std::shared_ptr<GameObject> o = makeObject(spec, ctx, out, parentPath);
  readTagAndActive(*o, spec, ctx);
  if (spec.contains("transform")) readTransform(*o, spec["transform"], ctx);
  readPhysics(*o, spec, ctx);
  readComponents(*o, spec, ctx);
  const std::string myPath = ctx.objectPath;
  if (spec.contains("children")) {
    const Json& kids = spec["children"];
    if (!kids.is_array()) ctx.fail("\"children\" is a list");
    for (const auto& k : kids) buildInto(k, ctx, o, out, myPath);
  }
  readPersistent(*o, spec, ctx, myPath, parentPath.empty());
  return o;
}

void buildInto(const Json& spec, LoadContext& ctx, std::shared_ptr<GameObject> parent,
               std::vector<std::shared_ptr<GameObject>>& out, const std::string& parentPath) {
  auto o = buildOne(spec, ctx, out, parentPath);
  if (parent) o->transform.setParent(&parent->transform, false);
}

GameObject* childByPath(GameObject& from, const std::string& path) {
  GameObject* at = &from;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* next = nullptr;
    for (Transform* c : at->transform.children()) {
      if (c->gameObject().name == part) {
        next = &c->gameObject();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace

std::vector<std::shared_ptr<GameObject>> buildObjects(const Json& list, LoadContext& ctx,
                                                      PathScope scope) {
  std::vector<std::shared_ptr<GameObject>> out;
  std::vector<std::shared_ptr<GameObject>> roots;
  if (scope == PathScope::Template) {
    roots.push_back(buildOne(list, ctx, out, ""));
  } else {
    if (!list.is_array()) ctx.fail("\"objects\" is a list");
    for (const auto& spec : list) {
      ctx.objectPath.clear();
      roots.push_back(buildOne(spec, ctx, out, ""));
    }
  }
  ctx.objectPath.clear();
  ctx.field.clear();
  ctx.resolveAll([&](const std::string& path) -> GameObject* {
    if (scope == PathScope::Template) {
      if (path == ".") return roots.front().get();
      return childByPath(*roots.front(), path);
    }
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& r : roots) {
      if (r->name != head) continue;
      if (slash == std::string::npos) return r.get();
      if (GameObject* g = childByPath(*r, path.substr(slash + 1))) return g;
    }
    return nullptr;
  });
  return out;
}

}  // namespace rs::engine
