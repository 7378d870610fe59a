/*
 * Makes one random change to a JSON document and returns it as text that still parses. The
 * document is parsed, a walk lists the pointer of every value in it, and two of these places are
 * drawn: one to change and one to borrow a value or key from. A further draw picks the kind of
 * change. The draws come from the caller's generator, so the same document and generator state
 * give the same result. Some draws find nothing to do and return the document unchanged but for
 * its formatting.
 */
#include "tests/fuzz/targets/json_mutation.h"

#include <functional>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::fuzz {

namespace {

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// The list mixes types, edge numbers and small objects, so a value often lands where a loader
// expects another type.
const Json& anyOf(std::mt19937& rng) {
  static const Json kValues[] = {nullptr,
                                 true,
                                 false,
                                 0,
                                 -1,
                                 2147483648LL,
                                 -1e30,
                                 1e30,
                                 0.5,
                                 "",
                                 "x",
                                 Json::array(),
                                 Json::object(),
                                 Json::array({1, 2}),
                                 Json::array({1, 2, 3, 4}),
                                 "#zzzzzz",
                                 ".",
                                 "..",
                                 "Ring/Rim",
                                 {{"object", "."}},
                                 {{"template", "fuzz"}},
                                 {{"sound", "stick"}}};
  return kValues[std::uniform_int_distribution<size_t>(0, std::size(kValues) - 1)(rng)];
}

}  // namespace

std::optional<std::string> mutateJson(const std::string& document, std::mt19937& rng) {
  // With exceptions turned off, broken text comes back as a discarded value. A bare number or
  // string is valid JSON but is refused too, as it has no parts to change.
  Json doc = Json::parse(document, nullptr, false);
  if (doc.is_discarded() || !doc.is_structured()) return std::nullopt;
  std::vector<Pointer> places;
  // A std::function because the lambda calls itself. The root is added first, so places is never
  // empty and its size minus one cannot wrap.
  std::function<void(const Json&, const Pointer&)> walk = [&](const Json& j, const Pointer& at) {
    places.push_back(at);
    if (j.is_object()) {
      for (const auto& [k, v] : j.items()) walk(v, at / k);
    } else if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i) walk(j[i], at / i);
    }
  };
  walk(doc, Pointer());
  const Pointer at = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(rng)];
  const Pointer other = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(rng)];
  // The root has an empty pointer and no parent, so it can be replaced but not removed, repeated
  // or renamed.
  const bool hasParent = !at.empty();
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:
    case 1:
      doc[at] = anyOf(rng);
      break;
    case 2:
      if (hasParent) {
        Json& parent = doc[at.parent_pointer()];
        if (parent.is_object()) {
          parent.erase(at.back());
        } else {
          // An array's pointer ends in its index as text, so "/objects/2" erases element 2.
          parent.erase(static_cast<size_t>(std::stoul(at.back())));
        }
      }
      break;
    case 3:
      // Repeated in its array, or another part of the document put here.
      if (hasParent && doc[at.parent_pointer()].is_array()) {
        doc[at.parent_pointer()].push_back(doc[at]);
      } else if (!other.empty() && !at.empty() && !other.to_string().starts_with(at.to_string())) {
        doc[at] = Json(doc[other]);
      }
      break;
    case 4:
      // A key renamed to another key of the document.
      if (hasParent && doc[at.parent_pointer()].is_object() && !other.empty()) {
        Json& parent = doc[at.parent_pointer()];
        // The value is taken out before its key is erased. If the new key is already in the
        // object, its value is replaced; if it is the same key, nothing changes. A place in an
        // array lends its index as the key.
        Json moved = parent[at.back()];
        parent.erase(at.back());
        parent[other.back()] = std::move(moved);
      }
      break;
    default:
      if (doc[at].is_number()) {
        // Changes sign and size together and makes the number floating: 2 becomes -2000.0.
        doc[at] = doc[at].get<double>() * -1000.0;
      } else if (doc[at].is_string()) {
        doc[at] = doc[at].get<std::string>() + "/x";
      } else {
        doc[at] = anyOf(rng);
      }
      break;
  }
  return doc.dump();
}

}  // namespace rs::fuzz
