/*
 * Keeps the game service's progress in a JSON object with two members, "achievements" and
 * "scores". Loading takes the contents whole or not at all: parse throws on the first thing it
 * does not accept, and load then moves the file aside and returns an empty state. Saving writes
 * the complete state each time, and problems with the file are told through the warning callback.
 */
#include "platform/gameservice/game_service_file.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/store/whole_file.h"

namespace rs::platform::gameservice {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Its message ends up in brackets in load's warning, so it is worded to follow "not a game-service
// file".
struct BadContents : std::runtime_error {
  using std::runtime_error::runtime_error;
};

GameServiceState parse(const std::string& text) {
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) throw BadContents("it is not JSON");
  if (!j.is_object()) throw BadContents("it is not a JSON object");
  GameServiceState state;
  for (const auto& [key, value] : j.items()) {
    if (key == "achievements") {
      if (!value.is_object()) throw BadContents("\"achievements\" is not an object");
      for (const auto& [id, percent] : value.items()) {
        // The type test must come first: get<double> throws its own exception on a non-number,
        // which load does not catch. Both 0 and 100 are accepted.
        if (!percent.is_number() || !std::isfinite(percent.get<double>()) ||
            percent.get<double>() < 0.0 || percent.get<double>() > 100.0) {
          throw BadContents("achievement \"" + id + "\" has " + percent.dump() +
                            ", not a per cent from 0 to 100");
        }
        state.achievements[id] = percent.get<double>();
      }
    } else if (key == "scores") {
      if (!value.is_object()) throw BadContents("\"scores\" is not an object");
      for (const auto& [id, score] : value.items()) {
        // A score written as 12.0 is refused, because the parser keeps it as a floating-point
        // number.
        if (!score.is_number_integer()) {
          throw BadContents("leaderboard \"" + id + "\" has " + score.dump() + ", not a score");
        }
        state.bestScores[id] = score.get<int64_t>();
      }
    } else {
      // An unknown key rejects the whole file, so a key added to save needs its branch here too. A
      // missing key is fine and leaves its map empty.
      throw BadContents("unexpected key \"" + key + "\"");
    }
  }
  return state;
}

// Appends to the file name itself, without a separator: "state.json" and ".tmp" give
// "state.json.tmp".
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// The first free "<file>.damaged", "<file>.damaged-2", ...; nothing is overwritten.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = withSuffix(file, n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
    std::error_code ec;
    // The link itself is examined, not its target, so even a dangling link counts as a taken name
    // and is not replaced by the rename.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    return target;
  }
  error = "no free name to keep it under";
  return std::nullopt;
}

}  // namespace

GameServiceFile::GameServiceFile(fs::path path, Warn warn)
    : path_(std::move(path)), warn_(std::move(warn)) {}

GameServiceState GameServiceFile::load() {
  if (path_.empty()) return {};
  std::error_code ec;
  if (!fs::exists(path_, ec)) return {};
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty file passes this test, then fails in parse as not JSON and is moved aside.
  if (!in) {
    if (warn_)
      warn_(path_.string() + ": cannot be read; the game service starts fresh for this run");
    return {};
  }
  try {
    return parse(text.str());
  } catch (const BadContents& bad) {
    std::string error;
    const auto kept = moveAside(path_, error);
    if (warn_) {
      warn_(path_.string() + ": not a game-service file (" + bad.what() + "); " +
            (kept ? "kept as " + kept->string() + ", "
                  : "could not be moved aside (" + error + "), ") +
            "and the game service starts fresh");
    }
    return {};
  }
}

void GameServiceFile::save(const GameServiceState& state) {
  if (path_.empty()) return;
  Json j = Json::object();
  j["achievements"] = Json::object();
  for (const auto& [id, percent] : state.achievements) j["achievements"][id] = percent;
  j["scores"] = Json::object();
  for (const auto& [id, score] : state.bestScores) j["scores"][id] = score;

  if (!engine::writeWhole(path_, withSuffix(path_, ".tmp"), j.dump(1) + '\n')) {
    if (!saveFailureReported_ && warn_) {
      warn_(path_.string() +
            ": cannot be written; the game service keeps this run's progress in "
            "memory only");
    }
    // Never reset: later saves still try to write, but their failures are quiet.
    saveFailureReported_ = true;
  }
}

}  // namespace rs::platform::gameservice
