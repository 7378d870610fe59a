#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rs::test {

// A test name made of a case's text: its letters and digits, each word after
// the first capitalised ("unit too short" -> "unitTooShort"); "Case" + the
// index when nothing is left.
std::string caseName(std::string_view text, size_t index = 0);

// For INSTANTIATE_TEST_SUITE_P: each case named by its `name` member, so that
// ctest's names say what the case is.
struct NamedCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.name, info.index);
  }
};

}  // namespace rs::test
