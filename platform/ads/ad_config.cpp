/*
 * Turns the ads.* settings into a LocalAdConfig and decides, load by load, whether an ad is
 * filled. The two check functions return an empty string for a good value and a message for a bad
 * one; fromSettings puts the setting's name in front of that message and throws it as a LoadError.
 */
#include "platform/ads/ad_config.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

namespace rs::platform::ads {

namespace {

using engine::Settings;

// An hour is far beyond any real ad and keeps a mistyped value from stalling a run.
constexpr double kLongestSeconds = 3600.0;

double secondsSetting(const Settings& settings, const std::string& key) {
  const double v = settings.getFloat(key);
  if (const std::string error = checkSeconds(v); !error.empty()) {
    throw engine::LoadError("setting \"" + key + "\": " + error);
  }
  return v;
}

}  // namespace

std::string checkFill(const std::string& fill) {
  if (fill == "all" || fill == "none") return {};
  // The empty test comes first because find_first_not_of also finds nothing in an empty text,
  // which would then pass as a pattern and leave fills with nothing to index.
  const bool pattern =
      !fill.empty() && fill.find_first_not_of("yn") == std::string::npos && fill.size() <= 1000;
  if (pattern) return {};
  return "the fill is \"all\", \"none\" or a pattern of y (filled) and n (not filled), got \"" +
         fill + "\"";
}

std::string checkSeconds(double seconds) {
  // Both ends are allowed, so 0 and 3600 pass; NaN and the infinities do not.
  if (std::isfinite(seconds) && seconds >= 0.0 && seconds <= kLongestSeconds) return {};
  return "expected seconds from 0 to 3600, got " + std::to_string(seconds);
}

bool fills(const std::string& fill, int64_t loadNumber) {
  if (fill == "all") return true;
  if (fill == "none" || fill.empty()) return false;
  // The pattern repeats from load 0: with "yyn", loads 0 and 1 are filled, load 2 is not, and load
  // 3 is back at the first y. The number must not be negative.
  return fill[static_cast<size_t>(loadNumber % static_cast<int64_t>(fill.size()))] == 'y';
}

void declareLocalAdSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  // The fill and the three lengths repeat the initial values of LocalAdConfig's members, so change
  // both together.
  schema.declare("ads.fill", Kind::Text, "all",
                 "which ad loads succeed: \"all\", \"none\", or a repeating pattern of "
                 "y (filled) and n (not filled), e.g. \"yyn\"");
  schema.declare("ads.loadTime", Kind::Float, 0.5,
                 "seconds of real time before an ad load completes");
  schema.declare("ads.interstitialLength", Kind::Float, 3.0,
                 "seconds an interstitial stays on screen unless closed");
  schema.declare("ads.videoLength", Kind::Float, 5.0,
                 "seconds a rewarded video runs to its end unless closed");
  schema.declare("ads.placeholders", Kind::Bool, false,
                 "in a window, whether banners and interstitials show placeholder ads "
                 "(headless runs always do)");
}

LocalAdConfig LocalAdConfig::fromSettings(const Settings& settings, bool window) {
  LocalAdConfig config;
  config.placeholders = !window || settings.getBool("ads.placeholders");
  config.fill = settings.getText("ads.fill");
  if (const std::string error = checkFill(config.fill); !error.empty()) {
    throw engine::LoadError("setting \"ads.fill\": " + error);
  }
  config.loadSeconds = secondsSetting(settings, "ads.loadTime");
  config.interstitialSeconds = secondsSetting(settings, "ads.interstitialLength");
  config.videoSeconds = secondsSetting(settings, "ads.videoLength");
  return config;
}

}  // namespace rs::platform::ads
