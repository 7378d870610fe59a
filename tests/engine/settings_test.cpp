// Settings: declared defaults, a file that overrides them, and one clear
// error for an unknown key or a value of the wrong kind.
#include "engine/settings/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <ostream>

#include "engine/core/errors.h"
#include "tests/engine/engine_test_support.h"

namespace rs::engine::testing {
namespace {

using ::testing::HasSubstr;

// The engine's settings and four of the tests' own.
std::shared_ptr<const SettingsSchema> testSchema() {
  auto schema = std::make_shared<SettingsSchema>();
  // The tests also read and override engine keys such as store.durability, so those must be
  // declared too.
  declareEngineSettings(*schema);
  schema->declare("test.count", Settings::Kind::Int, 3, "a count for the tests");
  schema->declare("test.ratio", Settings::Kind::Float, 0.5, "a ratio for the tests");
  schema->declare("test.on", Settings::Kind::Bool, false, "a switch for the tests");
  schema->declare("test.code", Settings::Kind::Text, "abc", "a code for the tests");
  return schema;
}

// Writes the text to a file named after the running test and the process id. Case 0 of the table
// gives rs_settings-Table_SettingsError.NamesTheFileAndTheSetting_case0-, then the id and .json.
// Call it only inside a running test: outside one there is no current test info to name the file
// from.
std::filesystem::path writeSettings(const std::string& text) {
  // ctest runs the cases side by side: each needs a file of its own.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised tests have slashes in their names, which the path would take for folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const auto file = std::filesystem::path(::testing::TempDir()) /
                    ("rs_settings-" + name + "-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of the statement, so the text is on file before a
  // caller loads it.
  std::ofstream(file, std::ios::trunc) << text;
  return file;
}

TEST(Settings, DefaultsUntilAFileSetsThem) {
  Settings s(testSchema());
  EXPECT_EQ(s.getInt("test.count"), 3);
  EXPECT_EQ(s.getFloat("test.ratio"), 0.5f);
  EXPECT_FALSE(s.getBool("test.on"));
  EXPECT_EQ(s.getText("test.code"), "abc");
  // 0.5 is exact in binary and can be compared with EXPECT_EQ; 1/60 is not, so this check allows a
  // rounding difference.
  EXPECT_FLOAT_EQ(s.getFloat("headless.frameTime"), 1.0f / 60.0f);
  EXPECT_EQ(s.getText("store.durability"), "normal");

  s.load(writeSettings(R"({"test.count": 7, "test.ratio": 2, "test.code": "xyz",
                          "store.durability": "full"})"));
  EXPECT_EQ(s.getInt("test.count"), 7);
  EXPECT_EQ(s.getFloat("test.ratio"), 2.0f) << "a whole number is a number";
  EXPECT_EQ(s.getText("test.code"), "xyz");
  EXPECT_FALSE(s.getBool("test.on")) << "what the file leaves out keeps its default";
  EXPECT_EQ(s.getText("store.durability"), "full");
}

TEST(Settings, ReadingAsTheWrongKindOrAnUndeclaredKeyIsALookupError) {
  Settings s(testSchema());
  // A declared number is not converted on reading: a Float key read as Int throws just as an
  // undeclared key does.
  EXPECT_THROW(s.getInt("test.ratio"), LookupError);
  EXPECT_THROW(s.getText("nothing.here"), LookupError);
}

// One faulty file and the pieces of text that must all appear in the error it causes.
struct BadSetting {
  std::string text;
  std::vector<std::string> pieces;
};

void PrintTo(const BadSetting& c, std::ostream* os) {
  *os << c.text;
}

class SettingsError : public ::testing::TestWithParam<BadSetting> {};

TEST_P(SettingsError, NamesTheFileAndTheSetting) {
  Settings s(testSchema());
  const auto file = writeSettings(GetParam().text);
  try {
    s.load(file);
    // FAIL returns from the test, so a file that loads by mistake never reaches the last check.
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.string()));
    EXPECT_TRUE(containsAll(e.what(), GetParam().pieces));
  }
  // The case with "test.count": 7 beside a bad "test.on" gives this its weight: the valid 7 must
  // not be applied either, so the count stays 3.
  EXPECT_EQ(s.getInt("test.count"), 3) << "a bad file changes no setting";
}

// 3000000000 is whole but above 2147483647, the largest 32-bit int, and is refused with the same
// message as 1.5. The frame times 0 and 2 fall on either side of the allowed range, above 0 and at
// most 1. The last two cases fail before any setting is looked at: a list instead of an object,
// and a trailing comma that is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsError,
    ::testing::Values(
        BadSetting{R"({"test.cuont": 1})", {"unknown setting \"test.cuont\""}},
        BadSetting{R"({"test.count": 7, "test.on": "yes"})", {"\"test.on\" must be true or false"}},
        BadSetting{R"({"test.count": 1.5})", {"\"test.count\" must be a whole number, got 1.5"}},
        BadSetting{R"({"test.count": 3000000000})", {"\"test.count\" must be a whole number"}},
        BadSetting{R"({"test.count": "3"})", {"\"test.count\" must be a whole number"}},
        BadSetting{R"({"test.ratio": "half"})", {"\"test.ratio\" must be a number"}},
        BadSetting{R"({"test.on": 1})", {"\"test.on\" must be true or false, got 1"}},
        BadSetting{R"({"test.code": null})", {"\"test.code\" must be a text, got null"}},
        BadSetting{R"({"store.durability": "fast"})",
                   {"\"store.durability\"", "\"normal\" or \"full\""}},
        BadSetting{R"({"headless.frameTime": 0})", {"\"headless.frameTime\"", "above 0"}},
        BadSetting{R"({"headless.frameTime": 2})", {"\"headless.frameTime\"", "at most 1"}},
        BadSetting{R"(["test.count", 1])", {"expected an object of settings"}},
        BadSetting{R"({"test.count": 1,})", {"malformed JSON"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(Settings, SetIsCheckedLikeAFile) {
  Settings s(testSchema());
  s.set("test.count", 9);
  EXPECT_EQ(s.getInt("test.count"), 9);
  // Setting a wrong kind or an unknown key throws LoadError, as a file does, while the getters
  // throw LookupError.
  EXPECT_THROW(s.set("test.count", "nine"), LoadError);
  EXPECT_THROW(s.set("test.unknown", 1), LoadError);
}

TEST(Settings, AKeyDeclaredTwiceIsALoadError) {
  // Built by hand because testSchema returns a const schema, which cannot take another
  // declaration.
  SettingsSchema schema;
  declareEngineSettings(schema);
  try {
    schema.declare("store.durability", Settings::Kind::Text, "full", "again");
    FAIL() << "a second declaration was accepted";
  } catch (const LoadError& e) {
    EXPECT_STREQ(e.what(), "setting \"store.durability\" is declared twice");
  }
  // The refused declaration offered "full"; the first default must still stand.
  EXPECT_EQ(schema.find("store.durability")->defaultValue, "normal");
}

}  // namespace
}  // namespace rs::engine::testing
