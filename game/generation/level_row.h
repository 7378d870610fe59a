#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// A row or a table the writer cannot make a scene of; the message names the
// table, the level and the key.
class RowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks one row of the level table before anything is made of it: every key
// is one the writer knows, with the kind of value it needs ("level 12:
// ring.speed: a number, not "fast""). `table` names the table in the
// message. Throws RowError.
void checkRow(const Json& row, const std::string& table);

// The kinds of piece a row uses that may have a tip (content/tips.json), in
// the order the tips show.
std::vector<std::string> kindsOf(const Json& row);

bool isTimed(const Json& row);

}  // namespace rs::game::generation
