#pragma once
// The mode argument of both speak commands: what the text argument holds, and the speak step itself.
#include <cstdint>
#include <optional>

#include "platform/sapi/sapi.h"

enum class SpeakMode : std::int32_t { Text = 0, File = 1, Xml = 2, None = 3 };

// Nothing for a value outside 0..3.
std::optional<SpeakMode> ToSpeakMode(std::int32_t value);

// Hands the text to the voice as the mode says; None hands nothing and succeeds. Nothing when the text
// cannot be converted, otherwise the voice's answer. Synchronous waits until the voice has spoken it.
std::optional<HRESULT> Speak(ISpVoice& voice, SpeakMode mode, const char* text, bool asynchronous);
