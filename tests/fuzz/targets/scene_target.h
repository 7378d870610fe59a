#pragma once

#include <cstddef>
#include <cstdint>

// A scene file of arbitrary bytes, loaded from a content folder with the
// shipped templates and sounds and, when it loads, played for some frames.
namespace rs::fuzz::scene {
int fuzzOne(const uint8_t* data, size_t size);
}
