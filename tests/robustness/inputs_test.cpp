// Inputs that cannot hurt: time values far beyond any game, input scripts of any size or
// bytes, links and their opener, a command line or a trace that goes wrong, a run without a
// home folder, and a log that would grow without end. Each gives one clear line, never undefined
// behaviour, never a program the content chose.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/routine/routine.h"
#include "engine/store/save_path.h"
#include "engine/time/clock.h"
#include "platform/analytics/event_log_file.h"
#include "platform/device/local_device.h"
#include "tests/kit/environment.h"
#include "tests/robustness/game_process.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A folder for one test, emptied at the start and removed at the end. The process id in its name
// keeps test programs that run at the same time apart. The destructor takes an error code because
// an exception thrown there would end the program.
struct Scratch {
  explicit Scratch(const std::string& name)
      : path(fs::temp_directory_path() /
             ("ringshot-inputs-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// The content is the shared short copy, so a test that changes content must go through contentCopy
// instead. The test's own arguments come last.
GameProcess::Options headless(std::vector<std::string> more) {
  GameProcess::Options o;
  o.args = {"--headless", "--content", shortShippedContent().string()};
  o.args.insert(o.args.end(), more.begin(), more.end());
  return o;
}

// A copy of the short shipped content in the scratch folder, for a test to change.
fs::path contentCopy(const Scratch& dir) {
  const fs::path content = dir.path / "content";
  fs::remove_all(content);
  fs::copy(shortShippedContent(), content, fs::copy_options::recursive);
  return content;
}

// Runs the game on the content (with `more` arguments) for a few frames: it
// must refuse to start with exit status 2 and one line, given back in `line`.
void expectRefusal(const fs::path& content, std::vector<std::string> more, std::string& line) {
  GameProcess::Options o;
  o.args = {"--headless", "--content", content.string()};
  o.args.insert(o.args.end(), more.begin(), more.end());
  // A game that wrongly accepts the content then stops after five frames and fails the status
  // check, instead of playing on and blocking wait().
  o.args.insert(o.args.end(), {"--frames", "5"});
  GameProcess game(o);
  EXPECT_EQ(game.wait(), 2) << game.err().substr(0, 300);
  const auto lines = game.errLines();
  // ASSERT returns from this helper only, not from the test, and needs a void function. That is
  // why the line comes back through a parameter and why callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(lines.size(), 1u) << game.err().substr(0, 300);
  line = lines[0];
}

// --- time values ---------------------------------------------------------------------

TEST(TimeValues, TicksSaturateInsteadOfOverflowing) {
  EXPECT_EQ(engine::secondsToTicks(1.0), 300);
  // Both values lie beyond the limit and so must give the same clamped tick count.
  EXPECT_EQ(engine::secondsToTicks(1e30), engine::secondsToTicks(1e20));
  // The limit has to sit between two bounds. 2^40 ticks at 300 a second are about 116 years,
  // longer than any run; below half the int64_t range, two clamped values can be added without
  // overflow.
  EXPECT_GT(engine::secondsToTicks(1e30), int64_t{1} << 40);
  EXPECT_LT(engine::secondsToTicks(1e30), std::numeric_limits<int64_t>::max() / 2);
  EXPECT_GT(engine::secondsToTicks(-1e30), std::numeric_limits<int64_t>::min() / 2);
  // NaN has no nearest tick and converting it to an integer is undefined in C++, so it is mapped
  // to 0 explicitly.
  EXPECT_EQ(engine::secondsToTicks(std::nan("")), 0);
  EXPECT_EQ(engine::secondsToTicks(std::numeric_limits<double>::infinity()),
            engine::secondsToTicks(1e30));
  EXPECT_EQ(engine::waitSeconds(std::nan("")).seconds, 0.0);
  EXPECT_LT(engine::waitSeconds(1e300).seconds, 1e10);
}

TEST(TimeValues, AHugeOrEndlessDelayKeepsTheObject) {
  engine::World world({.logToStderr = false});
  engine::GameObject& o = world.createObject("Probe");
  // A delay that overflowed into a tick already past would destroy the object within the three
  // frames below. Infinity is tried as well as 1e30, as it is a value that no finite limit was
  // computed from.
  world.destroy(o, 1e30f);
  world.destroy(o, std::numeric_limits<float>::infinity());
  for (int i = 0; i < 3; ++i) world.frame(5);
  EXPECT_FALSE(o.isDestroyed());
}

// A template whose Lifetime lasts 1e+30 s is refused at load, with the usual one line.
TEST(TimeValues, ATimeBeyondTheClockInContentIsOneLineAndExitTwo) {
  const Scratch dir("lifetime");
  const fs::path content = contentCopy(dir);
  const fs::path file = content / "templates" / "explosion.json";
  // The stream is a temporary that closes with this statement, so the same file can be truncated
  // and rewritten below from the parsed copy.
  Json t = Json::parse(std::ifstream(file));
  for (auto& c : t["components"]) {
    if (c["class"] == "Lifetime") c["seconds"] = 1e30;
  }
  std::ofstream(file, std::ios::trunc) << t.dump(1);
  std::string line;
  // The level's explosion is built with a later scene: checked when asked.
  ASSERT_NO_FATAL_FAILURE(expectRefusal(content, {"--check-scenes"}, line));
  EXPECT_THAT(line, HasSubstr("templates/explosion.json"));
  EXPECT_THAT(line, HasSubstr("\"seconds\""));
  EXPECT_THAT(line, HasSubstr("expected seconds"));
}

// --- input scripts ---------------------------------------------------------------------

std::string parseError(const std::string& text) {
  // Gives the message of the error, or "parsed" when there was none. That word lacks the
  // "play.txt:1: " the callers look for, so a script accepted by mistake fails the test.
  try {
    engine::InputScript::parse(text, "play.txt", {});
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "parsed";
}

TEST(InputScripts, AnErrorQuotesAShortEscapedExcerptOfAnyLine) {
  const std::string huge(1 << 20, 'x');
  // The length 4 takes in "1 " and the two control bytes. The zero byte is added as a string of
  // its own, because a plain C string would end at it.
  const std::string binary = std::string("1 \x01\x02", 4) + std::string(1, '\0') + "\xff tail";
  // The megabyte stands alone, as a time and as an action in turn, so that each place an error can
  // quote from has to shorten it.
  for (const std::string& text : {huge, "@" + huge + " use", "1 " + huge, binary}) {
    const std::string message = parseError(text);
    EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
    EXPECT_THAT(message, HasSubstr("play.txt:1: "));
    for (const char c : message) {
      // The cast keeps bytes from 0x80 up from counting as negative where char is signed. They
      // pass here, so this loop catches control bytes and 0x7f, while the check after it covers
      // the escaping of 0xff.
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << "a raw byte in it";
    }
  }
  EXPECT_THAT(parseError(binary), HasSubstr("\\x01\\x02\\x00\\xff"));
}

TEST(InputScripts, AScriptOverTheLimitOrEndlessIsRefusedWithOneLine) {
  const Scratch dir("script-size");
  const fs::path big = dir.path / "big.txt";
  {
    std::ofstream out(big);
    for (int i = 0; i < 200000; ++i) out << "1 use\n";  // 1.2 MB, every line good
  }
  // The file is 200000 lines of 6 bytes, 1200000 in all, against a limit of 1000000. /dev/zero has
  // no end and reports no useful size, so the limit must hold while reading and not just by asking
  // for the size first.
  for (const std::string& input : {big.string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(input);
    const fs::path content = contentCopy(dir);
    std::ofstream(content / "settings.json", std::ios::trunc)
        << R"({"input.scriptMaxBytes": 1000000})";
    const auto start = std::chrono::steady_clock::now();
    std::string line;
    ASSERT_NO_FATAL_FAILURE(expectRefusal(content, {"--input", input}, line));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_THAT(line, HasSubstr("larger than 1000000 bytes"));
    EXPECT_THAT(line, HasSubstr("input.scriptMaxBytes"));
  }
}

TEST(InputScripts, AScriptReadAsAStreamKeepsItsLinesAndNumbers) {
  const Scratch dir("script-stream");
  const fs::path file = dir.path / "play.txt";
  {
    // Longer than one read of the stream, so that a line spans two of them.
    std::ofstream out(file);
    for (int i = 0; i < 20000; ++i) out << (i * 0.01) << " use # tap " << i << "\n";
    out << "300 jump\n";
  }
  try {
    engine::InputScript::load(file, {});
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("play.txt:20001: unknown action \"jump\""));
  }
  fs::resize_file(file, fs::file_size(file) - 9);  // without the bad line or its newline
  const auto script = engine::InputScript::load(file, {});
  ASSERT_EQ(script.events().size(), 20000u);
  EXPECT_EQ(script.events().back().line, 20000);
}

// --- links ---------------------------------------------------------------------------------

TEST(Links, OnlyAnHttpsAddressReachesTheOpener) {
  const Scratch dir("links");
  const fs::path log = dir.path / "opened.txt";
  const fs::path opener = dir.path / "opener.sh";
  // The script appends its first argument to the log, one line for each call, so the log shows
  // exactly which addresses reached an opener.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
  ::chmod(opener.c_str(), 0755);
  engine::World world({.logToStderr = false});
  std::ostringstream trace;
  world.trace().open(&trace);
  {
    platform::LocalDevice device(world, opener.string());
    // These go first, and the two good addresses after them. The list holds would-be options,
    // local files, other schemes, an empty string and a scheme with no address.
    for (const char* refused : {"-x", "--help", "file:///etc/passwd", "/tmp/x.sh", "http://a.b",
                                "javascript:alert(1)", "", "https:"}) {
      device.openLink(refused);
    }
    device.openLink("https://example.org/ok");
    device.openLink("HTTPS://example.org/upper");
    // The openers are separate processes, so the log is polled, for about 5 seconds at most, until
    // both addresses are in it.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      // The two openers run side by side: either may write first.
      const std::string got = text.str();
      if (got.find("upper") != std::string::npos && got.find("/ok") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> opened;
  for (std::string line; std::getline(text, line);) opened.push_back(line);
  // Sorting removes the chance order of the two processes; capitals sort before small letters.
  // Comparing the whole list also fails the test if a refused address was logged, and shows that
  // the capital scheme is passed on unchanged.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened,
            (std::vector<std::string>{"HTTPS://example.org/upper", "https://example.org/ok"}));
  EXPECT_THAT(trace.str(), HasSubstr("is not an https: address"));
}

TEST(Links, TheOpenerIsThePlayersNotTheContents) {
  ::unsetenv(platform::kLinkOpenerVariable);
  EXPECT_EQ(platform::LocalDevice::userOpener(), "xdg-open");
  ::setenv(platform::kLinkOpenerVariable, "/usr/bin/my-browser", 1);
  EXPECT_EQ(platform::LocalDevice::userOpener(), "/usr/bin/my-browser");
  ::unsetenv(platform::kLinkOpenerVariable);

  // Content that names an opener is refused, as any setting the game does not have.
  const Scratch dir("opener-content");
  const fs::path content = contentCopy(dir);
  std::ofstream(content / "settings.json", std::ios::trunc)
      << R"({"device.linkOpener": "/bin/sh", "links.storeA": "/tmp/x.sh"})";
  std::string line;
  ASSERT_NO_FATAL_FAILURE(expectRefusal(content, {}, line));
  EXPECT_THAT(line, HasSubstr("settings.json"));
  EXPECT_THAT(line, HasSubstr("device.linkOpener"));
}

// --- the command line, the trace, the save's folder, the analytics log ---------------------

TEST(RunEnds, ANumberThatIsNotOneIsRefused) {
  // The C library's number parsing accepts all of these, so a successful parse is not enough. NaN
  // also compares false with everything, so a plain range check can let it through.
  for (const char* seconds : {"nan", "NaN", "-nan", "inf"}) {
    SCOPED_TRACE(seconds);
    GameProcess game(headless({"--seconds", seconds}));
    EXPECT_EQ(game.wait(), 2) << game.err();
    const auto lines = game.errLines();
    ASSERT_EQ(lines.size(), 1u) << game.err();
    EXPECT_THAT(lines[0], HasSubstr("--seconds"));
  }
}

TEST(RunEnds, ATraceThatCannotBeWrittenIsAnErrorNotASuccess) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // /dev/full opens normally and fails each write with ENOSPC. With buffered output the failure
  // may show only at a flush or at the close, so the game has to check there too before it reports
  // success.
  GameProcess game(headless({"--frames", "30", "--trace", "/dev/full"}));
  EXPECT_NE(game.wait(), 0) << game.err();
  const auto lines = game.errLines();
  ASSERT_EQ(lines.size(), 1u) << game.err();
  EXPECT_THAT(lines[0], HasSubstr("--trace: /dev/full could not be written"));
}

TEST(SaveFolder, WithoutHomeOrDataHomeTheSaveGoesToTheAccountsHomeNeverHere) {
  {
    const test::Environment env({{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}});
    const auto path = engine::defaultSavePath();
    // Having no path at all is accepted; the rule is that a path, when there is one, does not
    // depend on the current folder.
    if (path) {
      EXPECT_TRUE(path->is_absolute()) << *path;
      EXPECT_EQ(path->filename(), "save.db");
      EXPECT_EQ(path->parent_path().filename(), "ringshot");
    }
  }
  {
    // Relative values would put the save under whatever folder the game was started from.
    const test::Environment env({{"HOME", "relative/home"}, {"XDG_DATA_HOME", "relative/data"}});
    const auto path = engine::defaultSavePath();
    if (path) {
      EXPECT_TRUE(path->is_absolute()) << *path;
    }
  }
  {
    const test::Environment env({{"HOME", "/home/player"}, {"XDG_DATA_HOME", nullptr}});
    EXPECT_EQ(engine::defaultSavePath(), fs::path("/home/player/.local/share/ringshot/save.db"));
  }
  {
    // XDG_DATA_HOME wins over HOME and replaces the whole "/home/player/.local/share" part.
    const test::Environment env({{"HOME", "/home/player"}, {"XDG_DATA_HOME", "/data"}});
    EXPECT_EQ(engine::defaultSavePath(), fs::path("/data/ringshot/save.db"));
  }
}

TEST(AnalyticsLog, IsCappedAndKeepsTheLatestEvents) {
  const Scratch dir("analytics");
  const fs::path file = dir.path / "save.analytics.jsonl";
  std::vector<std::string> warnings;
  {
    platform::analytics::EventLogFile log(
        file, [&](const std::string& m) { warnings.push_back(m); }, 4096);
    // With its newline a line takes 30 to 32 bytes, so the 1000 events come to about 31 KB, many
    // times the cap of 4096. The log must therefore roll over repeatedly, and both the file and
    // its ".1" are held to the cap.
    for (int i = 0; i < 1000; ++i)
      log.append(R"({"event":"level_start","n":)" + std::to_string(i) + "}");
  }
  EXPECT_TRUE(warnings.empty());
  EXPECT_LE(fs::file_size(file), 4096u);
  EXPECT_LE(fs::file_size(file.string() + ".1"), 4096u);
  std::ifstream in(file);
  std::string last;
  // The newest event must be the last line of the current file, not of the ".1" beside it.
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(last, R"({"event":"level_start","n":999})");
  // A log that exists already counts with what it holds.
  {
    platform::analytics::EventLogFile log(file, {}, 4096);
    // Ten lines of 501 bytes with their newlines are 5010 bytes, more than the cap even without
    // what the file already holds.
    for (int i = 0; i < 10; ++i) log.append(std::string(500, 'x'));
  }
  EXPECT_LE(fs::file_size(file), 4096u);
}

}  // namespace
}  // namespace rs::test
