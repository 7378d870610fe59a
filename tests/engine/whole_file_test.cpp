// A file written whole or not at all: each step that can fail says so, leaves
// the file as it was and no temporary file beside it.
#include "engine/store/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/kit/files.h"

namespace rs::engine {
namespace {

namespace fs = std::filesystem;

// Neither a nor b is created here, so writeWhole has to make both levels itself. The last check
// shows that the temporary is gone once the text is in place.
TEST(WholeFile, WritesTheFileAndMakesItsFolder) {
  const fs::path dir = test::freshDir("whole-file-done");
  const fs::path file = dir / "a" / "b" / "file.txt";
  const WholeWrite w = writeWhole(file, dir / "a" / "b" / "file.txt.new", "new text");
  EXPECT_TRUE(w);
  EXPECT_EQ(test::readFile(file), "new text");
  EXPECT_FALSE(fs::exists(dir / "a" / "b" / "file.txt.new"));
  fs::remove_all(dir);
}

TEST(WholeFile, AFailedStepLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    WholeWrite::Step failed;
  };
  // Each case puts an obstacle in the way of one step, and the earlier steps must still succeed,
  // because w.failed has to name exactly that step.
  for (const Case& c : {Case{"a file where the folder should be", WholeWrite::Step::folder},
                        Case{"a temporary that cannot be made", WholeWrite::Step::write},
                        Case{"a folder in the file's place", WholeWrite::Step::move}}) {
    SCOPED_TRACE(c.what);
    const fs::path dir = test::freshDir("whole-file-fails");
    fs::path file = dir / "file.txt";
    fs::path temporary = dir / "file.txt.new";
    // A plain file stands where the parent folder should be, so no folder can be made at that
    // path.
    if (c.failed == WholeWrite::Step::folder) {
      test::writeFile(dir / "plain", "a file");
      file = dir / "plain" / "file.txt";
      temporary = dir / "plain" / "file.txt.new";
    } else if (c.failed == WholeWrite::Step::write) {
      // The file's own folder exists but the temporary's does not. The expected step is write, so
      // a missing folder for the temporary must not count as a folder failure.
      test::writeFile(file, "old text");
      temporary = dir / "no such folder" / "file.txt.new";
    } else {
      // A folder with something in it cannot be replaced by moving a file over it, so only the
      // last step fails.
      fs::create_directories(file / "inside");
    }
    const WholeWrite w = writeWhole(file, temporary, "new text");
    EXPECT_FALSE(w);
    EXPECT_EQ(w.failed, c.failed);
    EXPECT_FALSE(fs::exists(temporary));
    if (c.failed == WholeWrite::Step::write) {
      EXPECT_EQ(test::readFile(file), "old text");
    }
    if (c.failed == WholeWrite::Step::move) {
      EXPECT_TRUE(fs::is_directory(file / "inside"));
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace rs::engine
