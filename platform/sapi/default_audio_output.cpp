/*
 * Answers for the default output's interface and wave format, while Write refuses all data.
 */
#include "platform/sapi/default_audio_output.h"

#include "platform/com/guarded_call.h"
#include "platform/sapi/wave_format.h"

namespace sapi {

HRESULT DefaultAudioOutput::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpStreamFormat});
}

HRESULT DefaultAudioOutput::Write(const void*, ULONG, ULONG* written) {
  // The count is zeroed although the call fails, so the caller never reads a stale value.
  if (written != nullptr) *written = 0;
  return E_NOTIMPL;
}

HRESULT DefaultAudioOutput::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) {
  return com::GuardedCall([&] { return ReportFormat(EngineFormat(), formatId, waveFormat); });
}

}  // namespace sapi
