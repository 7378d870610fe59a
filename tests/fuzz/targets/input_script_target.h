#pragma once

#include <cstddef>
#include <cstdint>

// An input script of arbitrary bytes, parsed with the game's directives and,
// when it parses, played on the shipped menu (its level grid cut to the first
// row) for up to two seconds.
namespace rs::fuzz::input_script {
int fuzzOne(const uint8_t* data, size_t size);
}
