#include "platform/sapi/default_audio_output.h"

#include <cstring>
#include <vector>

#include "platform/com/guarded_call.h"
#include "platform/sapi/wave_format.h"

namespace sapi {

DefaultAudioOutput::~DefaultAudioOutput() {
  if (sink_) sink_->Drain();
}

HRESULT DefaultAudioOutput::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpStreamFormat});
}

HRESULT DefaultAudioOutput::Write(const void* data, ULONG size, ULONG* written) {
  return com::GuardedCall([&] {
    if (data == nullptr && size > 0) return E_POINTER;
    const WAVEFORMATEX format = EngineFormat();
    std::lock_guard lock(mutex_);
    if (!sink_) sink_ = OpenDefaultAudioSink({static_cast<int>(format.nSamplesPerSec), 1});
    const ULONG whole = size - size % format.nBlockAlign;
    // The caller's bytes need not be aligned for 16-bit samples.
    std::vector<std::int16_t> samples(whole / 2);
    std::memcpy(samples.data(), data, whole);
    sink_->Write(samples);
    if (written != nullptr) *written = whole;
    return S_OK;
  });
}

HRESULT DefaultAudioOutput::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) {
  return com::GuardedCall([&] { return ReportFormat(EngineFormat(), formatId, waveFormat); });
}

}  // namespace sapi
