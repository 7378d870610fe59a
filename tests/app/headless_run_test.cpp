// End to end: the built executable run headless on a small scene of engine
// classes, read back through its trace; bad input gives one clear message.
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/kit/files.h"
#include "tests/kit/process.h"

namespace rs::app {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::runProcess;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Outcome {
  int status = -1;  // exit status, or -1 if the process did not exit normally
  std::string out;
  std::string err;
};

fs::path scratch(const std::string& name) {
  static std::atomic<int> counter{0};
  return fs::path(::testing::TempDir()) /
         ("rs_e2e_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name);
}

// Runs ringshot with the arguments as given: no shell sees them.
Outcome run(const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env = {}) {
  std::vector<std::string> argv{RS_RINGSHOT_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> vars{{"SDL_AUDIODRIVER", "dummy"},
                                          {"SDL_VIDEODRIVER", "dummy"}};
  for (const auto& [k, v] : env) vars[k] = v;
  const ProcessResult p = runProcess(argv, {.env = vars, .keepOut = true});
  if (!p.started) ADD_FAILURE() << "cannot start " << RS_RINGSHOT_EXE;
  return {p.exited ? p.code : -1, p.out, p.err};
}

std::string clicker() {
  return std::string(RS_FIXTURES_DIR) + "/app/clicker";
}

std::vector<nlohmann::ordered_json> parseTrace(const std::string& text) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// The trace of the clicker scene played for 80 frames.
std::string playClicker(const std::string& traceArg = {}) {
  const fs::path trace = scratch("trace.jsonl");
  const Outcome o =
      run({"--headless", "--content", clicker(), "--input", clicker() + "/play.txt", "--trace",
           traceArg.empty() ? trace.string() : traceArg, "--frames", "80"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.err, IsEmpty());
  if (!traceArg.empty()) return o.out;
  const std::string text = readFile(trace);
  fs::remove(trace);
  return text;
}

TEST(HeadlessRun, TraceShowsTheScriptReachingTheScene) {
  const auto lines = parseTrace(playClicker());
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    auto it = l.begin();
    ASSERT_EQ(it.key(), "frame");
    ASSERT_EQ((++it).key(), "time");
    ASSERT_EQ((++it).key(), "event");
  }
  auto find = [&](const std::string& event,
                  const nlohmann::ordered_json& fields) -> nlohmann::ordered_json {
    for (const auto& l : lines) {
      if (l["event"] != event) continue;
      bool all = true;
      for (const auto& [k, v] : fields.items()) all = all && l.contains(k) && l[k] == v;
      if (all) return l;
    }
    ADD_FAILURE() << "no " << event << " " << fields.dump();
    return {};
  };
  EXPECT_EQ(find("scene_load", {{"index", 0}, {"name", "0"}})["frame"], 0);
  // "@2 click Go": the button's action fires the animator's trigger in that frame.
  EXPECT_EQ(find("click", {{"object", "Go"}, {"used", true}})["frame"], 2);
  EXPECT_EQ(find("trigger", {{"object", "Mover"}, {"trigger", "go"}})["frame"], 2);
  // The clip's event half a second later changes the text.
  EXPECT_EQ(find("text", {{"object", "Label"}, {"text", "moved"}})["frame"], 31);
  // "1.0 type Name Ada", "1.1 submit Name": the field's text reaches the label.
  EXPECT_EQ(find("input", {{"action", "type"}})["frame"], 59);
  const auto submit = find("submit", {{"object", "Name"}, {"text", "Ada"}});
  EXPECT_EQ(submit["frame"], 65);
  EXPECT_EQ(submit["time"], 1.1);
  EXPECT_EQ(find("text", {{"object", "Label"}, {"text", "Ada"}})["frame"], 65);
}

TEST(HeadlessRun, SameRunTwiceGivesAByteIdenticalTrace) {
  const std::string first = playClicker();
  const std::string second = playClicker();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_EQ(playClicker("-"), first) << "the trace on stdout is the same trace";
}

// The game's log lines of a headless run: in the trace and the log file of
// the user's state folder, on the terminal only with --verbose, and then
// never in a trace that has standard output.
TEST(HeadlessRun, LogLinesGoToTheLogFileAndToStandardOutputOnlyWhenAsked) {
  const fs::path home = scratch("state");
  const fs::path log = home / "ringshot" / "ringshot.log";
  const std::map<std::string, std::string> env{{"XDG_STATE_HOME", home.string()}};
  const std::string levels = std::string(RS_FIXTURES_DIR) + "/levels";
  const std::vector<std::string> menu{"--headless", "--content", levels, "--frames", "5"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = menu;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };

  const Outcome quiet = run(with({"--trace", "-"}), env);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  std::vector<std::string> logged;
  for (const auto& l : parseTrace(quiet.out)) {
    if (l["event"] == "log") logged.push_back(l["message"]);
  }
  ASSERT_FALSE(logged.empty()) << "the menu logs a line as it loads";
  EXPECT_THAT(quiet.err, IsEmpty());
  std::string lines;
  for (const auto& m : logged) lines += m + "\n";
  EXPECT_EQ(readFile(log), lines);

  const Outcome plain = run(menu, env);
  EXPECT_EQ(plain.status, 0);
  EXPECT_THAT(plain.out, IsEmpty());
  EXPECT_THAT(plain.err, IsEmpty());
  EXPECT_EQ(readFile(log), lines) << "the last run's lines only";

  const Outcome verbose = run(with({"--verbose"}), env);
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(verbose.out, lines);
  EXPECT_THAT(verbose.err, IsEmpty());

  // The trace keeps standard output to itself: every line of it is an event.
  const Outcome both = run(with({"--verbose", "--trace", "-"}), env);
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(parseTrace(both.out).size(), parseTrace(quiet.out).size());
  EXPECT_EQ(both.err, lines);

  // A state folder that cannot be made is no reason to stop.
  test::writeFile(home / "blocked", "a file, not a folder");
  const Outcome blocked = run(menu, {{"XDG_STATE_HOME", (home / "blocked").string()}});
  EXPECT_EQ(blocked.status, 0);
  EXPECT_THAT(blocked.err, IsEmpty());
  fs::remove_all(home);
}

struct BadRun {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> pieces;  // what the one line of stderr names
};

void PrintTo(const BadRun& c, std::ostream* os) {
  *os << c.name;
}

class HeadlessRunError : public ::testing::TestWithParam<BadRun> {};

TEST_P(HeadlessRunError, ExitsNonZeroWithOneClearMessage) {
  const BadRun c = GetParam();
  std::vector<std::string> args{"--headless"};
  for (const auto& a : c.args) {
    std::string arg = a;
    if (const size_t at = arg.find("$F"); at != std::string::npos) {
      arg.replace(at, 2, RS_FIXTURES_DIR);
    }
    args.push_back(arg);
  }
  const Outcome o = run(args);
  EXPECT_NE(o.status, 0);
  EXPECT_GT(o.status, 0) << "ended by a signal";
  ASSERT_FALSE(o.err.empty());
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line:\n" << o.err;
  EXPECT_THAT(o.err, ::testing::StartsWith("ringshot: "));
  for (const auto& p : c.pieces) EXPECT_THAT(o.err, HasSubstr(p));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessRunError,
    ::testing::Values(
        BadRun{"MalformedScene",
               {"--content", "$F/app/broken", "--frames", "3"},
               {"app/broken/menu.json", "object \"Label\"", "field \"sise\"",
                "Text has no field \"sise\""}},
        BadRun{"MalformedInputScript",
               {"--content", "$F/app/clicker", "--input", "$F/app/clicker/bad_play.txt"},
               {"bad_play.txt:2:", "unknown action \"clikc\""}},
        BadRun{
            "UnknownScene", {"--content", "$F/app/clicker", "--scene", "4"}, {"--scene", "\"4\""}},
        BadRun{"SceneGivenAsAPath",
               {"--content", "$F/app/clicker", "--scene", "menu.json"},
               {"--scene", "\"menu.json\""}},
        BadRun{"FramesNotANumber", {"--frames", "abc"}, {"--frames", "\"abc\""}},
        BadRun{"FramesOutOfRange", {"--frames", "0"}, {"--frames"}},
        BadRun{"UnknownOption", {"--bogus"}, {"--bogus"}},
        BadRun{"MissingContent", {"--content", "/nonexistent/content"}, {"/nonexistent/content"}},
        BadRun{"MissingInput",
               {"--content", "$F/app/clicker", "--input", "/nonexistent/play.txt"},
               {"/nonexistent/play.txt"}},
        BadRun{"UnwritableTrace",
               {"--content", "$F/app/clicker", "--trace", "/nonexistent/dir/t.jsonl"},
               {"--trace", "/nonexistent/dir/t.jsonl"}}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace rs::app
