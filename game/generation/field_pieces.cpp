/*
 * Turns the fields of one level row into the JSON scene objects of the playing field: ring, gears,
 * zones, combo bands, launcher and twin. A Layout worked out from the row is handed to the
 * builders whose place depends on the direction of play; gears, zones and combo bands take their
 * coordinates straight from the row. The builders share no state and read required keys with at(),
 * which throws when one is missing, so they expect a row that checkRow has passed. Pins for the
 * ring and the gears both come from pinObjects, which computes them around the origin for nesting
 * under their parent.
 */
#include "game/generation/field_pieces.h"

#include <cmath>

#include "game/generation/ball_templates.h"
#include "game/generation/numbers.h"
#include "game/generation/scene_pieces.h"

namespace rs::game::generation {

// `down` is declared before the other members, so it is already set when the body tests it. Only
// the three heights change; ringX, countX and countY keep their defaults in both directions.
Layout::Layout(const Json& row) : down(row.value("down", false)) {
  if (down) {
    // The order along y is turned over: the launcher at 5.6 is now above the ring at -1.6, with
    // checkY 2.6 between them, as 0.5 lies between -5.0 and 4.5 in the default layout.
    ringY = -1.6;
    launcherY = 5.6;
    checkY = 2.6;
  }
}

// Names count from 1 in the order of the angles (Pin1, Pin2), and an empty list gives an empty
// array.
Json pinObjects(const Json& angles, const Json& radius, const std::string& prefix) {
  Json pins = Json::array();
  int32_t i = 0;
  for (const Json& angle : angles) {
    const double a = radians(angle);
    const double r = number(radius);
    // Sine for x and minus cosine for y put angle 0 at the bottom: with radius 1.6, 0 degrees
    // gives (0, -1.6), 90 gives (1.6, 0) and 180 gives (0, 1.6).
    const double x = r * std::sin(a);
    const double y = -r * std::cos(a);
    // The position is rounded, but the rotation is the row's own value, so a whole angle stays an
    // integer in the scene's text.
    pins.push_back(
        {{"template", "pin"},
         {"name", prefix + std::to_string(++i)},
         {"transform", {{"position", {roundTo(x, 4), roundTo(y, 4), 0}}, {"rotation", angle}}}});
  }
  return pins;
}

namespace {

// One colour track running from `colour` to `back` between 0 and 0.25. Json::array spells out that
// the tracks are a list, which a braced list alone leaves to the library's guess between array and
// object.
Json flash(const std::string& trigger, const Json& colour, const Json& back) {
  return {{"trigger", trigger},
          {"tracks", Json::array({{{"property", "color"},
                                   {"start", 0},
                                   {"end", 0.25},
                                   {"from", colour},
                                   {"to", back},
                                   {"ease", "out"}}})}};
}

// Takes the action by value, so the caller's object is left alone, and stamps it as an event at
// time 0 of its clip.
Json withTime(Json action) {
  action["time"] = 0;
  return action;
}

// The launcher's count, beside it: on the side away from a twin launcher's path.
Json countText(const Json& row, const Layout& layout) {
  // The text is a child of the launcher, so countX is an offset from it. A twin at x 2 puts the
  // count at -0.9, right-aligned so that longer numbers grow outwards; a twin at -2, or none, puts
  // it at 0.9, left-aligned.
  const bool left = row.contains("twin") && number(row["twin"]) > 0;
  return text("Count", left ? -layout.countX : layout.countX, layout.countY,
              std::to_string(row.at("count").get<int64_t>()), 0.6,
              {.bold = true, .align = left ? "right" : "left"});
}

}  // namespace

// The Rotator sits on the outer Ring object while the collider and the pins belong to its child
// Rim, so the pins turn with the ring. The row's speed is passed on with its sign, which holds the
// direction.
Json ringObject(const Json& row, const Layout& layout) {
  const Json& ring = row.at("ring");
  Json stick = flash("12", {1, 1, 1, 1}, {0.914, 0.925, 0.937, 1});
  if (row.value("kickback", false)) {
    // Every ball that sticks kicks the launcher back: a ball launched
    // during the kick starts further away and arrives later.
    stick["events"] = Json::array({withTime(call("Launcher", "PushingSpawner", "gotHit"))});
  }
  Json clips = Json::array();
  // The clip is moved into the list, so whatever it needs, such as the kickback event, has to be
  // added before this.
  clips.push_back(std::move(stick));
  clips.push_back({{"trigger", "halkabreak"},
                   {"tracks", Json::array({{{"property", "color"},
                                            {"start", 0},
                                            {"end", 0.4},
                                            {"from", {1, 0.35, 0.37, 1}},
                                            {"to", {1, 0.35, 0.37, 0.35}},
                                            {"ease", "out"}}})}});
  // Both ends of the track are the same green, so this clip holds a colour instead of fading.
  clips.push_back({{"trigger", "windurum"},
                   {"tracks", Json::array({{{"property", "color"},
                                            {"start", 0},
                                            {"end", 0.5},
                                            {"from", {0.32, 0.81, 0.4, 1}},
                                            {"to", {0.32, 0.81, 0.4, 1}}}})}});
  Json components = Json::array();
  components.push_back({{"class", "Rotator"}, {"speed", ring.at("speed")}});
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "ring"},
                        {"size", {kRingRadius * 2, kRingRadius * 2}},
                        {"thickness", 0.16},
                        {"color", kRingColour},
                        {"order", 2}});
  components.push_back({{"class", "Animator"}, {"clips", std::move(clips)}});
  // The arc collider has the same radius as the circle the pins' positions lie on. A ring without
  // pins gets an empty child list.
  Json rim = {{"name", "Rim"},
              {"tag", "kontrol"},
              {"collider", {{"arc", {{"radius", kRingRadius}, {"segments", 64}}}}},
              {"children", pinObjects(ring.value("pins", Json::array()), kRingRadius)}};
  return {{"name", "Ring"},
          {"transform", {{"position", {layout.ringX, layout.ringY, 0}}}},
          {"components", std::move(components)},
          {"children", Json::array({std::move(rim)})}};
}

// Pins and bars go into one child list, so both turn with the gear's Rotator. No Layout is used: a
// gear stands at the x and y of its row whichever way the balls fly.
Json gearObject(int32_t i, const Json& gear) {
  const Json& r = gear.at("radius");
  Json children = pinObjects(gear.value("pins", Json::array()), r);
  int32_t k = 0;
  for (const Json& angle : gear.value("bars", Json::array())) {
    const double a = radians(angle);
    const Json length = gear.value("barLength", Json(1.2));
    // A bar points outwards with its inner end on the gear's circle, so its centre lies half a
    // length further out. Radius 1 with the default length 1.2 gives 1.6, and the bar reaches from
    // 1.0 to 2.2.
    const double mid = number(r) + number(length) / 2;
    children.push_back(
        {{"name", "Bar" + std::to_string(++k)},
         {"tag", "engel"},
         {"transform",
          {{"position", {roundTo(mid * std::sin(a), 4), roundTo(-mid * std::cos(a), 4), 0}},
           {"rotation", angle}}},
         {"collider", {{"box", {{"size", {0.18, length}}}}}},
         {"components", Json::array({{{"class", "SpriteRenderer"},
                                      {"shape", "roundbox"},
                                      {"size", {0.18, length}},
                                      {"color", "#ff922b"},
                                      {"pattern", "dots"},
                                      {"order", 5}}})}});
  }
  Json components = Json::array();
  components.push_back({{"class", "Rotator"}, {"speed", gear.at("speed")}});
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "ring"},
                        {"size", {times(r, 2), times(r, 2)}},
                        {"thickness", 0.12},
                        {"color", kDim},
                        {"pattern", ""},
                        {"order", 2}});
  components.push_back({{"class", "Animator"}});
  return {{"name", "Gear" + std::to_string(i)},
          {"transform", {{"position", {gear.at("x"), gear.at("y"), 0}}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

// The tag is written to the scene and also picks the look. checkRow only asks for a text here, so
// a tag not tested below keeps the default blue and hatch. Collider and sprite share one size, so
// the band touches where it is drawn.
Json zoneObject(int32_t i, const Json& zone) {
  const std::string tag = zone.at("tag").get<std::string>();
  // Each kind of zone also has a pattern of its own, so that they are told
  // apart without colour (the obstacles' bars are hatched, the combo bands dotted).
  Json colour = {0.36, 0.75, 0.92, 0.18};
  std::string pattern = "hatch";
  if (tag == "effect") {  // the ball speeds up
    colour = {0.32, 0.81, 0.4, 0.2};
    pattern = "stripes";
  } else if (tag == "effect3") {  // ... more
    colour = {0.32, 0.81, 0.4, 0.32};
    pattern = "star";
  } else if (tag == "effect2") {  // the ball slows down
    colour = {1.0, 0.57, 0.17, 0.22};
    pattern = "cross";
  } else if (tag == "kucuk") {  // the ring turns faster
    // Only the colour is replaced; the pattern stays the default hatch.
    colour = {0.69, 0.59, 0.99, 0.22};
  }
  return {{"name", "Zone" + std::to_string(i)},
          {"tag", tag},
          {"transform", {{"position", {0, zone.at("y"), 0}}}},
          {"collider", {{"box", {{"size", {9, 0.4}}}}}},
          {"components", Json::array({{{"class", "SpriteRenderer"},
                                       {"shape", "box"},
                                       {"size", {9, 0.4}},
                                       {"color", colour},
                                       {"pattern", pattern},
                                       {"order", 1}}})}};
}

// Returns a list of two objects, unlike the other builders for a single piece.
Json comboObjects(const Json& y) {
  const auto band = [](const std::string& name, const std::string& cls, const Json& at,
                       const Json& colour) -> Json {
    Json components = Json::array();
    components.push_back({{"class", cls}});
    components.push_back({{"class", "SpriteRenderer"},
                          {"shape", "box"},
                          {"size", {9, 0.3}},
                          {"color", colour},
                          {"pattern", "dots"},
                          {"order", 1}});
    return {{"name", name},
            {"tag", "combo"},
            {"transform", {{"position", {0, at, 0}}}},
            {"collider", {{"box", {{"size", {9, 0.3}}}}}},
            {"components", std::move(components)}};
  };
  // The second band always lies 0.6 below the first: y 2 gives centres at 2 and 1.4, and with
  // bands 0.3 high a gap of 0.3 stays between them.
  return Json::array({band("ComboOn", "comboScript", y, {1, 0.83, 0.23, 0.16}),
                      band("ComboOff", "comboOffScript", number(y) - 0.6, {1, 0.83, 0.23, 0.1})});
}

Json launcherObject(const Json& row, const Layout& layout) {
  // The class names the ball's template and also its look. Dereferencing findBall's result relies
  // on checkRow having refused a class it does not know.
  const std::string ballClass = row.at("ball").get<std::string>();
  // The waiting ball is the ball that will fly: a red ball when red ones do.
  const BallLook& ball = *findBall(ballClass);
  Json components = Json::array();
  // The row may name another launcher class; SpawnTop is the default. The count is found by the
  // path Launcher/Count, so the object's name below and the name given in countText must change
  // together with it.
  components.push_back({{"class", row.value("launcher", std::string("SpawnTop"))},
                        {"topPrefab", {{"template", "ball_" + ballClass}}},
                        {"skor", row.at("count")},
                        {"sayitexti", refTo("Launcher/Count", "Text")}});
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "circle"},
                        {"size", {ball.radius * 2, ball.radius * 2}},
                        {"color", ball.colour},
                        {"pattern", ball.pattern},
                        {"order", 6}});
  if (ball.skin) components.push_back({{"class", "BallSkin"}});
  // This is the component that the gotHit call in ringObject's stick clip is aimed at. Both depend
  // on the same kickback flag, so keep the two conditions alike.
  if (row.value("kickback", false)) components.push_back({{"class", "PushingSpawner"}});
  Json children = Json::array({countText(row, layout)});
  // Skin0 to Skin7 are identical rings on the launcher's centre, written even when the ball has no
  // skin and no BallSkin component was added.
  for (int32_t k = 0; k < 8; ++k) {
    children.push_back({{"name", "Skin" + std::to_string(k)},
                        {"transform", {{"position", {0, 0, 0}}}},
                        {"components", Json::array({{{"class", "SpriteRenderer"},
                                                     {"shape", "ring"},
                                                     {"size", {0.9, 0.9}},
                                                     {"thickness", 0.05},
                                                     {"color", kDim},
                                                     {"order", 3}}})}});
  }
  // Which way a ball flies is its class's: a launcher above the ring needs no turning.
  return {{"name", "Launcher"},
          {"transform", {{"position", {0, layout.launcherY, 0}}}},
          {"collider", {{"circle", 0.3}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

// Call this only for a row with a twin, as at() throws without one. It shares the launcher's ball
// class, count and height, but has no count text of its own.
Json twinObject(const Json& row, const Layout& layout) {
  const std::string ballClass = row.at("ball").get<std::string>();
  Json components = Json::array();
  components.push_back({{"class", "SpawnTopSayisiz"},
                        {"topPrefab", {{"template", "ball_" + ballClass}}},
                        {"skor", row.at("count")}});
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "circle"},
                        {"size", {0.4, 0.4}},
                        {"color", "#f2c14e"},
                        {"order", 6}});
  return {{"name", "Twin"},
          {"transform", {{"position", {row.at("twin"), layout.launcherY, 0}}}},
          {"components", std::move(components)}};
}

}  // namespace rs::game::generation
