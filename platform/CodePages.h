#pragma once

#include <array>
#include <optional>

#include "output/CodePage.h"

// The Windows code pages whose characters a font of one cell per byte can draw, converted by
// the system's conversion library (ICU, through Qt), never by tables of our own.
namespace CodePages {

constexpr int Default = 1252;
constexpr std::array<int, 6> Numbers = {1250, 1251, 1252, 1253, 1254, 1257};

bool IsSupported(int number);

// The page's tables, made through QStringDecoder and QStringEncoder ("windows-NNNN"). A byte
// is assigned when it decodes to one character that encodes back to the same byte and is not
// a C1 control; any other byte gets its private-use code point. Nothing for a page outside
// Numbers or one the library cannot convert.
std::optional<CodePage> Make(int number);

// A short name for menus and messages: "Central European (1250)" and so on.
const char* Description(int number);

}  // namespace CodePages
