/*
 * Checks a mode number and carries out one speak call with the flags that belong to it. Callers go
 * through ToSpeakMode first, since Speak takes the mode as already valid.
 */
#include "speech/speak_mode.h"

#include "speech/wide_text.h"

namespace {
DWORD SpeakFlags(SpeakMode mode, bool asynchronous) {
  const DWORD kind = mode == SpeakMode::File ? SPF_IS_FILENAME : mode == SpeakMode::Xml ? SPF_IS_XML : 0;
  return kind | (asynchronous ? SPF_ASYNC : 0);
}
}  // namespace

std::optional<SpeakMode> ToSpeakMode(std::int32_t value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<SpeakMode>(value);
}

std::optional<HRESULT> Speak(ISpVoice& voice, SpeakMode mode, const char* text, bool asynchronous) {
  // Leaves before the text is converted, so mode 3 succeeds even with a null text.
  if (mode == SpeakMode::None) return S_OK;
  const std::optional<BString> wide = ToWideText(text);
  if (!wide) return std::nullopt;
  return voice.Speak(wide->get(), SpeakFlags(mode, asynchronous), nullptr);
}
