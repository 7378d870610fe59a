/*
 * Converts ad formats and banner positions to lower-case names, and a position's name back; the
 * match is exact, so "Top" gives nullopt.
 */
#include "platform/ads/ad_service.h"

namespace rs::platform::ads {

const char* formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  // Reached only by a value outside the three enumerators.
  return "?";
}

const char* positionName(BannerPosition position) {
  return position == BannerPosition::Top ? "top" : "bottom";
}

std::optional<BannerPosition> parseBannerPosition(std::string_view text) {
  if (text == "top") return BannerPosition::Top;
  if (text == "bottom") return BannerPosition::Bottom;
  return std::nullopt;
}

}  // namespace rs::platform::ads
