/*
 * Keeps the desktop preferences as a JSON object. Loading starts from default preferences and
 * overwrites what the file names; the helpers report a bad value by throwing, and load() turns
 * that into a warning and defaults. Saving writes the same keys that parse() reads, so a new
 * preference has to be added in both places.
 */
#include "app/preferences_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/store/whole_file.h"

namespace rs::app {

namespace {

using Json = nlohmann::json;

// A missing key keeps the fallback, but a key that is present must be a real boolean: 1, "true"
// and null all throw.
bool flag(const Json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean())
    throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
  return j[key].get<bool>();
}

// Has no fallback, unlike flag(): once "window" is present, all four of its numbers are required.
int32_t whole(const Json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number_integer()) {
    throw std::runtime_error(std::string("\"window\": \"") + key + "\" is not a whole number");
  }
  // Read as 64 bits so that the range test comes before the narrowing: 4294967297 is refused here,
  // where a 32-bit cast would have made it 1.
  const int64_t v = j[key].get<int64_t>();
  if (v < -100000 || v > 100000) {
    throw std::runtime_error(std::string("\"window\": \"") + key + "\" is out of range");
  }
  return static_cast<int32_t>(v);
}

render::DesktopPrefs parse(const std::string& text) {
  const Json j = Json::parse(text);  // throws with the place of a syntax error
  if (!j.is_object()) throw std::runtime_error("expected an object of preferences");
  render::DesktopPrefs p;
  p.sound = flag(j, "sound", p.sound);
  p.vibration = flag(j, "vibration", p.vibration);
  p.reducedMotion = flag(j, "reducedMotion", p.reducedMotion);
  p.largerText = flag(j, "largerText", p.largerText);
  p.fullscreen = flag(j, "fullscreen", p.fullscreen);
  if (j.contains("window")) {
    const Json& w = j["window"];
    if (!w.is_object()) throw std::runtime_error("\"window\" is not an object");
    render::WindowPlace place{whole(w, "x"), whole(w, "y"), whole(w, "width"), whole(w, "height")};
    // Only the size must be positive; x and y may be negative.
    if (place.width <= 0 || place.height <= 0) {
      throw std::runtime_error("\"window\": the size is not positive");
    }
    p.place = place;
  }
  return p;
}

}  // namespace

render::DesktopPrefs PreferencesFile::load(const Warn& warn) const {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return {};
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty file gets past this test and is then treated as damaged, because empty text is not
  // valid JSON.
  if (!in) {
    warn(file_.string() + ": cannot be read; the default preferences are used");
    return {};
  }
  try {
    return parse(text.str());
  } catch (const std::exception& e) {
    // One bad value discards the whole file's preferences, including the valid ones. The rename
    // reuses error, which then decides whether the warning mentions the kept file; an older
    // .damaged file is replaced.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::filesystem::rename(file_, aside, error);
    warn(file_.string() + ": " + e.what() + "; the default preferences are used" +
         (error ? std::string() : " (the damaged file is kept as " + aside.string() + ")"));
    return {};
  }
}

void PreferencesFile::save(const render::DesktopPrefs& p, const Warn& warn) const {
  Json j = Json::object();
  j["sound"] = p.sound;
  j["vibration"] = p.vibration;
  j["reducedMotion"] = p.reducedMotion;
  j["largerText"] = p.largerText;
  j["fullscreen"] = p.fullscreen;
  // Without a known place the key is left out, and the next load leaves the place unset too.
  if (p.place) {
    j["window"] = {{"x", p.place->x},
                   {"y", p.place->y},
                   {"width", p.place->width},
                   {"height", p.place->height}};
  }
  // The new text is written beside the old file, in the same folder, so that it can be moved into
  // place without crossing file systems.
  std::filesystem::path fresh = file_;
  fresh += ".new";
  const engine::WholeWrite written = engine::writeWhole(file_, fresh, j.dump(2) + '\n');
  if (written.failed == engine::WholeWrite::Step::move) {
    warn(file_.string() + ": cannot be written: " + written.error.message());
  } else if (!written) {
    warn(file_.string() + ": cannot be written; the preferences are kept for this run only");
  }
}

}  // namespace rs::app
