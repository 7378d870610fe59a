// Input scripts: a bad line is an error naming its number; timed and @frame
// events reach the game in the frame they name.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/gui.h"
#include "engine/input/input_script.h"
#include "engine/media/text.h"
#include "engine/scene/registry.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds the one extra verb these scripts use. Its check returns the complaint for bad arguments,
// which ends up in the parse error, or an empty string to accept them. The pointer is copied into
// the run callback, so the vector it names must outlive the script; without one, running the verb
// records nothing.
std::map<std::string, Directive> adDirective(std::vector<std::string>* ran = nullptr) {
  Directive ad;
  ad.check = [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "watched" && args[0] != "closed")) {
      return "expected \"ad watched|closed\"";
    }
    return {};
  };
  ad.run = [ran](const std::vector<std::string>& args) {
    // The check above has already insisted on exactly one argument, so the first is there.
    if (ran) ran->push_back(args.at(0));
  };
  return {{"ad", ad}};
}

struct BadLine {
  std::string text;
  int32_t line;
  std::string piece;
};

// PrintToString quotes the text and escapes its line breaks, which keeps the description of a
// failing row on one line.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " fails on line " << c.line;
}

class InputScriptError : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptError, NamesTheLine) {
  const BadLine c = GetParam();
  try {
    InputScript::parse(c.text, "play.txt", adDirective());
    // FAIL returns from the test and does not throw, so the handler below sees only errors from
    // the parser.
    FAIL() << "parsed";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("play.txt:" + std::to_string(c.line) + ": "));
    EXPECT_THAT(e.what(), HasSubstr(c.piece));
  }
}

// The rows cover times and frame numbers first, then the arguments of each verb. "1e9" is refused
// although it reads as a number, and "1.5s" because of what follows the number. The last row has
// CRLF line ends, which must neither upset the count nor hide the directive's complaint. Tests are
// named by index, since the script texts hold characters that gtest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptError,
    ::testing::Values(BadLine{"0.5 use\n1 jump\n", 2, "unknown action \"jump\""},
                      BadLine{"# a comment\n\n   \n1 jump # no such verb\n", 4, "unknown action"},
                      BadLine{"soon use\n", 1, "\"soon\" is not a time in seconds"},
                      BadLine{"-1 use\n", 1, "not a time in seconds"},
                      BadLine{"1e9 use\n", 1, "not a time in seconds"},
                      BadLine{"1.5s use\n", 1, "not a time in seconds"},
                      BadLine{"@1.5 use\n", 1, "not a frame number"},
                      BadLine{"@ use\n", 1, "not a frame number"},
                      BadLine{"@x use\n", 1, "not a frame number"},
                      BadLine{"use\n", 1, "expected \"<time> <action>\""},
                      BadLine{"1 use now\n", 1, "\"use\" takes nothing more"},
                      BadLine{"1 press 7\n", 1, "pointer button is 0, 1 or 2"},
                      BadLine{"1 press 0 10\n", 1, "\"press\" takes [button] [x y]"},
                      BadLine{"1 press 0 ten 20\n", 1, "\"ten\" is not a number"},
                      BadLine{"1 key sideways w\n", 1, "expected \"key down|up <name>\""},
                      BadLine{"1 key down\n", 1, "expected \"key down|up <name>\""},
                      BadLine{"1 click\n", 1, "\"click\" names a button object"},
                      BadLine{"1 gui\n", 1, "\"gui\" gives a button caption"},
                      BadLine{"1 type Name\n", 1, "expected \"type <field> <text>\""},
                      BadLine{"1 submit\n", 1, "expected \"submit <field>\""},
                      BadLine{"1 submit A B\n", 1, "expected \"submit <field>\""},
                      BadLine{"1 use\r\n2 ad maybe\r\n", 2, "expected \"ad watched|closed\""}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// With no line to blame, the error must at least carry the path it was asked to open.
TEST(InputScript, LoadNamesAMissingFile) {
  try {
    InputScript::load("/nonexistent/play.txt", {});
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("/nonexistent/play.txt"));
  }
}

// A component that shows one immediate-mode button.
class RetryPanel final : public Component {
  RS_COMPONENT(RetryPanel)
 public:
  // The button call draws the control and answers whether it was pressed, so the note is made only
  // in the frame where a script line presses that caption.
  void onGui(Gui& gui) override {
    if (gui.button({10.0f, 10.0f, 200.0f, 80.0f}, "Retry")) note(frameCount(), "panel", "Retry");
  }
};

// Ties a parsed script to a world: play() sets up the feeding, frames() then drives it, and the
// tests read the probe's journal and the world's trace.
class ScriptedInput : public ::testing::Test {
 protected:
  void play(const std::string& text) {
    // Must come before the frames it is meant for: an @0 line is delivered only if the script is
    // in place when frame 0 asks for input. Calling it again replaces the script.
    script.emplace(InputScript::parse(text, "play.txt", adDirective(&adsRan)));
    w->onInput = [this] { script->feed(*w); };
  }
  // The frames in which the probe saw `what`.
  std::vector<int64_t> framesWith(const std::string& what) {
    std::vector<int64_t> out;
    for (const auto& e : journal()) {
      const size_t space = e.find(' ');
      // Entries read "<frame> <label> <what>", so the first space ends the number: "3 reader press
      // 100 200" gives frame 3 when asked for "press 100 200".
      if (e.substr(space + 1) == "reader " + what) out.push_back(std::stoll(e.substr(0, space)));
    }
    return out;
  }

  TestWorld w;
  std::optional<InputScript> script;
  std::vector<std::string> adsRan;
};

TEST_F(ScriptedInput, TimedAndFrameEventsArriveInTheirFrames) {
  TestProbe& reader = w->createObject("Reader").addComponent<TestProbe>();
  reader.label = "reader";
  // The probe writes down what a game hook would see. Presses show for a single frame, while a
  // held key is noted again in each frame until it is released.
  reader.whenFrame = [](TestProbe& self) {
    const InputState& in = self.input();
    if (in.usePressed) self.note("use");
    if (in.pointerPressed[0]) {
      // The casts drop the fraction, so the note reads "press 100 200" and not a float with six
      // decimals.
      self.note("press " + std::to_string(static_cast<int>(in.pointer.x)) + " " +
                std::to_string(static_cast<int>(in.pointer.y)));
    }
    if (in.pointerPressed[1]) self.note("press 1");
    if (in.keyHeld("w")) self.note("w");
  };
  // Frames are 5 ticks: a time lands in the first frame whose game time
  // reaches it (0.1 s = tick 30, the end of frame 5); @N is frame N.
  play(
      "# comments and blank lines are allowed\n"
      "\n"
      "0.1 use\n"
      "@0 use\n"
      "@3 press 0 100 200\n"
      "0.05 press 1   # 15 ticks: frame 2\n"
      "@7 key down w\n"
      "0.2 key up w\n"
      "1 ad watched\n");
  // The latest line is due at 1 s, which is tick 300, the end of frame 59; 70 frames go well past
  // it.
  w.frames(70);
  EXPECT_THAT(framesWith("use"), ElementsAre(0, 5));
  EXPECT_THAT(framesWith("press 100 200"), ElementsAre(3));
  EXPECT_THAT(framesWith("press 1"), ElementsAre(2));
  // The release at 0.2 s is tick 60, the end of frame 11. That frame already sees the key up, so
  // 10 is the last frame in which it is held.
  EXPECT_THAT(framesWith("w"), ElementsAre(7, 8, 9, 10));
  EXPECT_THAT(adsRan, ElementsAre("watched"));
  EXPECT_TRUE(script->finished());

  const auto inputs = w.events("input");
  // One event for each of the seven script lines that are not blank or a comment.
  ASSERT_EQ(inputs.size(), 7u);
  // Events are traced in the order they are delivered, not as written: "@0 use" is the second
  // event in the script but the first here.
  EXPECT_EQ(inputs[0]["frame"], 0);
  EXPECT_EQ(inputs[0]["action"], "use");
  const auto ad = inputs.back();
  EXPECT_EQ(ad["frame"], 59);
  EXPECT_EQ(ad["action"], "ad");
  EXPECT_EQ(ad["args"], nlohmann::json::array({"watched"}));
}

// Lines due in one frame arrive in it, each once: the frame-numbered ones
// first, then the timed ones by time, lines of the same time as written.
TEST_F(ScriptedInput, LinesOfOneFrameArriveOnceInTheirOrder) {
  // 0.02 s is tick 6, in frame 1; 0.01 s is tick 3, in frame 0.
  play(
      "0.02 key down a\n"
      "@1 key down b\n"
      "0.02 key up a\n"
      "0.01 key down c\n"
      "@1 key down d\n"
      "5 use\n");
  w.frames(10);
  using Seen = std::pair<int64_t, std::string>;
  // Each key line differs in its arguments, so the frame and the arguments together tell which
  // line was delivered and when.
  std::vector<Seen> seen;
  for (const auto& e : w.events("input")) {
    seen.emplace_back(e["frame"].get<int64_t>(), e["args"].dump());
  }
  EXPECT_THAT(seen, ElementsAre(Seen{0, R"(["down","c"])"}, Seen{1, R"(["down","b"])"},
                                Seen{1, R"(["down","d"])"}, Seen{1, R"(["down","a"])"},
                                Seen{1, R"(["up","a"])"}));
  // Only "5 use" is still waiting. It falls on tick 1500, the end of frame 299, so 10 frames are
  // too few and the 300 more are enough.
  EXPECT_FALSE(script->finished());
  w.frames(300);
  EXPECT_TRUE(script->finished());
  // Still one event per line after all those frames: nothing is delivered a second time.
  EXPECT_EQ(w.events("input").size(), 6u);
}

// Each verb has its own frame, so the number in front of a journal entry shows which script line
// caused it. The Ping and Echo operations report to the same probe.
TEST_F(ScriptedInput, ClickTypeSubmitAndGuiReachTheirControls) {
  GameObject& go = w->createObject("Go");
  Button& button = go.addComponent<Button>();
  TestProbe& target = go.addComponent<TestProbe>();
  target.label = "target";
  const ClassInfo& probeClass = testClasses()->require("TestProbe");
  Action ping;
  ping.target = target.shared_from_this();
  ping.operation = probeClass.operation("Ping");
  button.onClick.push_back(ping);

  InputField& field = w->createObject("Name").addComponent<InputField>();
  Action echo;
  echo.target = target.shared_from_this();
  echo.operation = probeClass.operation("Echo");
  // Makes the submitted text the operation's argument, which is how the typed name comes to stand
  // in the Echo entry.
  echo.passesText = true;
  field.onSubmit.push_back(echo);
  w->createObject("Panel").addComponent<RetryPanel>();

  // A comment after a name or a text is not part of it.
  play(
      "@2 click Go   # the button\n"
      "@3 type Name Ada  Lovelace\t# two spaces kept\r\n"
      "@4 submit Name\n"
      "@5 gui Retry # caption\n"
      "@6 click Nobody\n");
  // Runs frames 0 to 7, one more than the last script line needs.
  w.frames(8);
  EXPECT_THAT(journal(), Contains("2 target Ping"));
  EXPECT_THAT(journal(), Contains("4 target Echo Ada  Lovelace")) << "typed text is kept as typed";
  EXPECT_THAT(journal(), Contains("5 panel Retry"));
  const auto clicks = w.events("click");
  // The script has two click lines, but the one naming "Nobody" finds no button and leaves a log
  // entry instead of a click event.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["object"], "Go");
  EXPECT_EQ(clicks[0]["used"], true);
  const auto submits = w.events("submit");
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0]["text"], "Ada  Lovelace");
  const auto logs = w.events("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["frame"], 6);
  EXPECT_EQ(logs[0]["message"], "play.txt:5: no active button \"Nobody\" to click");
}

// Separates finding a button from its taking effect: the click is traced because an active object
// was found, but its "used" value is false and the action does not run.
TEST_F(ScriptedInput, SwitchedOffButtonIsClickedButDoesNothing) {
  GameObject& go = w->createObject("Go");
  Button& button = go.addComponent<Button>();
  TestProbe& target = go.addComponent<TestProbe>();
  target.label = "target";
  Action ping;
  ping.target = target.shared_from_this();
  ping.operation = testClasses()->require("TestProbe").operation("Ping");
  button.onClick.push_back(ping);
  // Only the button is switched off; its object stays active, otherwise the script would not find
  // it at all.
  button.interactable = false;
  play("@1 click Go\n");
  w.frames(3);
  EXPECT_THAT(journal(), ::testing::Not(Contains("1 target Ping")));
  ASSERT_EQ(w.events("click").size(), 1u);
  EXPECT_EQ(w.events("click")[0]["used"], false);
}

}  // namespace
}  // namespace rs::engine::testing
