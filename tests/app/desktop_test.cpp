// The executable as a desktop program, in a window under Xvfb: what it says
// on the terminal and keeps in its log, and links that cannot be opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/desktop_run.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/files.h"

namespace rs::app {
namespace {

namespace fs = std::filesystem;
using testing::DesktopHome;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixtures' menu and first two levels, with the run's settings.
fs::path menuContent(const std::string& name, const std::string& settingsJson = "{}") {
  test::ContentCopy copy(name, 3);
  copy.save();
  test::writeFile(copy.dir() / "settings.json", settingsJson);
  return copy.dir();
}

TEST(DesktopTerminal, LogLinesGoToTheLogFileNotTheTerminal) {
  REQUIRE_XVFB();
  DesktopHome home("quiet");
  const fs::path content = menuContent("quiet");
  const auto quiet = home.run("", {"--content", content.string(), "--frames", "10"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  const auto logged = quiet.events("log");
  ASSERT_FALSE(logged.empty()) << "the menu logs a line as it loads";
  const std::string line = logged.front()["message"];
  EXPECT_EQ(quiet.out, "");
  EXPECT_THAT(quiet.err, Not(HasSubstr(line)));
  ASSERT_TRUE(fs::exists(home.state() / "ringshot.log"));
  EXPECT_THAT(test::readFile(home.state() / "ringshot.log"), HasSubstr(line + "\n"));

  const auto verbose = home.run("", {"--content", content.string(), "--frames", "10", "--verbose"});
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_THAT(verbose.err, HasSubstr(line));
  EXPECT_EQ(verbose.out, "");
}

TEST(DesktopLinks, AnOpenerThatIsMissingOrFailsIsToldAndTheAddressKept) {
  REQUIRE_XVFB();
  struct Case {
    const char* opener;
    const char* why;  // in the log line; empty: the link opened
  };
  for (const Case c : {Case{"/nonexistent/opener", "No such file"},
                       Case{"/bin/false", "could not open it"}, Case{"/bin/true", ""}}) {
    SCOPED_TRACE(c.opener);
    DesktopHome home("link");
    const fs::path content =
        menuContent("link", std::string(R"({"links.social": "https://example.org/ringshot",)") +
                                R"("device.linkOpener": ")" + c.opener + "\"}");
    const auto r =
        home.run("@3 click Bottom/Instagram\n", {"--content", content.string(), "--frames", "40"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.events("link").size(), 1u) << "the button was not clicked";
    std::string told;
    for (const auto& e : r.events("log")) {
      const std::string m = e["message"];
      if (m.starts_with("link not opened: ")) told = m;
    }
    if (*c.why == '\0') {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_THAT(told, HasSubstr("https://example.org/ringshot"));
      EXPECT_THAT(told, HasSubstr(c.why));
    }
  }
}

}  // namespace
}  // namespace rs::app
