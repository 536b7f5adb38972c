#pragma once
// The default audio output as a stream object: it reports the engine's wave format. A voice whose
// output is this object plays through its own sink at the device's pace, so nothing writes to it.
#include "platform/com/com_object.h"
#include "platform/sapi/sapi.h"

namespace sapi {

class DefaultAudioOutput final : public com::ComObject<ISpStreamFormat> {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override;
  // E_NOTIMPL: the voice turns this output into its own device path and never writes here.
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override;

 private:
  ~DefaultAudioOutput() override = default;
};

}  // namespace sapi
