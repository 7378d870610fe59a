#include "game/generation/families.h"

#include <algorithm>

namespace rs::game::generation {

const std::vector<FamilyInfo>& families() {
  static const std::vector<FamilyInfo> all = {
      {Family::plain, "plain", 14}, {Family::reverse, "reverse", 11}, {Family::wild, "wild", 10},
      {Family::small, "small", 10}, {Family::zones, "zones", 12},     {Family::gears, "gears", 13},
      {Family::twin, "twin", 11},   {Family::down, "down", 14},       {Family::kick, "kick", 10},
      {Family::red, "red", 10},     {Family::timed, "timed", 10},
  };
  return all;
}

const FamilyInfo& familyInfo(Family family) {
  for (const FamilyInfo& f : families()) {
    if (f.family == family) return f;
  }
  return families().front();
}

Json spacedAngles(Rng& rng, int32_t count, int32_t gap) {
  for (int32_t attempt = 0; attempt < 200; ++attempt) {
    std::vector<int64_t> angles;
    for (int32_t i = 0; i < count; ++i) angles.push_back(rng.range(0, 360, 5));
    std::sort(angles.begin(), angles.end());
    bool apart = true;
    for (size_t i = 0; i < angles.size(); ++i) {
      const int64_t next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360;
      if (next - angles[i] < gap) apart = false;
    }
    if (apart) return angles;
  }
  Json even = Json::array();
  for (int32_t i = 0; i < count; ++i) even.push_back(i * 360 / count);
  return even;
}

namespace {

Json row(const char* mode, int64_t count, const std::string& ball, int64_t speed, Json pins) {
  return {{"mode", mode},
          {"count", count},
          {"ball", ball},
          {"ring", {{"speed", speed}, {"pins", std::move(pins)}}}};
}

// A tenth of a unit as the table writes it: -1.4, not -1.4000000000000001.
double tenths(int64_t t) {
  return static_cast<double>(t) / 10.0;
}

Json zonesRow(int32_t d, Rng& rng) {
  std::vector<std::string> tags = {"effect", "effect2", "effect3", "kucuk"};
  Json zones = Json::array();
  const double heights[] = {-2.5, -1.0, 0.0};
  for (int32_t i = 0; i < 1 + d % 3; ++i) {
    const auto at = static_cast<size_t>(rng.below(static_cast<int64_t>(tags.size())));
    zones.push_back({{"tag", tags[at]}, {"y", heights[i]}});
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(at));
  }
  const std::string ball = rng.pick(std::vector<std::string>{"mantik1", "mantik2"});
  Json pins = spacedAngles(rng, d / 3);
  Json r = row("classic", 3 + d / 2, ball, 70 + 6 * d, std::move(pins));
  r["zones"] = std::move(zones);
  return r;
}

Json gearsRow(int32_t d, Rng& rng) {
  const int64_t side = rng.pick(std::vector<int64_t>{-1, 1});
  const int64_t y = rng.pick(std::vector<int64_t>{-22, -14, -6});
  const int64_t speed = rng.pick(std::vector<int64_t>{-70, -50, 50, 70}) - 3 * d;
  Json gear = {{"x", tenths(side * 16)}, {"y", tenths(y)}, {"radius", 0.9}, {"speed", speed}};
  if (d % 2) {
    // Bars sweep across the balls' path; a smaller gear keeps them clear of the ring.
    gear["bars"] = spacedAngles(rng, 1 + d / 6, 90);
    gear["barLength"] = 1.3;
    gear["radius"] = 0.6;
  } else {
    gear["pins"] = spacedAngles(rng, 1 + d / 4, 90);
  }
  Json gears = Json::array({std::move(gear)});
  if (d >= 8) {
    gears.push_back({{"x", tenths(-side * 17)},
                     {"y", tenths(y + 18)},
                     {"radius", 0.75},
                     {"speed", -speed},
                     {"pins", spacedAngles(rng, 1, 90)}});
  }
  Json pins = spacedAngles(rng, d / 4);
  Json r = row("classic", 3 + d / 3, "mantik1", 60 + 5 * d, std::move(pins));
  r["gears"] = std::move(gears);
  return r;
}

Json timedRow(int32_t d, Rng& rng) {
  // The same ideas against a countdown.
  const std::string ball = rng.pick(std::vector<std::string>{
      "mantik1GM2", "mantik2GM2", "mantik3GM2", "Timer", "TimerKirmizi", "mantikGM2down"});
  const int32_t k = d / 2;
  const int64_t count = 3 + k + d % 2;
  Json pins = spacedAngles(rng, std::min(k + static_cast<int32_t>(rng.below(2)), 4));
  const int64_t speed = rng.pick(std::vector<int64_t>{70, 90, 110, 130}) + 4 * k;
  // Seconds for the count at a pace of 1.6, 2 or 2.6 a ball, and 4 to start.
  const int64_t pace = rng.pick(std::vector<int64_t>{16, 20, 26});
  Json r = row("timed", count, ball, speed, std::move(pins));
  r["time"] = (count * pace + 40 + 5) / 10;
  if (ball == "mantikGM2down") r["down"] = true;
  if (rng.below(4) == 0) r["zones"] = Json::array({{{"tag", "effect2"}, {"y", -1.5}}});
  if (rng.below(5) == 0) {
    r["gears"] = Json::array(
        {{{"x", 1.6}, {"y", -1.6}, {"radius", 0.9}, {"speed", 60}, {"pins", Json::array({270})}}});
  }
  return r;
}

}  // namespace

Json familyRow(Family family, int32_t step, Rng& rng) {
  const int32_t d = std::clamp(step, 0, familyInfo(family).steps - 1);
  // The draws are made one statement at a time, in a fixed order: the order
  // in which a call's arguments are worked out is the compiler's.
  Json r;
  switch (family) {
    case Family::plain: {  // count, pins and speed grow together
      const int64_t speed = rng.pick(std::vector<int64_t>{60, 70, 80, 90, 100, 110}) + 5 * d;
      Json pins = spacedAngles(rng, std::min(d / 3, 4));
      r = row("classic", 3 + d / 2, "mantik1", speed, std::move(pins));
      break;
    }
    case Family::reverse: {  // every stick turns the ring the other way
      const int64_t speed = rng.pick(std::vector<int64_t>{80, 100, 120, 140}) + 8 * d;
      Json pins = spacedAngles(rng, 1 + d / 3, 35);
      r = row("classic", 4 + d, "mantik2", speed, std::move(pins));
      break;
    }
    case Family::wild: {  // the wild ball: faster and the other way
      const int64_t speed = rng.pick(std::vector<int64_t>{40, 60, 80});
      Json pins = spacedAngles(rng, d / 2);
      r = row("classic", 3 + d / 2, "mantik3", speed, std::move(pins));
      break;
    }
    case Family::small: {  // small balls: the ring keeps its speed
      const int64_t speed = rng.pick(std::vector<int64_t>{90, 110, 130, 150}) + 6 * d;
      Json pins = spacedAngles(rng, 2 + d / 3, 35);
      r = row("classic", 4 + d, "kucuktop", speed, std::move(pins));
      break;
    }
    case Family::zones:  // speed zones on the way
      r = zonesRow(d, rng);
      break;
    case Family::gears:  // gears with pins or bars sweeping across the path
      r = gearsRow(d, rng);
      break;
    case Family::twin: {  // two launchers, two balls a tap
      const std::string ball =
          rng.pick(std::vector<std::string>{"mantik1NonClamp", "mantik2NonCLAMP"});
      Json pins = spacedAngles(rng, d / 3, 50);
      r = row("classic", 4 + 2 * (d / 3), ball, 60 + 8 * d, std::move(pins));
      r["twin"] = rng.pick(std::vector<double>{-0.9, 0.9});
      break;
    }
    case Family::down: {  // balls from above
      const std::string ball =
          rng.pick(std::vector<std::string>{"mantik1downNonClamp", "kucuktopdownNonClamp"});
      Json pins = spacedAngles(rng, d / 3);
      r = row("classic", 3 + d / 2, ball, 70 + 8 * d, std::move(pins));
      r["down"] = true;
      break;
    }
    case Family::kick: {  // the launcher kicks back at every stick
      Json pins = spacedAngles(rng, d / 3);
      r = row("classic", 3 + d / 2, "mantik1", 70 + 8 * d, std::move(pins));
      r["kickback"] = true;
      if (d % 2) r["combo"] = -1.5;
      break;
    }
    case Family::red: {  // red balls: a pin costs ten more balls, not the level
      const std::string ball =
          rng.pick(std::vector<std::string>{"TopKirmizi", "TopKirmizimantik1"});
      Json pins = spacedAngles(rng, 1 + d / 3);
      r = row("classic", 3 + d / 2, ball, 80 + 8 * d, std::move(pins));
      break;
    }
    case Family::timed:
      r = timedRow(d, rng);
      break;
  }
  r["family"] = familyInfo(family).name;
  return r;
}

}  // namespace rs::game::generation
