#include "speech/speak_mode.h"

std::optional<SpeakMode> ToSpeakMode(std::int32_t value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<SpeakMode>(value);
}

DWORD SpeakFlags(SpeakMode mode, bool asynchronous) {
  const DWORD kind = mode == SpeakMode::File ? SPF_IS_FILENAME : mode == SpeakMode::Xml ? SPF_IS_XML : 0;
  return kind | (asynchronous ? SPF_ASYNC : 0);
}
