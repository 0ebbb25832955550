#pragma once

#include <cstdint>
#include <string>

namespace NumberFormat {

// value in the "#,##0" form: decimal digits in groups of three separated by ",", whatever the
// user's locale, so generated files hold the same bytes on every machine (1,234,567).
std::string Grouped(int64_t value);

}  // namespace NumberFormat
