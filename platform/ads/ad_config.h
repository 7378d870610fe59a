#pragma once

#include <cstdint>
#include <string>

namespace rs::engine {
class Settings;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::platform::ads {

// How the local service behaves: which loads are filled and how long things take,
// in seconds of real time.
struct LocalAdConfig {
  // "all", "none", or a pattern of y (filled) and n (not filled) repeated over
  // the loads in the order they complete: "yyn" fails every third.
  std::string fill = "all";
  double loadSeconds = 0.5;
  double interstitialSeconds = 3.0;
  double videoSeconds = 5.0;
  // Whether banners and interstitials are filled at all. A desktop window has
  // no ad network behind it: there the service answers as a network with
  // nothing to show, unless ads.placeholders asks for the placeholder views.
  // Rewarded videos, the player's own choice, are filled as `fill` says.
  bool placeholders = true;

  // The ads.* settings; a bad value throws LoadError naming the setting.
  // `window`: the run has a window (headless runs always fill placeholders).
  static LocalAdConfig fromSettings(const engine::Settings& settings, bool window = false);
};

// Empty when the text is a fill, otherwise what is wrong with it.
std::string checkFill(const std::string& fill);
// Empty when the value is a usable length of time, otherwise what is wrong with it.
std::string checkSeconds(double seconds);
// Whether the load with this number (0 for the first) is filled.
bool fills(const std::string& fill, int64_t loadNumber);

// The local ad service's settings: its fill and timings.
void declareLocalAdSettings(engine::SettingsSchema& schema);

}  // namespace rs::platform::ads
