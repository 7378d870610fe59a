#pragma once

#include <cstddef>
#include <cstdint>

// A template file of arbitrary bytes, used as an object of its own scene and
// as the ball of the first shipped level, which is played with taps.
namespace rs::fuzz::templates {
int fuzzOne(const uint8_t* data, size_t size);
}
