#pragma once

#include <cstddef>
#include <cstdint>

// A save file of arbitrary bytes, opened as the game opens its own: the store
// works afterwards, keeps what is written to it across a reopening, and a
// file it cannot use is kept, byte for byte, beside the fresh one.
namespace rs::fuzz::save_file {
int fuzzOne(const uint8_t* data, size_t size);
}
