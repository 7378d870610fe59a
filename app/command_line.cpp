/*
 * Turns the arguments into a RunConfig. Most options are parsed into local variables, vetted by
 * validators while CLI11 parses, and copied into the config's optional fields only afterwards, so
 * that an option not given stays empty there. Help and bad input both arrive as exceptions and end
 * in an empty result with exitCode set; on success exitCode is left untouched.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

#include "app/run_config.h"

#ifndef RS_CONTENT_DIR
// A relative path, so this fallback depends on the folder the program is started from.
#define RS_CONTENT_DIR "content"
#endif

namespace rs::app {

namespace {

// Says what is wrong with a value that is not a number, where a range check
// alone would call it out of range.
template <class T>
CLI::Validator numberOf(const char* kind) {
  // A CLI11 validator accepts by returning an empty string; other text is the error message. The
  // parsed value is dropped, as the option converts the text itself. The lambda keeps the kind
  // pointer, so pass a literal or text that outlives the parser.
  return CLI::Validator(
      [kind](std::string& text) {
        T value{};
        return CLI::detail::lexical_cast(text, value)
                   ? std::string()
                   : "expected " + std::string(kind) + ", got \"" + text + "\"";
      },
      "");
}

// The content an installed binary carries beside it (bin/../share/ringshot/
// content); in a build tree, the source's.
std::filesystem::path defaultContent() {
  // The error_code overloads keep a failed lookup from throwing; it leads to the built-in folder
  // instead.
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two steps up from the binary: /usr/bin/ringshot gives /usr/share/ringshot/content. The
    // folder counts only if it holds build.json.
    const auto installed = exe.parent_path().parent_path() / "share" / "ringshot" / "content";
    if (std::filesystem::exists(installed / "build.json", error)) return installed;
  }
  return RS_CONTENT_DIR;
}

// NaN passes every range check (it compares false with both ends), so a number read as one is
// named for what it is.
CLI::Validator finite() {
  return CLI::Validator(
      [](std::string& text) {
        double value = 0.0;
        // Text that is no number passes here, since numberOf runs first and has its own message
        // for it. Infinity is refused along with NaN.
        if (!CLI::detail::lexical_cast(text, value) || std::isfinite(value)) return std::string();
        return "expected a finite number, got \"" + text + "\"";
      },
      "");
}

// A value read by one of the modes' own readers, whose message says what is wrong with it.
template <class T>
CLI::Validator readWith(std::optional<T> (*read)(std::string_view, std::string&)) {
  return CLI::Validator(
      [read](std::string& text) {
        std::string why;
        // The reader must fill in why whenever it fails: an empty message would count as
        // acceptance.
        return read(text, why) ? std::string() : why;
      },
      "");
}

}  // namespace

std::optional<RunConfig> parseCommandLine(int argc, char** argv, int& exitCode) {
  RunConfig config;
  config.content = defaultContent();
  CLI::App cli{"ringshot: tap to launch balls at the turning ring."};
  // Starts as the default so that the help text can show it and the assignment after parsing needs
  // no test for whether the option was given.
  std::string content = config.content.string();
  std::string store;
  std::string input;
  std::string screenshot;
  std::string trace;
  int64_t frames = 0;
  double seconds = 0.0;
  auto* sceneOpt = cli.add_option("--scene", config.scene,
                                  "scene to start on: build index or name (default 0, the menu)");
  std::string daily;
  std::string endless;
  auto* dailyOpt = cli.add_option("--daily", daily,
                                  "start the daily level of that date (YYYY-MM-DD), not a scene")
                       ->check(readWith(&game::modes::parseDay));
  auto* endlessOpt =
      cli.add_option("--endless", endless, "start an endless run of that seed (0 and up)")
          ->check(readWith(&game::modes::parseSeed));
  // CLI11 records an exclusion on both options, so these three calls cover all three pairs, in
  // whichever order they are typed.
  dailyOpt->excludes(endlessOpt);
  dailyOpt->excludes(sceneOpt);
  endlessOpt->excludes(sceneOpt);
  cli.add_option("--content", content, "content folder with build.json, scenes, templates, sounds")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  cli.add_option("--store", store,
                 "save file (default: the user's data folder; headless: in memory)");
  cli.add_flag("--headless", config.headless, "run without window or sound on the simulated clock");
  auto* framesOpt = cli.add_option("--frames", frames, "number of frames to run, then quit")
                        ->check(numberOf<int64_t>("a whole number"))
                        ->check(CLI::Range(int64_t{1}, int64_t{100000000}));
  // The checks run in the order they are attached: number, finite, then range. Zero seconds is
  // accepted, while --frames starts at 1.
  auto* secondsOpt = cli.add_option("--seconds", seconds, "seconds of game time to run, then quit")
                         ->check(numberOf<double>("a number"))
                         ->check(finite())
                         ->check(CLI::Range(0.0, 1e7));
  framesOpt->excludes(secondsOpt);
  cli.add_option("--input", input, "input script to play (see docs/input-script.md)")
      ->check(CLI::ExistingFile);
  cli.add_option("--trace", trace, "write the trace (JSON Lines) to FILE, or - for stdout");
  cli.add_option("--screenshot", screenshot, "save the last frame as a PNG (window or headless)");
  cli.add_flag("--check-scenes", config.checkScenes,
               "headless: check every scene of the build list while the run goes on, one a "
               "frame (a window run always does)");
  cli.add_flag("--fullscreen", config.fullscreen, "start in fullscreen");
  cli.add_flag("--verbose", config.verbose,
               "print the game's log lines on standard output too (standard error when "
               "--trace is -); every run keeps them in ~/.local/state/ringshot/ringshot.log");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a help request as a ParseError too; its success code tells it from a real
    // error, and cli.exit prints the help.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      exitCode = cli.exit(e);  // --help
      return std::nullopt;
    }
    // One line, like every other bad input.
    std::cerr << "ringshot: " << e.what() << " (see --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  config.content = content;
  // An empty string means the option was not given, so an explicitly empty value falls back to the
  // default as well.
  if (!store.empty()) config.store = store;
  if (!input.empty()) config.input = input;
  if (!trace.empty()) config.trace = trace;
  if (!screenshot.empty()) config.screenshot = screenshot;
  std::string unused;
  // These ask whether the option was given, not what it holds, because 0 is a valid seed and a
  // valid number of seconds. The readers already accepted the same text during parsing, so their
  // message is not needed again.
  if (*dailyOpt) config.daily = game::modes::parseDay(daily, unused);
  if (*endlessOpt) config.endless = game::modes::parseSeed(endless, unused);
  if (*framesOpt) config.frames = frames;
  if (*secondsOpt) config.seconds = seconds;
  return config;
}

}  // namespace rs::app
