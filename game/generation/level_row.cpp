/*
 * Checks a level row against the keys a row may have and lists the kinds of piece it uses.
 * checkRow pairs each key with a small check and hands them to fields, which runs the check of
 * every key present; the checks for ring, zones and gears call fields again with a longer key
 * path. The first fault throws RowError through RowPlace::fail, so one message names one place.
 * isTimed and kindsOf read required keys with at() and expect a row that has passed.
 */
#include "game/generation/level_row.h"

#include <algorithm>
#include <functional>

#include "game/generation/ball_templates.h"

namespace rs::game::generation {

namespace {

std::string describe(const Json& v) {
  std::string s = v.dump();
  // Long values are cut to 37 bytes and three dots, which keeps a message readable.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Where a row's fault is: the table, the level (or the row, before its
// number is known) and the key.
struct RowPlace {
  // A reference, so a RowPlace must not outlive the name it was given; `level` is a copy because
  // checkRow replaces it once the number is known.
  const std::string& table;
  std::string level;

  // As this never returns, the checks can go on after it as if the value had the right type.
  [[noreturn]] void fail(const std::string& key, const std::string& what) const {
    throw RowError(table + ": " + level + ": " + key + ": " + what);
  }
};

using Check = std::function<void(const RowPlace&, const std::string&, const Json&)>;

void number(const RowPlace& at, const std::string& key, const Json& v) {
  if (!v.is_number()) at.fail(key, "a number, not " + describe(v));
}

void whole(const RowPlace& at, const std::string& key, const Json& v) {
  // 3 passes but 3.0 does not, since JSON text with a point is read as a float.
  if (!v.is_number_integer()) at.fail(key, "a whole number, not " + describe(v));
}

void flag(const RowPlace& at, const std::string& key, const Json& v) {
  if (!v.is_boolean()) at.fail(key, "true or false, not " + describe(v));
}

void word(const RowPlace& at, const std::string& key, const Json& v) {
  if (!v.is_string()) at.fail(key, "a text, not " + describe(v));
}

void angles(const RowPlace& at, const std::string& key, const Json& v) {
  if (!v.is_array()) at.fail(key, "a list of angles in degrees, not " + describe(v));
  for (size_t i = 0; i < v.size(); ++i) number(at, key + "[" + std::to_string(i) + "]", v[i]);
}

// An object whose keys are all known, the required ones there.
void fields(const RowPlace& at, const std::string& key, const Json& v,
            const std::vector<std::pair<std::string, Check>>& known,
            const std::vector<std::string>& required) {
  // The row itself is checked under an empty key, so its keys read "ring", while nested ones read
  // "ring.speed".
  const std::string prefix = key.empty() ? "" : key + ".";
  if (!v.is_object()) at.fail(key, "an object of keys, not " + describe(v));
  // Required keys are looked for before unknown ones, so a misspelt "mode" is reported as missing,
  // not as an unknown key.
  for (const std::string& r : required) {
    if (!v.contains(r)) at.fail(prefix + r, "missing");
  }
  for (const auto& item : v.items()) {
    // Named copies, not a structured binding: older clang cannot capture one.
    const std::string& name = item.key();
    const Json& value = item.value();
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == name; });
    if (found == known.end()) {
      std::string names;
      for (const auto& k : known) names += (names.empty() ? "" : ", ") + k.first;
      at.fail(prefix + name, "not a key of the table (known: " + names + ")");
    }
    // Runs only for keys that are there, so an optional key may be left out but not be wrong.
    found->second(at, prefix + name, value);
  }
}

void eachOf(const RowPlace& at, const std::string& key, const Json& v,
            const std::function<void(const std::string&, const Json&)>& check) {
  if (!v.is_array()) at.fail(key, "a list, not " + describe(v));
  // The index goes into the key, as in zones[0], and becomes the prefix for the element's own
  // keys.
  for (size_t i = 0; i < v.size(); ++i) check(key + "[" + std::to_string(i) + "]", v[i]);
}

}  // namespace

bool isTimed(const Json& row) {
  return row.at("mode") == "timed";
}

void checkRow(const Json& row, const std::string& table) {
  RowPlace at{table, "a row"};
  if (!row.is_object()) at.fail("row", "an object of keys, not " + describe(row));
  // This runs before any check, so the level may be missing or of another type; messages then say
  // "a row".
  if (row.contains("level") && row["level"].is_number_integer()) {
    at.level = "level " + std::to_string(row["level"].get<int64_t>());
  }
  const auto mode = [](const RowPlace& p, const std::string& key, const Json& v) {
    if (v != "classic" && v != "timed") p.fail(key, "classic or timed, not " + describe(v));
  };
  const auto count = [](const RowPlace& p, const std::string& key, const Json& v) {
    // Must come first: it throws for anything but an integer, which makes the get below valid.
    whole(p, key, v);
    if (v.get<int64_t>() < 1) p.fail(key, "at least one ball, not " + describe(v));
  };
  const auto ball = [](const RowPlace& p, const std::string& key, const Json& v) {
    word(p, key, v);
    if (!findBall(v.get<std::string>())) {
      p.fail(key, "no ball template for class " + describe(v) + " (known: " + knownBalls() + ")");
    }
  };
  const auto ring = [](const RowPlace& p, const std::string& key, const Json& v) {
    fields(p, key, v, {{"speed", number}, {"pins", angles}}, {"speed"});
  };
  const auto zones = [](const RowPlace& p, const std::string& key, const Json& v) {
    eachOf(p, key, v, [&](const std::string& k, const Json& z) {
      fields(p, k, z, {{"tag", word}, {"y", number}}, {"tag", "y"});
    });
  };
  const auto gears = [](const RowPlace& p, const std::string& key, const Json& v) {
    eachOf(p, key, v, [&](const std::string& k, const Json& g) {
      fields(p, k, g,
             {{"x", number},
              {"y", number},
              {"radius", number},
              {"speed", number},
              {"pins", angles},
              {"bars", angles},
              {"barLength", number}},
             {"x", "y", "radius", "speed"});
    });
  };
  std::vector<std::string> required = {"level", "mode", "count", "ball", "ring"};
  // `time` is an optional key in the list below and becomes required only here. contains comes
  // first because operator[] on a const object needs the key to exist.
  if (row.contains("mode") && row["mode"] == "timed") required.push_back("time");
  fields(at, "", row,
         {{"level", whole},
          {"mode", mode},
          {"count", count},
          {"ball", ball},
          {"launcher", word},
          {"ring", ring},
          {"time", number},
          {"zones", zones},
          {"gears", gears},
          {"twin", number},
          {"down", flag},
          {"kickback", flag},
          {"combo", number},
          {"intro", flag},
          {"family", word},
          {"step", whole}},
         required);
}

// The order of the pushes is the order of the tip lines that generatedScene collects.
std::vector<std::string> kindsOf(const Json& row) {
  std::vector<std::string> kinds;
  // Matches the word anywhere in the class name, so more than one ball class can count as red.
  if (row.at("ball").get<std::string>().find("Kirmizi") != std::string::npos) {
    kinds.push_back("red");
  }
  for (const Json& z : row.value("zones", Json::array())) {
    const std::string tag = z.at("tag").get<std::string>();
    // A tag is listed once, where first seen: effect, kucuk, effect gives effect, kucuk.
    if (std::find(kinds.begin(), kinds.end(), tag) == kinds.end()) kinds.push_back(tag);
  }
  const Json gears = row.value("gears", Json::array());
  if (std::any_of(gears.begin(), gears.end(),
                  [](const Json& g) { return g.contains("bars") && !g["bars"].empty(); })) {
    kinds.push_back("bars");
  }
  if (!gears.empty()) kinds.push_back("gears");
  // Two gears, one of them with bars, give "bars", "gears" and "rings".
  if (gears.size() > 1) kinds.push_back("rings");
  for (const char* f : {"kickback", "combo", "twin", "down"}) {
    // A number never equals false in this library, so a combo or twin of 0 still counts; only a
    // flag set to false is left out.
    if (row.contains(f) && row[f] != false) kinds.push_back(f);
  }
  if (isTimed(row)) kinds.push_back("timed");
  return kinds;
}

}  // namespace rs::game::generation
