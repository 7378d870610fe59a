/*
 * Keeps the looks of the ball classes in one table and turns a row of it into a JSON object
 * template. Lookup, the list for messages and the template writer in contentFiles all read that
 * table, so a new row reaches all three. A template is the ball with its components and one child,
 * the pin.
 */
#include "game/generation/ball_templates.h"

namespace rs::game::generation {

const std::vector<BallLook>& ballLooks() {
  // Values go by position, in the order BallLook declares its members. The table is built on the
  // first call and lives until the program ends, so pointers and references to its rows stay
  // valid.
  static const std::vector<BallLook> balls = {
      {"mantik1", false, "#f2c14e", "", true, true, 0.25, "Ball"},
      {"mantik1GM2", true, "#ff922b", "dots", true, true, 0.25, "Ball"},
      {"mantik2", false, "#5bc0eb", "stripes", false, true, 0.25, "Ball"},
      {"mantik2GM2", true, "#5bc0eb", "stripes", false, true, 0.25, "Ball"},
      {"mantik3", false, "#b197fc", "star", false, true, 0.25, "Ball"},
      {"mantik3GM2", true, "#b197fc", "star", false, true, 0.25, "Ball"},
      {"mantik1NonClamp", false, "#f2c14e", "", true, true, 0.25, "Ball"},
      {"mantik2NonCLAMP", false, "#5bc0eb", "stripes", false, true, 0.25, "Ball"},
      {"mantik1downNonClamp", false, "#f2c14e", "", true, true, 0.25, "Ball"},
      {"mantikGM2down", true, "#5bc0eb", "stripes", false, true, 0.25, "Ball"},
      {"kucuktop", false, "#63e6be", "", false, true, 0.18, "kucuktop"},
      {"kucuktopNonClamp", false, "#63e6be", "", false, true, 0.18, "kucuktop"},
      {"kucuktopdownNonClamp", false, "#63e6be", "", false, false, 0.18, "kucuktop"},
      {"TopKirmizi", false, "#ff6b6b", "cross", false, false, 0.25, "Ball"},
      {"TopKirmizimantik1", false, "#ff6b6b", "stripes", false, false, 0.25, "Ball"},
      {"Timer", true, "#ffd43b", "hatch", false, true, 0.25, "Ball"},
      {"TimerKirmizi", true, "#ff6b6b", "cross", false, false, 0.25, "Ball"},
  };
  return balls;
}

const BallLook* findBall(const std::string& cls) {
  for (const BallLook& b : ballLooks()) {
    // The match is exact, case included: "mantik2NonCLAMP" is found, "mantik2NonClamp" is not.
    if (cls == b.cls) return &b;
  }
  return nullptr;
}

std::string knownBalls() {
  std::string out;
  for (const BallLook& b : ballLooks()) {
    if (!out.empty()) out += ", ";
    out += b.cls;
  }
  return out;
}

Json ballTemplate(const BallLook& ball) {
  Json fields = {{"class", ball.cls},
                 {"rb", {{"object", "."}}},
                 {"halka", {{"object", "."}}},
                 {"tikSesi", {{"sound", "stick"}}}};
  if (ball.endvoice) fields["endvoice"] = {{"sound", "end"}};
  Json components = Json::array();
  components.push_back({{"class", "AudioSource"}});
  // Size is a diameter: radius 0.25 gives a 0.5 by 0.5 circle, the same extent as the collider
  // below.
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "circle"},
                        {"size", {ball.radius * 2, ball.radius * 2}},
                        {"color", ball.colour},
                        {"pattern", ball.pattern},
                        {"order", 6}});
  components.push_back(std::move(fields));
  // "Pin" must match the name of the child built below.
  components.push_back({{"class", "StickPin"}, {"pin", {{"object", "Pin"}}}});
  if (ball.skin) components.push_back({{"class", "BallSkin"}});
  // StickPin uses the length of this offset, 0.6, as the pin's distance from the ball's centre. A
  // box 0.7 long centred there runs from 0.25 to 0.95, so it starts at the rim of a ball of radius
  // 0.25. The pin must start inactive, because StickPin::onFrame returns at once when it is
  // already active and would never turn it outwards.
  Json pin = {{"name", "Pin"},
              {"tag", "halka"},
              {"transform", {{"position", {0, -0.6}}}},
              {"collider", {{"box", {{"size", {0.1, 0.7}}}}}},
              {"components", Json::array({{{"class", "SpriteRenderer"},
                                           {"shape", "box"},
                                           {"size", {0.07, 0.7}},
                                           {"color", ball.colour},
                                           {"order", 5}}})},
              {"active", false}};
  return {{"name", ball.objectName},
          {"tag", ball.timed ? "topzamanli" : "top"},
          {"collider", {{"circle", ball.radius}}},
          {"body", "dynamic"},
          {"components", std::move(components)},
          {"children", Json::array({std::move(pin)})}};
}

}  // namespace rs::game::generation
