#pragma once

#include <string>

namespace rs::render {

// Prints "ringshot: <message>" on stderr the first time a key is seen, so a
// fault in content that is drawn every frame is reported once.
void warnOnce(const std::string& key, const std::string& message);

}  // namespace rs::render
