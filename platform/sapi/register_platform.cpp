/*
 * Registers the COM classes before listing the engine's voices, so the classes are in place even
 * when that list is empty and the result is SPERR_UNINITIALIZED.
 */
#include "platform/sapi/sapi.h"
#include "platform/sapi/sp_object_token_category.h"
#include "platform/sapi/sp_stream.h"
#include "platform/sapi/sp_voice.h"
#include "platform/sapi/speech_engine.h"
#include "platform/sapi/voice_tokens.h"

namespace sapi {

HRESULT RegisterSpeechPlatform() {
  com::RegisterClass(CLSID_SpVoice, com::CreateAndQuery<SpVoice>);
  com::RegisterClass(CLSID_SpStream, com::CreateAndQuery<SpStream>);
  com::RegisterClass(CLSID_SpObjectTokenCategory, com::CreateAndQuery<SpObjectTokenCategory>);
  const std::vector<EngineVoice> voices = EspeakVoices();
  RegisterVoiceTokens(voices);
  return voices.empty() ? SPERR_UNINITIALIZED : S_OK;
}

}  // namespace sapi
