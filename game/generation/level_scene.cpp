/*
 * Builds the scene of one level as Json, from its row of the table. levelScene asks the helpers
 * above it and the piece makers for one object after another and gathers them in a flat list:
 * camera, field, HUD, result panels, controller. The objects meet by name: refTo and call write
 * paths such as EndScreen/RestartButton, so renaming an object means changing the paths that lead
 * to it. isTimed decides the controller's class, the check line's tag and which texts exist;
 * levelScene and controllerObject both ask it, so their branches have to agree.
 */
#include "game/generation/level_scene.h"

#include <cmath>
#include <cstdio>

#include "game/generation/field_pieces.h"
#include "game/generation/level_row.h"
#include "game/generation/numbers.h"
#include "game/generation/scene_pieces.h"

namespace rs::game::generation {

namespace {

// Taken off the solution's win time when the row has an intro, so that the wait before the first
// ball does not loosen the star thresholds.
constexpr double kIntroSeconds = 5.0;
constexpr double kHudTop = 8.35;  // the level's number; the view's top edge is at 8.8
constexpr double kHudLine = 7.6;  // the count and the countdown, above the pins' reach (7.05)
// Three, Two and One share this one spot and all start disabled, so they are meant to be shown in
// turn.
constexpr double kCountdownX = -3.7;
constexpr double kCountdownY = 6.4;
constexpr double kTipY = 1.2;  // the tip card, between the check line and the ring
// Game, EndScreen and WinScreen all stand here. WinScreen has no background of its own and relies
// on Game's, so the two must keep the same centre.
constexpr double kEndY = 1.0;  // the end panels' centre
// The end panels' size.
Json endPanel() {
  // Shared by the EndScreen's box and the box on the controller that backs the timed win, so that
  // both results get a panel of the same size.
  return {7.4, 4.8};
}

// Turns a plain call into a clip event by giving it a moment, 0 being the clip's start. The action
// is taken by value, so the caller's copy stays without a time.
Json withTime(Json action) {
  action["time"] = 0;
  return action;
}

// The first level's picture: how to play, for five seconds before the first ball.
Json introObject() {
  Json components = Json::array();
  components.push_back({{"class", "Image"},
                        {"shape", "roundbox"},
                        {"size", {7.4, 3.4}},
                        {"color", {0.05, 0.06, 0.09, 0.92}},
                        {"order", 30},
                        {"enabled", false}});
  // closeImage gets the picture beside it, the launcher and the Retry button. The Retry path
  // reaches into endScreen's children and must follow any change of name there.
  components.push_back({{"class", "closeImage"},
                        {"tanitim", refTo("Intro", "Image")},
                        {"topspawner", refTo("Launcher")},
                        {"reTry", refTo("EndScreen/RestartButton", "Button")}});
  const TextStyle ink{.order = 31};
  const TextStyle dim{.color = kDim, .order = 31};
  const TextStyle good{.color = kGood, .order = 31};
  return {{"name", "Intro"},
          {"transform", {{"position", {0, 0.8, 0}}}},
          {"components", std::move(components)},
          {"children",
           Json::array({text("Line1", 0, 0.9, "Tap to launch a ball.", 0.32, ink),
                        text("Line2", 0, 0.3, "Hit the ring, never a pin.", 0.32, ink),
                        text("Line3", 0, -0.3, "Every ball turns the ring faster.", 0.28, dim),
                        text("Line4", 0, -0.9, "Get ready...", 0.28, good)})}};
}

// The tips of the pieces this level brings in, one line each, until the first tap.
Json tipObject(const std::vector<std::string>& lines) {
  const auto n = static_cast<int64_t>(lines.size());
  // Half a unit for each line and 0.3 of margin: two lines make a card 1.3 high.
  const double height = 0.3 + 0.5 * static_cast<double>(n);
  Json texts = Json::array();
  for (int64_t k = 0; k < n; ++k) {
    // Centres the lines on the card, first line on top: three lines stand at 0.5, 0 and -0.5, a
    // single one at 0. The step of 0.5 is the same one the height is built from.
    const double y = static_cast<double>(n - 1) * 0.25 - static_cast<double>(k) * 0.5;
    texts.push_back(text("Line" + std::to_string(k + 1), 0, y, lines[static_cast<size_t>(k)], 0.26,
                         {.order = 21}));
  }
  // The card starts inactive, so the TipCard component sits on its parent, which stays active and
  // holds the reference to the card.
  Json card = {{"name", "Card"},
               {"active", false},
               {"components", Json::array({{{"class", "SpriteRenderer"},
                                            {"shape", "roundbox"},
                                            {"size", {8.6, height}},
                                            {"color", {0.12, 0.14, 0.19, 0.95}},
                                            {"order", 20}}})},
               {"children", std::move(texts)}};
  return {{"name", "Tip"},
          {"transform", {{"position", {0, kTipY, 0}}}},
          {"components", Json::array({{{"class", "TipCard"}, {"card", refTo("Tip/Card")}}})},
          {"children", Json::array({std::move(card)})}};
}

// The stars a win earned, under its score; LevelResult shows them.
Json starsObject() {
  Json stars = Json::array();
  // Counted from 1 because controllerObject refers to Stars/Star1 to Stars/Star3. The x positions
  // come out as -0.75, 0 and 0.75.
  for (int32_t k = 1; k <= 3; ++k) {
    // The circle's own colour has zero alpha, so what shows is the star pattern in its pattern
    // colour. Order 18 puts it over the panels at 15 and the result texts at 17.
    stars.push_back({{"name", "Star" + std::to_string(k)},
                     {"active", false},
                     {"transform", {{"position", {static_cast<double>(k - 2) * 0.75, 0, 0}}}},
                     {"components", Json::array({{{"class", "SpriteRenderer"},
                                                  {"shape", "circle"},
                                                  {"size", {0.7, 0.7}},
                                                  {"color", {0, 0, 0, 0}},
                                                  {"pattern", "star"},
                                                  {"patternColor", "#ffd43b"},
                                                  {"order", 18}}})}});
  }
  return {{"name", "Stars"},
          {"transform", {{"position", {0, 1.1, 0}}}},
          {"children", std::move(stars)}};
}

// The panel of a run that has ended, with positions relative to kEndY. It starts inactive, and the
// controller receives it as oyunsonuekrani.
Json endScreen() {
  Json components = Json::array();
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "roundbox"},
                        {"size", {3.6, 1.0}},
                        {"color", kGood},
                        {"order", 16}});
  // The continue components live for the whole run: the relay reaches them.
  components.push_back({{"class", "ContinueRelay"}});
  // The click goes to the ContinueRelay on this same object, by its full path from the root.
  components.push_back({{"class", "Button"},
                        {"size", {3.6, 1.0}},
                        {"onClick", Json::array({call("EndScreen/ContinueButton", "ContinueRelay",
                                                      "odulbutonu")})}});
  // Inactive in its own right inside a screen that is inactive too, so showing the screen does not
  // show this button. The controller has a separate reference to it, rewarbutton, for turning it
  // on.
  Json continueButton = {
      {"name", "ContinueButton"},
      {"active", false},
      {"transform", {{"position", {0, -0.25, 0}}}},
      {"components", std::move(components)},
      // The caption, and below it what the continue costs.
      {"children", Json::array({text("Caption", 0, 0.17, "Continue", 0.32,
                                     {.color = "#0b0c10", .bold = true, .order = 17}),
                                text("Cost", 0, -0.27, "after a short video", 0.2,
                                     {.color = "#0b0c10", .order = 17})})}};
  Json children = Json::array();
  // Empty until the controller fills it through its bestScore reference.
  children.push_back(text("BestScore", 0, 0.8, "", 0.28, {.color = kDim, .order = 17}));
  children.push_back(std::move(continueButton));
  // Retry and Menu call components on the Menu object, nextlevel and bolumac, so levelScene has to
  // add that object with both of them.
  children.push_back(button("RestartButton", -1.3, -1.3, "Retry", kRingColour,
                            call("Menu", "nextlevel", "reStart")));
  children.push_back(
      button("MenuButton", 1.3, -1.3, "Menu", kDim, call("Menu", "bolumac", "bolum_ac", "0")));
  return {{"name", "EndScreen"},
          {"active", false},
          {"transform", {{"position", {0, kEndY, 0}}}},
          {"components", Json::array({{{"class", "SpriteRenderer"},
                                       {"shape", "roundbox"},
                                       {"size", endPanel()},
                                       {"color", {0.05, 0.06, 0.09, 0.9}},
                                       {"order", 15}}})},
          {"children", std::move(children)}};
}

// The timed win's buttons, on the panel the win screen's animation raises.
Json winScreen() {
  // Buttons alone, without a SpriteRenderer: the panel behind them is the one on the Game object,
  // whose alpha the wonekran clip raises. The controller receives this object as wonekrani.
  return {{"name", "WinScreen"},
          {"active", false},
          {"transform", {{"position", {0, kEndY, 0}}}},
          {"children", Json::array({button("NextButton", -1.3, -1.3, "Next", kGood,
                                           call("Menu", "nextlevel", "ButtonClick")),
                                    button("MenuButton", 1.3, -1.3, "Menu", kDim,
                                           call("Menu", "bolumac", "bolum_ac", "0"))})}};
}

// Makes the Game object: the level's manager with its references, the star thresholds, and the
// animation that shows a win and records it. The row must already be checked, since time and count
// are read with at, which throws when the key is missing.
Json controllerObject(const Json& row, std::optional<double> winSeconds, const LevelLabel& label) {
  const bool timed = isTimed(row);
  const size_t gearCount = row.value("gears", Json::array()).size();
  // The manager has three rotator fields, and they are filled however many gears there are. With
  // none, all three point at Ring; with one, the second and third share Gear1; with two or more
  // they are Ring, Gear1 and Gear2, and further gears get no field here.
  const std::string second = gearCount > 0 ? "Gear1" : "Ring";
  const std::string third = gearCount > 1 ? "Gear2" : second;
  Json specs = Json::array();
  // Needs children named Skin0 to Skin7 under Launcher; the list's index is the skin's number.
  for (int32_t k = 0; k < 8; ++k) specs.push_back(refTo("Launcher/Skin" + std::to_string(k)));
  Json fields = {{"class", timed ? "GameManager2" : "GameManager"},
                 {"ballSpecs", std::move(specs)},
                 {"halka", refTo("Ring", "Rotator")},
                 {"halka2", refTo(second, "Rotator")},
                 {"halka3", refTo(third, "Rotator")},
                 {"spawntop", refTo("Launcher", "SpawnTop")},
                 {"animator", refTo("Game", "Animator")},
                 {"oyunsonuekrani", refTo("EndScreen")},
                 {"wonekrani", refTo("WinScreen")},
                 {"leveltexti", refTo("LevelText", "Text")},
                 {"failtexti", refTo("FailText", "Text")},
                 {"wontexti", refTo("WonText", "Text")},
                 {"scoreT1", refTo("ScoreText", "Text")},
                 {"scoreT2", refTo("EndScore", "Text")},
                 {"bestScore", refTo("EndScreen/BestScore", "Text")},
                 {"rewarbutton", refTo("EndScreen/ContinueButton")},
                 {"patla", {{"template", "explosion"}}},
                 {"endvoice", {{"sound", "end"}}}};
  // The texts named here are made by levelScene in its own timed branch. Written for an untimed
  // level, these references would point at nothing.
  if (timed) {
    fields["time"] = row.at("time");
    fields["timeT"] = refTo("TimeText", "Text");
    fields["uc"] = refTo("Three", "Text");
    fields["iki"] = refTo("Two", "Text");
    fields["bir"] = refTo("One", "Text");
    fields["timesUp"] = refTo("TimesUp", "Text");
  }
  // A numbered level writes neither key, so a manager without them is an ordinary level.
  if (label.mode != LevelMode::numbered) {
    fields[kModeField] = std::string(modeName(label.mode));
    fields[kCaptionField] = label.caption;
  }
  // Stars by time, from the level's own solution: three for about the
  // solver's pace, two for a steadier hand. Without a solution yet, from the count.
  double quick = 0;
  double steady = 0;
  if (winSeconds) {
    // For a win at 17 s in a level with an intro, played is 12, quick is 13 and steady is 27. The
    // thresholds below then become 8700 for three stars and 7300 for two.
    const double played = *winSeconds - (row.value("intro", false) ? kIntroSeconds : 0.0);
    quick = roundTo(played + 1.0, 2);
    steady = roundTo(played * 2.0 + 3.0, 2);
  } else {
    // An allowance per ball instead: a count of 10 gives 11.5 and 21 seconds, so 8850 and 7900
    // points. The intro is not taken off here, because these times are not measured from the
    // scene's start.
    const auto count = static_cast<double>(row.at("count").get<int64_t>());
    quick = count * 1.0 + 1.5;
    steady = count * 1.8 + 3.0;
  }
  // Called on the LevelResult of this same object. The method differs for a timed level, as the
  // manager's class does.
  const Json record = call("Game", "LevelResult", timed ? "Record2" : "Record");
  Json stars = Json::array();
  for (int32_t k = 1; k <= 3; ++k) stars.push_back(refTo("Stars/Star" + std::to_string(k)));
  Json components = Json::array();
  components.push_back({{"class", "AudioSource"}});
  // The timed win's panel, fully transparent until the wonekran clip fades it in.
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "roundbox"},
                        {"size", endPanel()},
                        {"color", {0.05, 0.06, 0.09, 0.0}},
                        {"order", 15}});
  // The win screen's animation raises the panel behind the win's texts and
  // records the score, once the win stands.
  Json clips = Json::array();
  // A clip with neither events nor tracks: the trigger has something to start, yet it moves
  // nothing and records nothing.
  clips.push_back({{"trigger", "oyunsonu"}});
  // Fades the panel in over 0.2 s to an alpha of 0.9, the same as the EndScreen's box. The score
  // is recorded by the event at time 0, so it does not wait for the fade.
  clips.push_back({{"trigger", "wonekran"},
                   {"events", Json::array({withTime(record)})},
                   {"tracks", Json::array({{{"property", "alpha"},
                                            {"start", 0},
                                            {"end", 0.2},
                                            {"from", 0},
                                            {"to", 0.9},
                                            {"ease", "out"}}})}});
  components.push_back({{"class", "Animator"}, {"clips", std::move(clips)}});
  // Each second costs 100 points out of 10000, and trunc drops the fraction so that the thresholds
  // are written as whole numbers.
  components.push_back({{"class", "LevelResult"},
                        {"threeStars", static_cast<int64_t>(std::trunc(10000 - quick * 100))},
                        {"twoStars", static_cast<int64_t>(std::trunc(10000 - steady * 100))},
                        {"stars", std::move(stars)}});
  components.push_back(std::move(fields));
  return {{"name", "Game"},
          {"transform", {{"position", {0, kEndY, 0}}}},
          {"components", std::move(components)}};
}

// Keeps the decimal on whole seconds, so 20 reads "20.0". snprintf cuts a text longer than the
// buffer instead of writing past it.
std::string fixed1(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

}  // namespace

Json levelScene(const Json& row, std::optional<double> winSeconds,
                const std::vector<std::string>& tips, const LevelLabel& label) {
  const bool timed = isTimed(row);
  // Worked out once and handed to the ring, the launcher and the twin, and read for the check
  // line, so that all of them stand by the same measures.
  const Layout layout(row);
  Json objects = Json::array();
  // A little above the middle, so that the ring and the launcher share the screen.
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"transform", {{"position", {0, 0.8, 0}}}},
                     {"components", Json::array({{{"class", "Camera"}, {"size", 8}}})}});
  objects.push_back(ringObject(row, layout));
  // The tag tells a timed level's line from an untimed one's. The collider is 0.3 high while the
  // drawn line is 0.02, so a ball touches it a little before it meets the visible line.
  objects.push_back({{"name", "CheckLine"},
                     {"tag", timed ? "checkzaman" : "check"},
                     {"transform", {{"position", {0, layout.checkY, 0}}}},
                     {"collider", {{"box", {{"size", {9, 0.3}}}}}},
                     {"components", Json::array({{{"class", "SpriteRenderer"},
                                                  {"shape", "line"},
                                                  {"size", {9, 0.02}},
                                                  {"thickness", 0.02},
                                                  {"color", {1, 1, 1, 0.12}},
                                                  {"order", 1}}})}});
  // Raised before use, so the first gear is number 1, which is what controllerObject's Gear1 and
  // Gear2 count on. It goes back to 0 for the zones, and a missing key means an empty list and no
  // pass.
  int32_t i = 0;
  for (const Json& g : row.value("gears", Json::array())) objects.push_back(gearObject(++i, g));
  i = 0;
  for (const Json& z : row.value("zones", Json::array())) objects.push_back(zoneObject(++i, z));
  // Asked first because row is const: indexing it cannot add a missing key.
  if (row.contains("combo")) {
    for (Json& band : comboObjects(row["combo"])) objects.push_back(std::move(band));
  }
  objects.push_back(launcherObject(row, layout));
  if (row.contains("twin")) objects.push_back(twinObject(row, layout));
  Json controller = controllerObject(row, winSeconds, label);
  // For a label that is not numbered the caption takes the number's place, and the row's own level
  // is not read.
  const std::string levelText = label.mode == LevelMode::numbered
                                    ? "Level " + std::to_string(row.at("level").get<int64_t>())
                                    : "Level " + label.caption;
  // The HUD stands above the highest reach of the ring's pins.
  objects.push_back(text("LevelText", 0, kHudTop, levelText, 0.45, {.bold = true}));
  // A timed level shows its countdown one unit right of this text, on its line.
  objects.push_back(text("ScoreText", timed ? Json(-0.5) : Json(0), kHudLine,
                         timed ? "Score = 0" : "Elapsed Time : 0", 0.32,
                         {.color = kDim, .align = timed ? "right" : ""}));
  // The result texts start disabled and stand on the end panel, which reaches from y -1.4 to 3.4;
  // order 17 draws them over its 15. FailText and WonText share one spot, so just one of them may
  // be enabled at a time.
  objects.push_back(text("FailText", 0, 2.45, "Level Failed", 0.55,
                         {.color = kBad, .bold = true, .enabled = false, .order = 17}));
  objects.push_back(text("WonText", 0, 2.45, "Level Complete!", 0.52,
                         {.color = kGood, .bold = true, .enabled = false, .order = 17}));
  objects.push_back(
      text("EndScore", 0, 1.8, "Score = 10000", 0.3, {.enabled = false, .order = 17}));
  objects.push_back(starsObject());
  objects.push_back(endScreen());
  objects.push_back(winScreen());
  // Draws nothing; it is the target of the calls made by the buttons of both end screens.
  objects.push_back(
      {{"name", "Menu"},
       {"components", Json::array({{{"class", "nextlevel"}}, {{"class", "bolumac"}}})}});
  objects.push_back({{"name", "Log"}, {"components", Json::array({{{"class", "LevelLog"}}})}});
  // Some of the texts it refers to are appended after it, so the references must be resolved by
  // name once the whole list is there.
  objects.push_back(std::move(controller));
  if (timed) {
    // Starts with the full time, so a row with 20 reads "Time Left = 20.0". Left-aligned at 0.5,
    // it grows away from the score, which is right-aligned at -0.5.
    objects.push_back(text("TimeText", 0.5, kHudLine, "Time Left = " + fixed1(number(row["time"])),
                           0.32, {.align = "left"}));
    // The last seconds, beside the ring and clear of the balls' path.
    const TextStyle countdown{.color = kBad, .bold = true, .enabled = false};
    objects.push_back(text("Three", kCountdownX, kCountdownY, "3", 1.0, countdown));
    objects.push_back(text("Two", kCountdownX, kCountdownY, "2", 1.0, countdown));
    objects.push_back(text("One", kCountdownX, kCountdownY, "1", 1.0, countdown));
    objects.push_back(
        text("TimesUp", 0, 3.15, "Time's up", 0.3, {.bold = true, .enabled = false, .order = 17}));
  }
  // Missing means no intro. controllerObject reads the same key to take off kIntroSeconds, with
  // the same default.
  if (row.value("intro", false)) objects.push_back(introObject());
  if (!tips.empty()) objects.push_back(tipObject(tips));
  return {{"objects", std::move(objects)}};
}

}  // namespace rs::game::generation
