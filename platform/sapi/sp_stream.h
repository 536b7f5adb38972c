#pragma once
// SpStream: a wave file written as audio arrives. The file is complete, its header sizes right, once
// Close runs or the last reference goes. A write that the disk refuses fails, and so does the close.
#include <mutex>

#include "platform/com/com_object.h"
#include "platform/sapi/sapi.h"
#include "platform/sapi/wave_file_writer.h"

namespace sapi {

class SpStream final : public com::ComObject<ISpStream> {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT Write(const void* data, ULONG size, ULONG* written) override;
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override;
  HRESULT BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId, const WAVEFORMATEX* waveFormat,
                     ULONGLONG eventInterest) override;
  HRESULT Close() override;

 private:
  ~SpStream() override;

  std::mutex mutex_;
  WaveFileWriter file_;
  bool bound_ = false;
  WAVEFORMATEX format_{};
};

}  // namespace sapi
