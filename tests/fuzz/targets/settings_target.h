#pragma once

#include <cstddef>
#include <cstdint>

// A settings file of arbitrary bytes, read over the defaults; the services
// are then set up from what it holds, as a run's are.
namespace rs::fuzz::settings {
int fuzzOne(const uint8_t* data, size_t size);
}
