// The libFuzzer entry of one target, chosen when it is built (tests/fuzz/build.sh):
// RS_FUZZ_HEADER names the target's header, RS_FUZZ_TARGET its namespace, and
// RS_FUZZ_JSON, for targets that read JSON, adds moves that keep a seed JSON.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include RS_FUZZ_HEADER

#if defined(RS_FUZZ_JSON)
#include "tests/fuzz/targets/json_mutation.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return RS_FUZZ_TARGET::fuzzOne(data, size);
}

#if defined(RS_FUZZ_JSON)
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half of the moves keep the input JSON; the others are libFuzzer's own.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  std::mt19937 rng(seed);
  if (rng() % 2 == 0) {
    const auto mutated =
        rs::fuzz::mutateJson(std::string(reinterpret_cast<const char*>(data), size), rng);
    if (mutated && mutated->size() <= maxSize) {
      std::memcpy(data, mutated->data(), mutated->size());
      return mutated->size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
#endif
