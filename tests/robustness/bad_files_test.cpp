// Bad files, end to end: each kind of malformed content or save file, given
// to the real game. Content gives one clear message naming the file (and the
// object and field) and a non-zero exit; a save file the game cannot use is
// kept aside byte for byte and the game goes on with a fresh one. Never a
// crash, never a sanitizer report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/key_value_store.h"
#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A file that does not parse makes Json::parse throw, so the test using it fails there instead of
// going on with half a document.
Json readJson(const fs::path& file) {
  return Json::parse(readFile(file));
}

// Changes a JSON file; "1e999" in the output stands for the marker string,
// so that a number too large for a double can be written.
void editJson(const fs::path& file, const std::function<void(Json&)>& edit) {
  // The number cannot be set in the Json value itself: as a double 1e999 is infinity, which
  // nlohmann writes as null. A marker string goes through the dump and is swapped in the text.
  Json j = readJson(file);
  edit(j);
  std::string text = j.dump(1);
  // The quotes belong to the marker, so they go with it: "size": "@overflow@" becomes "size":
  // 1e999, a bare number. The replacement does not contain the marker, so the loop below ends.
  const std::string marker = "\"@overflow@\"";
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
    text.replace(at, marker.size(), "1e999");
  }
  writeFile(file, text);
}

// A fresh temp folder, removed when the test ends, passed or not.
struct Scratch {
  explicit Scratch(const std::string& name) : path(freshDir(name)) {}
  // The error_code form of remove_all reports a file system error instead of throwing it. A throw
  // out of a destructor would end the whole test program.
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// Returns a reference into the scene, so an edit through it changes the document that editJson
// writes back. Of several objects with one name the first is taken. Use the reference before
// adding to the objects array, which may move its elements.
Json& objectNamed(Json& scene, const std::string& name) {
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") == name) return o;
  }
  // Should the shipped scene lose the object, the case fails here with its name, not later with a
  // puzzling missing message.
  throw std::runtime_error("no object " + name);
}

// --- content ---------------------------------------------------------------

struct BadContent {
  // Also the test's name and part of its folder's name, so it must be unique and made of letters,
  // digits and underscores, as GoogleTest asks of parameter names.
  std::string name;
  // Gets the root of a private copy of the content, and may change or remove what it likes there.
  std::function<void(const fs::path& content)> spoil;
  std::vector<std::string> pieces;  // what the one line of stderr says
};

// GoogleTest finds this through the argument's namespace when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) {
  *os << c.name;
}

const fs::path kLevel = fs::path("scenes") / "1.json";

// Appends an object to the start scene, so that a fault can sit in an object of its own and the
// message has to name that one.
void addProbe(const fs::path& content, const Json& probe) {
  editJson(content / kLevel, [&](Json& s) { s["objects"].push_back(probe); });
}

// Each row breaks one thing in otherwise good content, so the message can come from that fault
// alone. A new row needs only a name, the change and the pieces to look for.
const BadContent kBadContent[] = {
    {"BuildListMissing",
     [](const fs::path& c) { fs::remove(c / "build.json"); },
     {"build.json", "cannot be read"}},
    {"BuildListNotJson",
     [](const fs::path& c) { writeFile(c / "build.json", "{\"scenes\": ["); },
     {"build.json", "malformed JSON"}},
    {"BuildListNamesNoFile",
     [](const fs::path& c) {
       // The first entry exists and the second does not: the message has to name the missing
       // scene, not the list.
       writeFile(c / "build.json", R"({"scenes": ["scenes/0.json", "scenes/none.json"]})");
     },
     {"scenes/none.json", "cannot be read"}},
    {"BuildListLeavesTheFolder",
     [](const fs::path& c) { writeFile(c / "build.json", R"({"scenes": ["../x.json"]})"); },
     {"build.json", "leaves the content folder"}},
    {"SceneCutShort",
     [](const fs::path& c) {
       const std::string text = readFile(c / kLevel);
       // Half of a JSON object never reaches its closing brace, so the parser must refuse it
       // wherever the cut falls.
       writeFile(c / kLevel, text.substr(0, text.size() / 2));
     },
     {"scenes/1.json", "malformed JSON"}},
    {"SceneNumberTooLarge",
     [](const fs::path& c) {
       editJson(c / kLevel, [](Json& s) {
         // The parser itself refuses this number, before there are objects to look at, so the
         // row's pieces name the file but no object or field.
         objectNamed(s, "Main Camera")["components"][0]["size"] = "@overflow@";
       });
     },
     {"scenes/1.json", "malformed JSON", "number overflow"}},
    {"SceneUnknownClass",
     [](const fs::path& c) {
       editJson(c / kLevel, [](Json& s) {
         objectNamed(s, "Main Camera")["components"].push_back({{"class", "NoSuchThing"}});
       });
     },
     {"scenes/1.json", "object \"Main Camera\"", "unknown component class \"NoSuchThing\""}},
    {"SceneUnknownField",
     [](const fs::path& c) {
       editJson(c / kLevel,
                [](Json& s) { objectNamed(s, "Main Camera")["components"][0]["zoom"] = 2; });
     },
     {"scenes/1.json", "object \"Main Camera\"", "field \"zoom\"", "Camera has no field"}},
    {"SceneWrongType",
     [](const fs::path& c) {
       editJson(c / kLevel,
                [](Json& s) { objectNamed(s, "Main Camera")["components"][0]["size"] = "big"; });
     },
     {"scenes/1.json", "object \"Main Camera\"", "field \"size\""}},
    {"SceneDanglingReference",
     [](const fs::path& c) {
       // The inner list of pairs becomes a JSON object and the braces around it an array of one
       // component. The message must name the object holding the reference, Probe, as well as the
       // missing target, Nowhere.
       addProbe(c, {{"name", "Probe"},
                    {"components",
                     {{{"class", "SpawnTop"},
                       {"sayitexti", {{"object", "Nowhere"}, {"component", "Text"}}}}}}});
     },
     {"scenes/1.json", "object \"Probe\"", "Nowhere"}},
    {"LaterSceneWrongType",
     // Not the start scene: checked while the run goes on, in its first frames.
     [](const fs::path& c) {
       editJson(c / "scenes" / "3.json",
                [](Json& s) { objectNamed(s, "Main Camera")["components"][0]["size"] = "big"; });
     },
     {"scenes/3.json", "object \"Main Camera\"", "field \"size\""}},
    {"SceneMissingTemplate",
     [](const fs::path& c) {
       addProbe(c, {{"name", "Probe"}, {"template", "no_such_template"}});
     },
     {"scenes/1.json", "object \"Probe\"", "no_such_template"}},
    {"TemplateNotJson",
     [](const fs::path& c) { writeFile(c / "templates" / "pin.json", "{\"name\": "); },
     {"pin.json", "malformed JSON"}},
    {"TemplateUnknownKey",
     [](const fs::path& c) {
       // The template stays valid JSON, so it is the key that must be refused, not the syntax.
       editJson(c / "templates" / "pin.json", [](Json& t) { t["colour"] = 1; });
     },
     {"pin.json", "colour"}},
    {"TemplateMadeOfItself",
     [](const fs::path& c) { writeFile(c / "templates" / "pin.json", R"({"template": "pin"})"); },
     {"pin.json", "\"pin\""}},
    {"SoundMissing",
     [](const fs::path& c) { fs::remove(c / "sounds" / "stick.wav"); },
     {"sound \"stick\"", "stick.wav"}},
    {"SettingUnknown",
     [](const fs::path& c) { writeFile(c / "settings.json", R"({"no.such.setting": 1})"); },
     {"settings.json", "unknown setting \"no.such.setting\""}},
    {"SettingOfTheWrongKind",
     [](const fs::path& c) { writeFile(c / "settings.json", R"({"headless.frameTime": "fast"})"); },
     {"settings.json", "headless.frameTime"}},
    {"SettingsNotJson",
     [](const fs::path& c) { writeFile(c / "settings.json", "{"); },
     {"settings.json", "malformed JSON"}},
    {"SettingNumberTooLarge",
     [](const fs::path& c) { writeFile(c / "settings.json", R"({"headless.frameTime": 1e999})"); },
     {"settings.json", "malformed JSON"}},
};

class BadContentRun : public testing::TestWithParam<BadContent> {};

// The shipped content is copied first and only the copy is spoiled, so rows cannot affect each
// other or the source tree.
TEST_P(BadContentRun, StopsWithOneClearMessage) {
  const BadContent& c = GetParam();
  const Scratch scratch("bad-content-" + c.name);
  const fs::path content = scratch.path / "content";
  fs::copy(fs::path(RS_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  c.spoil(content);
  // The flag makes the run check scenes it does not play, which the row with the fault in
  // scenes/3.json depends on.
  const GameRun run =
      runGame({.content = content, .scene = "1", .frames = 10, .extraArgs = {"--check-scenes"}});
  EXPECT_GT(run.exitCode, 0);
  // By the shell's convention a death by signal n is status 128 + n: an abort, signal 6, would
  // give 134.
  EXPECT_LT(run.exitCode, 128) << "ended by a signal";
  // Must stop the test here: for an empty text the next check would pass, since find gives npos
  // and 0 - 1 wraps to the same value.
  ASSERT_FALSE(run.stderrText.empty());
  // The first newline must be the last character: in "ringshot: x\n", 12 characters long, it is
  // found at 11.
  EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << "one line:\n"
                                                                  << run.stderrText;
  EXPECT_THAT(run.stderrText, ::testing::StartsWith("ringshot: "));
  // The pieces are looked for one by one, so their order in the line does not matter.
  for (const auto& p : c.pieces) EXPECT_THAT(run.stderrText, HasSubstr(p));
}

INSTANTIATE_TEST_SUITE_P(Table, BadContentRun, testing::ValuesIn(kBadContent),
                         [](const auto& p) { return p.param.name; });

// A headless run checks the scenes it plays; the rest only when asked, as
// the table's runs ask.
TEST(BadContentHeadless, AFaultyLaterSceneIsLeftToTheCheckThatAsksForIt) {
  const Scratch scratch("bad-content-unasked");
  const fs::path content = scratch.path / "content";
  fs::copy(fs::path(RS_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  editJson(content / "scenes" / "3.json",
           [](Json& s) { objectNamed(s, "Main Camera")["components"][0]["size"] = "big"; });
  // The same fault as the table's LaterSceneWrongType, but without --check-scenes: the run must
  // end well and print nothing.
  const GameRun run = runGame({.content = content, .scene = "1", .frames = 10});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
}

// --- save files --------------------------------------------------------------

// A save written by the store itself, then changed with plain SQL.
void makeSave(const fs::path& file, const std::string& sql = "") {
  // The store is a temporary, gone at the end of this statement, before SQLite opens the same file
  // below.
  engine::KeyValueStore::open(file, engine::Durability::Normal, {})->setInt("yuklulevel", 3);
  if (sql.empty()) return;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  // Moves what is still in the write-ahead log into the main file, since the test reads and
  // compares that file alone.
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct BadSave {
  std::string name;
  std::function<void(const fs::path& save)> spoil;
  std::vector<std::string> pieces;  // what the message says; none: no message
  // False when the game should use the file where it is; the test then also checks that no
  // .damaged file appears.
  bool movedAside = true;
};

void PrintTo(const BadSave& c, std::ostream* os) {
  *os << c.name;
}

const BadSave kBadSaves[] = {
    {"NotADatabase",
     [](const fs::path& s) { writeFile(s, "this is no save file\n"); },
     {"is unusable", "moved it to", ".damaged", "started a fresh save"}},
    {"CutShort",
     [](const fs::path& s) {
       // Leaving write-ahead logging folds the log into the main file, so the bytes read next are
       // the whole save.
       makeSave(s, "PRAGMA journal_mode = DELETE");
       const std::string bytes = readFile(s);
       // The first 1500 bytes still hold SQLite's 100-byte header, so unlike NotADatabase this
       // file begins as a real database and breaks off later.
       writeFile(s, bytes.substr(0, 1500));
     },
     {"is unusable", "moved it to"}},
    {"AnotherProgramsDatabase",
     [](const fs::path& s) {
       sqlite3* db = nullptr;
       sqlite3_open(s.c_str(), &db);
       // A sound SQLite database with a foreign table, whose name the message has to list.
       sqlite3_exec(db, "CREATE TABLE notes (text)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     {"not a ringshot save", "tables notes", "moved it to"}},
    {"FromANewerGame",
     [](const fs::path& s) { makeSave(s, "PRAGMA user_version = 2"); },
     {"newer ringshot", "moved it to"}},
    {"ConstraintBroken",
     [](const fs::path& s) {
       makeSave(s,
                "PRAGMA ignore_check_constraints = 1;"
                " UPDATE key_values SET value = 'text' WHERE key = 'yuklulevel'");
     },
     {"is corrupt", "CHECK constraint", "moved it to"}},
    {"InvalidEntry",
     [](const fs::path& s) {
       // The save's columns without their checks, holding a kind the game does not know.
       sqlite3* db = nullptr;
       sqlite3_open(s.c_str(), &db);
       // The id and version are set so that the file passes for a current save and the row itself
       // is what gets refused.
       sqlite3_exec(db,
                    "PRAGMA application_id = 1381187926; PRAGMA user_version = 1;"
                    " CREATE TABLE key_values (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL,"
                    " value INTEGER NOT NULL) WITHOUT ROWID;"
                    " INSERT INTO key_values VALUES ('yuklulevel', 'text', 3)",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     {"invalid entry", "yuklulevel", "moved it to"}},
    {"EmptyFile", [](const fs::path& s) { writeFile(s, ""); }, {}, false},
};

class BadSaveRun : public testing::TestWithParam<BadSave> {};

// Two taps in quick succession lose level 1: the failure writes the store.
constexpr const char* kLoseLevel1 = "1.5 use\n1.55 use\n";

// Plays a losing game on the spoiled save, then looks at three things: the message, the file kept
// aside, and the fresh save as a new reader finds it.
TEST_P(BadSaveRun, KeepsTheFileAsideAndPlaysOnAFreshSave) {
  const BadSave& c = GetParam();
  const Scratch scratch("bad-save-" + c.name);
  const fs::path save = scratch.path / "save.db";
  c.spoil(save);
  // Read before the run, because afterwards a different file may stand at this path.
  const std::string before = readFile(save);
  const GameRun run = runGame({.scene = "1", .input = kLoseLevel1, .frames = 160, .store = save});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  if (c.pieces.empty()) {
    EXPECT_EQ(run.stderrText, "");
  } else {
    // Needs no check for an empty text first: the path looked for next would not be found in one.
    EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1) << "one line:\n"
                                                                    << run.stderrText;
    EXPECT_THAT(run.stderrText, HasSubstr(save.string()));
    for (const auto& p : c.pieces) EXPECT_THAT(run.stderrText, HasSubstr(p));
  }
  const fs::path aside = fs::path(save.string() + ".damaged");
  // Compares both ways: a file kept aside without need fails as well as a missing one.
  EXPECT_EQ(fs::exists(aside), c.movedAside);
  if (c.movedAside) {
    EXPECT_EQ(readFile(aside), before) << "the unusable file was changed";
  }

  // The failure's writes are in the fresh save.
  const auto deaths = run.writes("death");
  // Stops here because deaths.back() below needs at least one entry.
  ASSERT_FALSE(deaths.empty()) << "the level was not lost";
  std::vector<std::string> warnings;
  auto reopened = engine::KeyValueStore::open(save, engine::Durability::Normal,
                                              [&](const std::string& m) { warnings.push_back(m); });
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // The count may be written more than once in a run; the last write is the one the file must
  // hold.
  EXPECT_EQ(reopened->getInt("death"), deaths.back()["value"].get<int32_t>());
}

INSTANTIATE_TEST_SUITE_P(Table, BadSaveRun, testing::ValuesIn(kBadSaves),
                         [](const auto& p) { return p.param.name; });

// A plain TEST beside the table: the parameterised cases are registered as Table/BadSaveRun, so
// the shared name does not clash.
TEST(BadSaveRun, UnusablePlaceRunsFromMemoryAndSaysSo) {
  const Scratch scratch("bad-save-place");
  const fs::path save = scratch.path / "save.db";
  // SQLite cannot open a folder as a database, so the game has no file to save to at this path.
  fs::create_directories(save);  // a folder where the file should be
  const GameRun run = runGame({.scene = "1", .input = kLoseLevel1, .frames = 160, .store = save});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_THAT(run.stderrText, HasSubstr(save.string()));
  EXPECT_THAT(run.stderrText, HasSubstr("lost when the game closes"));
  // The loss must still be written to the store, though no file stands behind it.
  EXPECT_FALSE(run.writes("death").empty()) << "the game did not play on";
  EXPECT_TRUE(fs::is_directory(save)) << "the folder was touched";
}

}  // namespace
}  // namespace rs::test
