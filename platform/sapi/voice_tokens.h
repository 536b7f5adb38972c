#pragma once
// The voice category in the registry: one token for every voice that the engine can load, the
// Mandarin voice first, each with its descriptions by language id and its attributes.
#include <string>
#include <vector>

#include "platform/sapi/speech_engine.h"

namespace sapi {

inline constexpr char16_t VoicesCategoryId[] = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
// The token value that names the engine's voice.
inline constexpr char EngineVoiceValueName[] = "EngineVoice";
inline constexpr char16_t EngineVoiceValue[] = u"EngineVoice";
// espeak-ng's Mandarin voice that reads pinyin as pinyin.
inline constexpr char MandarinEngineVoice[] = "sit/cmn-Latn-pinyin";

void RegisterVoiceTokens(const std::vector<EngineVoice>& voices);
// The token of a voice of the engine.
std::u16string VoiceTokenId(const std::string& engineVoiceId);

}  // namespace sapi
