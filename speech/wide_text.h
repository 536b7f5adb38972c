#pragma once
// Texts of the system code page as the UTF-16 strings that the voice takes.
#include <optional>

#include "speech/owned_memory.h"

// The whole zero-terminated text as a BSTR; a null text gives a null string. Nothing when the text
// cannot be converted or memory runs out.
std::optional<BString> ToWideText(const char* text);
