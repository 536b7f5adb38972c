#pragma once
// Whether a voice's description is the one asked for.
#include "platform/win/types.h"

enum class DescriptionMatch { No, Yes, OutOfMemory };

// With a name: the description in the system code page equals it byte for byte. Without: the
// lower-cased description holds "chinese" or the characters 中文, starting at a character boundary.
DescriptionMatch MatchDescription(const WCHAR* description, const char* name);
