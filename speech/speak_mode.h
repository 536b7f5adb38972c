#pragma once
// The mode argument of both speak commands: what the text argument holds.
#include <cstdint>
#include <optional>

#include "platform/sapi/sapi.h"

enum class SpeakMode : std::int32_t { Text = 0, File = 1, Xml = 2, None = 3 };

// Nothing for a value outside 0..3.
std::optional<SpeakMode> ToSpeakMode(std::int32_t value);

// The voice's flags for a mode that hands something to the voice; synchronous leaves out SPF_ASYNC.
DWORD SpeakFlags(SpeakMode mode, bool asynchronous);
