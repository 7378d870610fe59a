#pragma once

#include <string>
#include <vector>

namespace rs::engine {
class Settings;
}

namespace rs::game {

// One identifier of the game service's configuration (an achievement or a
// leaderboard), an 18-character resource identifier kept in the settings under
// "gameservice.<table>.<name>"; declareGameServiceIdSettings declares the
// settings of them all.
class GameServiceId {
 public:
  GameServiceId(const char* table, const char* name);
  GameServiceId(const GameServiceId&) = delete;
  GameServiceId& operator=(const GameServiceId&) = delete;

  const std::string& table() const { return table_; }
  const std::string& name() const { return name_; }
  const std::string& key() const { return key_; }
  std::string value(const engine::Settings& settings) const;

  // Every identifier of every table, in the order they were declared.
  static const std::vector<const GameServiceId*>& all();

 private:
  std::string table_;
  std::string name_;
  std::string key_;
};

// The game-service resource identifiers come in ringshot's local service's
// one form: "rsgs-", 8 letters or digits naming the game-service project, "-",
// and the item's number in 4 digits; 18 in all.
inline constexpr size_t kGameServiceIdLength = 18;
// Empty when the text has that form, otherwise what is wrong with it.
std::string checkGameServiceIdForm(const std::string& id);
// The characters that name the project an identifier belongs to.
std::string gameServiceProject(const std::string& id);
// The default of a constant: a constant has the same value in every table
// that has it.
std::string defaultGameServiceId(const std::string& name);

}  // namespace rs::game
