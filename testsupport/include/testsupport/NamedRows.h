// SPDX-License-Identifier: MIT
#pragma once
// Rows of a parametrised test that carry their own `name`, shown by it: in
// the test's name (RowName, INSTANTIATE_TEST_SUITE_P's fourth argument) and
// wherever gtest prints the row, as in "where GetParam() = …" of a failure
// and in the list of tests (PrintTo). Without them gtest shows the row's raw
// bytes, pointers included, so that the list changed from build to build.
//
// gtest finds PrintTo beside the row's type: a test file brings it into the
// namespace of its rows with `using testsupport::PrintTo;`.

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

template <class Row>
concept NamedRow = requires(const Row& row) {
  { row.name } -> std::convertible_to<std::string_view>;
};

template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out) {
  *out << std::string_view(row.name);
}

struct RowName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace testsupport
