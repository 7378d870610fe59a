/*
 * Supplies the "ad" directive as a pair of functions: one judges the arguments and returns a
 * message when they are wrong, the other applies them to the local ad service. The second relies
 * on the first having passed, since it reports nothing about a word it does not know.
 */
#include "platform/ads/ad_directives.h"

#include <vector>

#include "platform/ads/ad_config.h"
#include "platform/ads/local_ad_service.h"

namespace rs::platform::ads {

namespace {

const char* kGrammar =
    "expected \"ad watched\", \"ad closed\", \"ad fail\", \"ad fill\" or "
    "\"ad latency <seconds>\"";

// stod stops at the first character it cannot use, so the count of used characters must equal the
// length: "2s" uses 1 of 2 and is refused. Text without a leading number makes it throw, which
// also gives false. It accepts "nan" and "inf"; checkSeconds turns those away.
bool parseSeconds(const std::string& text, double& out) {
  size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

std::string check(const std::vector<std::string>& args) {
  if (args.empty()) return std::string(kGrammar) + ", got \"ad\" alone";
  const std::string& what = args[0];
  if (what == "watched" || what == "closed" || what == "fail" || what == "fill") {
    if (args.size() != 1) return "\"ad " + what + "\" takes nothing more";
    return {};
  }
  if (what == "latency") {
    if (args.size() != 2) return "expected \"ad latency <seconds>\"";
    double seconds = 0.0;
    if (!parseSeconds(args[1], seconds)) {
      return "\"ad latency\": \"" + args[1] + "\" is not a number of seconds";
    }
    if (const std::string error = checkSeconds(seconds); !error.empty()) {
      return "\"ad latency\": " + error;
    }
    return {};
  }
  return std::string(kGrammar) + ", got \"ad " + what + "\"";
}

}  // namespace

engine::Directive adDirective(LocalAdService& ads) {
  // The service is captured by reference and must outlive the directive.
  return {check, [&ads](const std::vector<std::string>& args) {
            const std::string& what = args.at(0);
            if (what == "watched") {
              ads.scriptNextShow(ShowOutcome::Watched);
            } else if (what == "closed") {
              ads.scriptNextShow(ShowOutcome::Closed);
            } else if (what == "fail") {
              ads.setFill("none");
            } else if (what == "fill") {
              // This asks for "all", not for the pattern ads.fill may have set.
              ads.setFill("all");
            } else if (what == "latency") {
              double seconds = 0.0;
              if (parseSeconds(args.at(1), seconds)) ads.setLoadSeconds(seconds);
            }
          }};
}

}  // namespace rs::platform::ads
