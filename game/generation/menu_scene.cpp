/*
 * Builds the menu's scene as Json: the grid of level buttons, the field for a level's number, the
 * daily and endless entries, the ball skins, the bottom row and the how-to-play panel. menuScene
 * works out the grid, calls a helper for each group and sets the groups from top to bottom. The
 * buttons hold no behaviour: each carries a call that names an object, a class and a method, on
 * Menu, Info or Modes. References are name paths such as Levels/12/Star1, so the names given in
 * menuScene and the paths written in the helpers have to change together.
 */
#include "game/generation/menu_scene.h"

#include <array>
#include <string>

#include "game/generation/numbers.h"
#include "game/generation/scene_pieces.h"

namespace rs::game::generation {

namespace {

// The index is the skin's number: entry k is the method called by the button Skin k, whose
// BallSkin shows skin k. Reordering the list would make a button pick another ball than it shows.
// The strings are method names, so their spelling is part of the data.
constexpr std::array<const char*, 8> kSkinActions = {
    "selectClassicBall", "selectFootBall", "selectBaskettBall", "selectTennisBall",
    "selectBaseBall",    "selectPokeBall", "selectGolfBall",    "selectBillardBall"};

// Makes the button of level n, counted from 1, centred on x and y with size w by h. The number
// serves as object name, caption and argument: level 12 is Levels/12 and opens with "12". That
// path holds as long as the result is placed under an object named Levels.
Json levelButton(int32_t n, double x, double y, double w, double h) {
  const std::string name = std::to_string(n);
  const std::string path = "Levels/" + name;
  Json children = Json::array();
  // Stars drawn as stars, under the number.
  for (int32_t k = 1; k <= 3; ++k) {
    // The spacing and the drop follow the button's size, while the star stays 0.26 wide. On a
    // button of 1.4 by 0.9 the stars are 0.42 apart and 0.351 below the centre; on one of 0.78 by
    // 0.62, 0.234 and about 0.242.
    children.push_back(
        {{"name", "Star" + std::to_string(k)},
         {"active", false},
         {"transform", {{"position", {static_cast<double>(k - 2) * 0.21 * w / 0.7, -h * 0.39, 0}}}},
         {"components", Json::array({{{"class", "SpriteRenderer"},
                                      {"shape", "circle"},
                                      {"size", {0.26, 0.26}},
                                      {"color", {0, 0, 0, 0}},
                                      {"pattern", "star"},
                                      {"patternColor", "#ffd43b"},
                                      {"order", 8}}})}});
  }
  // A padlock in the corner of a locked button: a body and its shackle.
  Json shackle = {{"name", "Shackle"},
                  {"transform", {{"position", {0, 0.05, 0}}}},
                  {"components", Json::array({{{"class", "SpriteRenderer"},
                                               {"shape", "ring"},
                                               {"size", {0.13, 0.15}},
                                               {"thickness", 0.03},
                                               {"color", kDim},
                                               {"order", 8}}})}};
  // Drawn one order above the shackle: the body's top, at 0.03, covers the ring's lower end, at
  // -0.025, so that just the arch shows.
  Json body = {{"name", "Body"},
               {"transform", {{"position", {0, -0.03, 0}}}},
               {"components", Json::array({{{"class", "SpriteRenderer"},
                                            {"shape", "roundbox"},
                                            {"size", {0.17, 0.12}},
                                            {"color", kDim},
                                            {"order", 9}}})}};
  // Groups the two parts so that a single reference, lockMark, shows or hides the whole padlock.
  children.push_back({{"name", "Lock"},
                      {"active", false},
                      {"transform", {{"position", {w * 0.4, h * 0.24, 0}}}},
                      {"children", Json::array({std::move(shackle), std::move(body)})}});
  Json components = Json::array();
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "roundbox"},
                        {"size", {w, h}},
                        {"color", "#2b3140"},
                        {"order", 6}});
  // Numbers of three digits get a smaller size, to fit the narrow buttons of a large grid.
  components.push_back({{"class", "Text"},
                        {"text", name},
                        {"size", n < 100 ? 0.26 : 0.22},
                        {"color", kInk},
                        {"bold", true}});
  // The area that takes the tap is as large as the drawn box. The level is passed as text, the
  // same string as the name.
  components.push_back({{"class", "Button"},
                        {"size", {w, h}},
                        {"onClick", Json::array({call("Menu", "nextlevel", "bolum_ac", name)})}});
  // The stars and the padlock all start inactive; this component holds the references needed to
  // turn them on.
  components.push_back({{"class", "bolummantik"},
                        {"y1", refTo(path + "/Star1")},
                        {"y2", refTo(path + "/Star2")},
                        {"y3", refTo(path + "/Star3")},
                        {"lockMark", refTo(path + "/Lock")}});
  // Rounding to four places keeps the noise of binary fractions out of the written scene.
  return {{"name", name},
          {"tag", "levelButton"},
          {"transform", {{"position", {roundTo(x, 4), roundTo(y, 4), 0}}}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

// One button for each entry of kSkinActions, in a row centred on the Skins object.
Json skinButtons() {
  Json skins = Json::array();
  for (int32_t k = 0; k < static_cast<int32_t>(kSkinActions.size()); ++k) {
    Json components = Json::array();
    // No colour is given here; the BallSkin added next knows which skin the circle stands for.
    components.push_back(
        {{"class", "SpriteRenderer"}, {"shape", "circle"}, {"size", {0.6, 0.6}}, {"order", 6}});
    components.push_back({{"class", "BallSkin"}, {"skin", k}});
    // The area is wider than the circle of 0.6, for easier tapping, but narrower than the step of
    // 0.95, so that neighbours do not overlap.
    components.push_back({{"class", "Button"},
                          {"size", {0.8, 0.8}},
                          {"onClick", Json::array({call("Menu", "nextlevel",
                                                        kSkinActions[static_cast<size_t>(k)])})}});
    // The chosen skin wears a ring.
    Json chosen = {{"name", "Chosen"},
                   {"active", false},
                   {"components", Json::array({{{"class", "SpriteRenderer"},
                                                {"shape", "ring"},
                                                {"size", {0.86, 0.86}},
                                                {"thickness", 0.06},
                                                {"color", kGood},
                                                {"order", 7}}})}};
    // With eight skins 3.5 is the middle index, so x runs from -3.325 to 3.325. Another number of
    // skins needs another middle.
    skins.push_back({{"name", "Skin" + std::to_string(k)},
                     {"transform", {{"position", {(k - 3.5) * 0.95, 0, 0}}}},
                     {"components", std::move(components)},
                     {"children", Json::array({std::move(chosen)})}});
  }
  return skins;
}

Json bottomRow() {
  Json mute =
      button("Mute", -3.3, 0, "Sound", kRingColour, call("Menu", "nextlevel", "Mute"), 1.7, 0.26);
  // The stroke across the button, as wide as the button itself. The object is active but its Image
  // is disabled, so it is the Image that must be switched, and that is what Menu's muteOff refers
  // to.
  mute["children"] = Json::array({{{"name", "Off"},
                                   {"active", true},
                                   {"components", Json::array({{{"class", "Image"},
                                                                {"shape", "line"},
                                                                {"size", {1.7, 0.08}},
                                                                {"thickness", 0.08},
                                                                {"color", kBad},
                                                                {"order", 18},
                                                                {"enabled", false}}})}}});
  return Json::array({std::move(mute),
                      button("StoreA", -1.1, 0, "Store A", kDim,
                             call("Menu", "nextlevel", "LinkeYonlendir"), 1.7, 0.26),
                      button("StoreB", 1.1, 0, "Store B", kDim,
                             call("Menu", "nextlevel", "\u0130osLinki"), 1.7, 0.26),
                      button("Social", 3.3, 0, "Social", kDim,
                             call("Menu", "nextlevel", "Instagram"), 1.7, 0.26)});
}

// How to play, again, whenever the player asks.
Json infoPanel() {
  const TextStyle line{.order = 31};
  // button supplies the name and the place; its components are exchanged below.
  Json close =
      button("Close", 0, -1.7, "Play", kGood, call("Info", "Closeimage", "BilgiKapat"), 2.6);
  // Spelt out by hand to set order 32, which puts the button over the panel at 30 and the lines at
  // 31.
  Json components = Json::array();
  components.push_back({{"class", "SpriteRenderer"},
                        {"shape", "roundbox"},
                        {"size", {2.6, 0.75}},
                        {"color", kGood},
                        {"order", 32}});
  components.push_back(
      {{"class", "Text"}, {"text", "Play"}, {"size", 0.34}, {"color", "#0b0c10"}, {"bold", true}});
  components.push_back({{"class", "Button"},
                        {"size", {2.6, 0.75}},
                        {"onClick", Json::array({call("Info", "Closeimage", "BilgiKapat")})}});
  // Replaces the whole list, so the box, the caption and the click all have to be in the new one.
  close["components"] = std::move(components);
  Json texts =
      Json::array({text("Title", 0, 1.9, "How to play", 0.5, {.bold = true, .order = 31}),
                   text("Line1", 0, 1.0, "Tap to launch a ball at the ring.", 0.28, line),
                   text("Line2", 0, 0.45, "Every ball sticks and speeds it up.", 0.28, line),
                   text("Line3", 0, -0.1, "A ball that meets a pin ends the level,", 0.26, line),
                   text("Line4", 0, -0.6, "but a red one adds ten balls to go.", 0.26, line),
                   std::move(close)});
  // The panel is what opens and closes. Info around it stays active, since its Closeimage receives
  // the calls both to open, from HowToPlay, and to close.
  Json panel = {{"name", "Panel"},
                {"active", false},
                {"components", Json::array({{{"class", "SpriteRenderer"},
                                             {"shape", "roundbox"},
                                             {"size", {7.6, 5.4}},
                                             {"color", {0.05, 0.06, 0.09, 0.95}},
                                             {"order", 30}}})},
                {"children", std::move(texts)}};
  return {{"name", "Info"},
          {"transform", {{"position", {0, 0.8, 0}}}},
          {"components", Json::array({{{"class", "Closeimage"}, {"bilgi", refTo("Info/Panel")}}})},
          {"children", Json::array({std::move(panel)})}};
}

// The daily level and the endless run: a button each, a line under each saying what it holds
// (filled in by ModeEntries), and the past days' results under both.
Json modeEntries() {
  // The positions are relative to Modes at y -2.35. The lowest line ends up at -3.22, just above
  // the level field, whose top edge is at -3.5.
  const TextStyle line{.color = kDim, .order = 17};
  Json children = Json::array(
      {button("Daily", -1.3, 0, "Daily", kRingColour, call("Modes", "ModeEntries", "Daily"), 2.4),
       button("Endless", 1.3, 0, "Endless", kRingColour, call("Modes", "ModeEntries", "Endless"),
              2.4),
       text("DailyLine", -1.3, -0.57, "", 0.2, line),
       text("EndlessLine", 1.3, -0.57, "", 0.2, line), text("PastDays", 0, -0.87, "", 0.17, line)});
  // The component sits on the parent of the buttons, which call its Daily and Endless methods, and
  // it gets the three empty texts to fill.
  return {{"name", "Modes"},
          {"transform", {{"position", {0, -2.35, 0}}}},
          {"components", Json::array({{{"class", "ModeEntries"},
                                       {"dailyLine", refTo("Modes/DailyLine", "Text")},
                                       {"endlessLine", refTo("Modes/EndlessLine", "Text")},
                                       {"pastDays", refTo("Modes/PastDays", "Text")}}})},
          {"children", std::move(children)}};
}

}  // namespace

// Makes the whole menu for levels numbered from 1 to `levels`; zero or less gives an empty grid
// and leaves the rest in place.
Json menuScene(int32_t levels) {
  // Up to 25 levels make at most five rows of five large buttons; from 26 on there are ten smaller
  // ones in a row. The four sizes below follow the same choice.
  const int32_t cols = levels > 25 ? 10 : 5;
  const double w = cols == 10 ? 0.78 : 1.4;
  const double h = cols == 10 ? 0.62 : 0.9;
  // Steps from centre to centre, so each must exceed the button's size. Ten columns are 9 * 0.84 +
  // 0.78 = 8.34 wide in all, five are 7.8.
  const double gapX = cols == 10 ? 0.84 : 1.6;
  const double gapY = cols == 10 ? 0.7 : 1.05;
  Json buttons = Json::array();
  for (int32_t i = 0; i < levels; ++i) {
    const int32_t r = i / cols;
    const int32_t c = i % cols;
    // Centres the columns on x 0. The cast keeps the half: with ten columns the middle is 4.5, so
    // the button at i = 12, level 13, stands in column 2 at x -2.1 and y -0.7.
    const double x = (c - static_cast<double>(cols - 1) / 2) * gapX;
    // Rows go down from the Levels object at y 4.8. Ten small rows end at -1.5; an eleventh would
    // be at -2.2, where the mode buttons stand.
    const double y = static_cast<double>(-r) * gapY;
    buttons.push_back(levelButton(i + 1, x, y, w, h));
  }
  // The rings of the chosen skin, in the order of kSkinActions, so that an index means the same
  // skin in both lists.
  Json marks = Json::array();
  for (size_t k = 0; k < kSkinActions.size(); ++k) {
    marks.push_back(refTo("Skins/Skin" + std::to_string(k) + "/Chosen"));
  }
  Json objects = Json::array();
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"components", Json::array({{{"class", "Camera"}, {"size", 8}}})}});
  // Receives the clicks of the level, skin and bottom buttons as well as the typed number. Its
  // references lead to objects that are appended further down, under the names Bottom, ClosedLevel
  // and Skins.
  objects.push_back({{"name", "Menu"},
                     {"components", Json::array({{{"class", "nextlevel"},
                                                  {"muteOff", refTo("Bottom/Mute/Off", "Image")},
                                                  {"closedLevelText", refTo("ClosedLevel", "Text")},
                                                  {"skinMarks", std::move(marks)}}})}});
  objects.push_back(text("Title", 0, 7.3, "ringshot", 0.85, {.bold = true}));
  objects.push_back(button("Continue", 0, 6.1, "Continue", kGood,
                           call("Menu", "nextlevel", "ContinueGame"), 3.2));
  // How to play, again, whenever the player asks.
  objects.push_back(
      button("HowToPlay", 3.55, 6.1, "?", kDim, call("Info", "Closeimage", "BilgiAc"), 0.75, 0.4));
  // The name is fixed by levelButton, which writes Levels into its paths.
  objects.push_back({{"name", "Levels"},
                     {"transform", {{"position", {0, 4.8, 0}}}},
                     {"children", std::move(buttons)}});
  Json field = Json::array();
  field.push_back({{"class", "SpriteRenderer"},
                   {"shape", "roundbox"},
                   {"size", {4.2, 0.7}},
                   {"color", "#2b3140"},
                   {"order", 6}});
  // The submit action names a target and a method but no argument, unlike the level buttons, which
  // pass their number.
  field.push_back({{"class", "InputField"},
                   {"placeholder", "level number"},
                   {"size", {4.2, 0.7}},
                   {"textSize", 0.32},
                   {"onSubmit", Json::array({{{"target", refTo("Menu", "nextlevel")},
                                              {"call", "LevelSelect"}}})}});
  objects.push_back(modeEntries());
  objects.push_back({{"name", "LevelField"},
                     {"transform", {{"position", {0, -3.85, 0}}}},
                     {"components", std::move(field)}});
  // Empty at first; nextlevel writes to it through closedLevelText.
  objects.push_back(text("ClosedLevel", 0, -4.5, "", 0.3, {.color = kBad, .order = 17}));
  objects.push_back({{"name", "Skins"},
                     {"transform", {{"position", {0, -5.3, 0}}}},
                     {"children", skinButtons()}});
  objects.push_back(
      {{"name", "Bottom"}, {"transform", {{"position", {0, -6.6, 0}}}}, {"children", bottomRow()}});
  // Appended at the root, not under Menu, because the calls and the panel's reference start from
  // Info.
  objects.push_back(infoPanel());
  return {{"objects", std::move(objects)}};
}

}  // namespace rs::game::generation
