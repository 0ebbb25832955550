#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace NumberFormat {

// The user's locale, or the classic one when the environment names a locale the system lacks.
std::locale UserLocale();

// value in the "#,##0" form: decimal digits in groups of three, separated by the locale's
// thousands separator, or by "," where the locale has none.
std::string Grouped(int64_t value, const std::locale& locale);

}  // namespace NumberFormat
