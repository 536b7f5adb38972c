#pragma once
// The user's interface language, the language in which voice descriptions are read.
#include <cstdint>
#include <string_view>

#include "platform/win/types.h"

// Windows NT 5 and later ask the system; older NT and the other platforms read the locale from the
// registry; every failure, and a language of 0, falls back to the user's default language.
LANGID GetUserUiLanguage();

// A signed hexadecimal number as a registry value spells it: leading blanks, a sign, an optional 0x,
// digits up to the first other character; clamped to the 32-bit range. Reads no further than the area.
std::int32_t ParseHexNumber(std::string_view area);
