#pragma once

#include <string>
#include <vector>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// How a ball class of the levels looks: the plain balls wear the player's
// skin; a ball that plays differently shows it.
struct BallLook {
  const char* cls;
  bool timed;
  const char* colour;
  const char* pattern;
  bool skin;      // wears the player's skin
  bool endvoice;  // sounds the end when it ends the level
  double radius;
  const char* objectName;
};

// Every ball class a level may use, in the order their templates are written.
const std::vector<BallLook>& ballLooks();
// Null when the class has no template.
const BallLook* findBall(const std::string& cls);
// "mantik1, mantik1GM2, ...": for a message naming what a row may use.
std::string knownBalls();

// content/templates/ball_<class>.json.
Json ballTemplate(const BallLook& ball);

}  // namespace rs::game::generation
