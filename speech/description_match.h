#pragma once
// Whether a voice's description is the one asked for.
#include <string_view>

#include "platform/win/types.h"

enum class DescriptionMatch { No, Yes, OutOfMemory };

// With a name: the description in the system code page equals it byte for byte. Without: the
// lower-cased description holds "chinese" or the characters 中文, starting at a character boundary.
DescriptionMatch MatchDescription(const WCHAR* description, const char* name);

// True when keyword starts at one of the text's character boundaries in the system code page.
bool ContainsAtCharacterBoundary(std::string_view text, std::string_view keyword);
