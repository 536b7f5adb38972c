#pragma once
// The default audio output as a stream object: it reports the engine's wave format, and what is
// written to it is played on the default sink. A voice whose output is this object plays through its
// own sink at the device's pace instead.
#include <memory>
#include <mutex>

#include "platform/sapi/audio_output.h"
#include "platform/com/com_object.h"
#include "platform/sapi/sapi.h"

namespace sapi {

class DefaultAudioOutput final : public com::ComObject<ISpStreamFormat> {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override;

 private:
  ~DefaultAudioOutput() override;

  std::mutex mutex_;
  std::unique_ptr<AudioSink> sink_;
};

}  // namespace sapi
