/*
 * Builds, checks and lists the identifiers of the game service. Each GameServiceId adds itself to
 * one registry when constructed, and declareGameServiceIdSettings later walks that registry to
 * declare a text setting per identifier, with a default worked out from the constant's name alone.
 * The value in use is read from the settings by key on every call, so the objects hold only names.
 * The form check and the default builder share the same length constants, which keeps built
 * defaults in the accepted form.
 */
#include "game/services/game_service_id.h"
#include "game/services/service_classes.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

namespace rs::game {

namespace {

using engine::Settings;

constexpr std::string_view kPrefix = "rsgs-";
constexpr size_t kProjectLength = 8;
constexpr char kItemMark = '-';
constexpr size_t kItemDigits = 4;
// 5 + 8 + 1 + 4 = 18: changing any part without the public length stops the build.
static_assert(kPrefix.size() + kProjectLength + 1 + kItemDigits == kGameServiceIdLength);

// The game's own game-service project, and the other one that a single
// leaderboard comes from.
constexpr std::string_view kGameProject = "p8rT2mVs";
constexpr std::string_view kOtherProject = "Zq4n7wKe";

// The constants of every table, each with its item number in its project.
constexpr std::array<std::string_view, 34> kGameItems = {
    "achievement_you_have_successfully_logged_in",
    "achievement_congratulations_you_reached_level_10",
    "achievement_congratulations_you_reached_level_20",
    "achievement_congratulations_you_reached_level_30",
    "achievement_congratulations_you_reached_level_40",
    "achievement_congratulations_you_reached_level_50",
    "achievement_congratulations_you_reached_level_60",
    "achievement_congratulations_you_reached_level_70",
    "achievement_congratulations_you_reached_level_80",
    "achievement_congratulations_you_reached_level_90",
    "achievement_congratulations_you_reached_level_100",
    "leaderboard_tulvoleaderboard_scene_110",
    "leaderboard_tulvo1120",
    "leaderboard_tulvo2130",
    "leaderboard_tulvo3",
    "leaderboard_tulvo4",
    "leaderboard_tulvo5",
    "leaderboard_tulvo6",
    "leaderboard_tulvo7",
    "leaderboard_tulvo8",
    "leaderboard_tulvo9",
    "leaderboard_tulvogenelskorboard",
    "leaderboard_best_scores",
    "leaderboard_lvl_0110",
    "leaderboard_lvl_1120",
    "leaderboard_lvl_2130",
    "leaderboard_lvl_3140",
    "leaderboard_lvl_4150",
    "leaderboard_lvl_5160",
    "leaderboard_lvl_6170",
    "leaderboard_lvl_7180",
    "leaderboard_lvl_8190",
    "leaderboard_lvl_91100",
    // Not a table constant: the leaderboard the game reports its score to.
    "score_leaderboard",
};
constexpr std::string_view kOtherItem = "leaderboard_leaderboard";

// Items are zero-padded to four digits, so item 2 of the game's project gives
// "rsgs-p8rT2mVs-0002". An item above 9999 would be cut to its first four digits by the buffer
// size.
std::string idOf(std::string_view project, size_t item) {
  char number[kItemDigits + 1];
  std::snprintf(number, sizeof number, "%04zu", item);
  std::string id(kPrefix);
  id += project;
  id += kItemMark;
  id += number;
  return id;
}

bool allLettersOrDigits(std::string_view text) {
  for (char c : text) {
    // The cast matters: a negative char passed to isalnum is undefined behaviour, and bytes of
    // non-ASCII text can be negative.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Built on first use, so identifiers constructed during static initialization find it ready, and
// never deleted, so it stays usable during shutdown.
std::vector<const GameServiceId*>& registry() {
  static auto* ids = new std::vector<const GameServiceId*>();
  return *ids;
}

}  // namespace

// key_ is built from the members table_ and name_, so it must stay declared after them. The
// registry keeps this address and nothing removes it, so identifiers need to live as long as the
// program.
GameServiceId::GameServiceId(const char* table, const char* name)
    : table_(table), name_(name), key_("gameservice." + table_ + "." + name_) {
  registry().push_back(this);
}

void declareGameServiceIdSettings(engine::SettingsSchema& schema) {
  // Must run after the static identifiers are constructed; one constructed later gets no setting
  // declared here.
  for (const GameServiceId* id : GameServiceId::all()) {
    schema.declare(id->key(), engine::SettingsSchema::Kind::Text, defaultGameServiceId(id->name()),
                   "game-service identifier " + id->name() + " of " + id->table());
  }
}

std::string GameServiceId::value(const Settings& settings) const {
  return settings.getText(key_);
}

const std::vector<const GameServiceId*>& GameServiceId::all() {
  return registry();
}

std::string checkGameServiceIdForm(const std::string& id) {
  const std::string_view text = id;
  // The length test comes first because the slices and the index after it rely on 18 characters:
  // project at 5 to 12, mark at 13, digits at 14 to 17.
  const bool ok = text.size() == kGameServiceIdLength && text.starts_with(kPrefix) &&
                  allLettersOrDigits(text.substr(kPrefix.size(), kProjectLength)) &&
                  text[kPrefix.size() + kProjectLength] == kItemMark &&
                  allDigits(text.substr(kGameServiceIdLength - kItemDigits));
  if (ok) return {};
  return "expected \"rsgs-\", 8 letters or digits, \"-\" and a 4-digit item number (" +
         std::to_string(kGameServiceIdLength) + " characters), got \"" + id + "\"";
}

std::string gameServiceProject(const std::string& id) {
  // Text under 13 characters has no full project part and comes back whole; the prefix itself is
  // not checked.
  if (id.size() < kPrefix.size() + kProjectLength) return id;
  return id.substr(kPrefix.size(), kProjectLength);
}

std::string defaultGameServiceId(const std::string& name) {
  if (name == kOtherItem) return idOf(kOtherProject, 1);
  for (size_t i = 0; i < kGameItems.size(); ++i) {
    // The array position fixes the number: "leaderboard_best_scores" at index 22 becomes item
    // 0023. Inserting or reordering names would shift the defaults after them.
    if (kGameItems[i] == name) return idOf(kGameProject, i + 1);
  }
  // An unknown name gets an empty default, not an error.
  return {};
}

}  // namespace rs::game
