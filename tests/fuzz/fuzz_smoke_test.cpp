// Every committed seed of every fuzz target, and some hundreds of mutations of
// them, run through the targets: the inputs libFuzzer found (or started from)
// keep passing in the ordinary test build. Longer runs: tests/fuzz/build.sh.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/targets/input_script_target.h"
#include "tests/fuzz/targets/json_mutation.h"
#include "tests/fuzz/targets/save_file_target.h"
#include "tests/fuzz/targets/scene_target.h"
#include "tests/fuzz/targets/scratch.h"
#include "tests/fuzz/targets/settings_target.h"
#include "tests/fuzz/targets/template_target.h"

namespace rs::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// One row for each fuzz target. A target reports a broken rule by throwing, and what fuzzOne
// returns is not looked at here.
struct Target {
  const char* name;   // of the corpus folder
  const char* label;  // of the test
  int (*fuzzOne)(const uint8_t*, size_t);
  const char* dictionary;
  int32_t mutations;  // fewer where one input plays a level
};

// GoogleTest finds this by its name and argument type, and prints the label where it would
// otherwise show the struct's raw bytes.
void PrintTo(const Target& c, std::ostream* os) {
  *os << c.label;
}

const Target kTargets[] = {
    {"scene", "Scene", scene::fuzzOne, "content", 200},
    {"template", "Template", templates::fuzzOne, "content", 150},
    {"input_script", "InputScript", input_script::fuzzOne, "input_script", 200},
    {"settings", "Settings", settings::fuzzOne, "settings", 300},
    {"save_file", "SaveFile", save_file::fuzzOne, "save_file", 200},
};

const fs::path kFuzzDir = fs::path(RS_SOURCE_DIR) / "tests" / "fuzz";

Bytes readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because a directory is listed in no set order: MutatedSeedsRunClean picks seeds by index,
// so another order would give other mutations.
std::vector<fs::path> corpusOf(const Target& t) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kFuzzDir / "corpus" / t.name)) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The quoted words of a libFuzzer dictionary, with \xNN, \" and \\ undone.
std::vector<Bytes> dictionaryOf(const Target& t) {
  std::vector<Bytes> words;
  std::ifstream in(kFuzzDir / "dict" / (std::string(t.dictionary) + ".dict"));
  std::string line;
  while (std::getline(in, line)) {
    // The word runs from the first quote to the last, so name="word" works and an escaped quote
    // inside does not end it. A line with a single quote has open equal to close and is skipped.
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
    Bytes word;
    for (size_t i = open + 1; i < close; ++i) {
      // Both hex digits must come before the closing quote. For "\x41b" the backslash is at 1, the
      // digits at 3 and 4 become the byte 0x41, and i moves to 4 so that the loop goes on with the
      // b at 5.
      if (line[i] == '\\' && i + 1 < close && line[i + 1] == 'x' && i + 3 < close) {
        word.push_back(static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
        i += 3;
      } else if (line[i] == '\\' && i + 1 < close) {
        word.push_back(line[++i]);
      } else {
        word.push_back(line[i]);
      }
    }
    words.push_back(word);
  }
  return words;
}

// One of libFuzzer's simpler moves: flip, set, drop, repeat or splice bytes,
// or put in a word of the dictionary.
Bytes mutate(Bytes b, const std::vector<Bytes>& seeds, const std::vector<Bytes>& words,
             std::mt19937& rng) {
  // Both ends are included, so pick(b.size()) may give the position just past the last byte, which
  // insert, erase and substr accept. A list is indexed with pick(size - 1) and must not be empty,
  // or the subtraction wraps round.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(rng); };
  const int32_t moves = 1 + static_cast<int32_t>(pick(3));
  for (int32_t m = 0; m < moves; ++m) {
    const size_t at = pick(b.size());
    switch (pick(6)) {
      case 0:
        // Here at may equal b.size(), so it is held to the last byte before one of its eight bits
        // is flipped.
        if (!b.empty()) b[std::min(at, b.size() - 1)] ^= static_cast<char>(1 << pick(7));
        break;
      case 1:
        b.insert(at, 1, static_cast<char>(pick(255)));
        break;
      case 2:
        b.erase(at, pick(16));
        break;
      case 3:
        b.insert(at, b.substr(pick(b.size()), pick(32)));
        break;
      case 4: {
        // Needs at least one seed, which the calling test asserts first. The result is the head of
        // this input joined to the tail of a seed, possibly the same one.
        const Bytes& other = seeds[pick(seeds.size() - 1)];
        b = b.substr(0, at) + other.substr(pick(other.size()));
        break;
      }
      // Takes both 5 and 6 of the seven draws, so a dictionary word is twice as likely as any
      // other move.
      default:
        if (!words.empty()) b.insert(at, words[pick(words.size() - 1)]);
        break;
    }
  }
  return b;
}

std::string shown(const Bytes& b) {
  std::string out;
  // The loop variable is unsigned so that bytes above 127 compare as large and not negative, and
  // print as two hex digits.
  for (unsigned char c : b.substr(0, 400)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return b.size() > 400 ? out + "..." : out;
}

struct Input {
  std::string label;
  Bytes bytes;
};

// Keeps an input that failed where a libFuzzer build can replay it.
fs::path keep(const Target& t, const Bytes& input) {
  // There is one file for each target, so a later failure of the same target replaces the input
  // kept before.
  const fs::path kept =
      fs::temp_directory_path() / ("ringshot-fuzz-failure-" + std::string(t.name));
  std::ofstream(kept, std::ios::binary) << input;
  return kept;
}

// Writes straight to the descriptor with no buffer of its own, so a line already sent survives a
// crash right after it. One write may take only part of the text, hence the loop.
void writeLine(int fd, const std::string& line) {
  const std::string text = line + '\n';
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Runs the inputs in a child process, so that an input that crashes the code
// under test (a stack overflow, a sanitizer report) fails this test alone,
// naming the input, instead of ending the test program. Stops at the first
// failure.
void runAll(const Target& t, const std::vector<Input>& inputs) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    for (size_t i = 0; i < inputs.size(); ++i) {
      // Sent before the input runs: if the child dies inside fuzzOne, the last such line tells the
      // parent which input did it.
      writeLine(fds[1], "run " + std::to_string(i));
      try {
        t.fuzzOne(reinterpret_cast<const uint8_t*>(inputs[i].bytes.data()), inputs[i].bytes.size());
      } catch (const std::exception& e) {
        std::string what = e.what();
        // The parent reads one report per line, so a message of several lines has to become one.
        std::replace(what.begin(), what.end(), '\n', ' ');
        writeLine(fds[1], "fail " + std::to_string(i) + " " + what);
        _exit(1);
      }
    }
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // program, so the parent's buffered output is not written twice.
    _exit(0);
  }
  // The parent must give up its own write end, or read would never return 0 and the loop below
  // would wait for ever.
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // The pipe is emptied before waitpid: a child blocked on a full pipe could not end, and the
  // parent would wait for it without reading.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The child leaves through _exit, which runs no destructor.
  std::error_code ignored;
  fs::remove_all(scratchDirOf(static_cast<long>(child)), ignored);

  std::istringstream lines(text);
  std::string line;
  size_t last = 0;
  std::string failure;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    // Each line overwrites last, so it ends as the index of the input that ran last. From "fail 3
    // bad value" come last = 3 and the rest of the line as the failure text.
    words >> kind >> last;
    if (kind == "fail") std::getline(words, failure);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  ASSERT_LT(last, inputs.size()) << "the child stopped before its first input";
  const Input& in = inputs[last];
  std::string how = failure;
  // A signal comes first, as a crash leaves no fail line. An exit with neither a signal nor a
  // message is put down to a sanitizer, which prints its report and ends the process itself.
  if (WIFSIGNALED(status)) {
    how = "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  } else if (how.empty()) {
    how = "ended with status " + std::to_string(WEXITSTATUS(status)) +
          " (a sanitizer's report, printed above)";
  }
  ADD_FAILURE() << in.label << ": " << how << "\n  input kept in " << keep(t, in.bytes).string()
                << "\n  input: " << shown(in.bytes);
}

class FuzzSmoke : public testing::TestWithParam<Target> {};

TEST_P(FuzzSmoke, EveryCommittedSeedRunsClean) {
  const Target& t = GetParam();
  std::vector<Input> inputs;
  for (const auto& f : corpusOf(t)) inputs.push_back({f.filename().string(), readBytes(f)});
  ASSERT_FALSE(inputs.empty()) << "no corpus for " << t.name;
  runAll(t, inputs);
}

TEST_P(FuzzSmoke, MutatedSeedsRunClean) {
  const Target& t = GetParam();
  std::vector<Bytes> seeds;
  for (const auto& f : corpusOf(t)) seeds.push_back(readBytes(f));
  ASSERT_FALSE(seeds.empty());
  const auto words = dictionaryOf(t);
  // A fixed seed gives the same inputs on each run, so "mutation 17" in a failure can be made
  // again as long as the corpus and dictionary stay the same.
  std::mt19937 rng(20240611u + static_cast<uint32_t>(std::string(t.name).size()));
  std::vector<Input> inputs;
  for (int32_t i = 0; i < t.mutations; ++i) {
    const Bytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
    std::optional<Bytes> input;
    // Even numbers try a change that keeps JSON, and fall back to byte moves when the seed is not
    // a JSON object or array. Odd numbers go to byte moves directly. Seeds are taken in turn: with
    // three of them, mutation 4 starts from seed 1.
    if (i % 2 == 0) input = mutateJson(seed, rng);
    if (!input) input = mutate(seed, seeds, words, rng);
    inputs.push_back({"mutation " + std::to_string(i), *input});
  }
  runAll(t, inputs);
}

// The label becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzSmoke, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& p) { return p.param.label; });

}  // namespace
}  // namespace rs::fuzz
