#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Colours as people write them: "#RRGGBB", red first, hex digits of either case. The values
// are 0x00BBGGRR like every colour of the program.
std::optional<int32_t> ParseColorText(const std::string& text);
std::string ColorText(int32_t color);  // upper-case digits

// A colour on a command line may leave the "#" out, since an unquoted "#" starts a shell
// comment: six hex digits get it back; any other word is returned as it is.
std::string WithColorMark(const std::string& word);
