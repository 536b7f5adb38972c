#pragma once
// SpStream: a RIFF WAVE file written as audio arrives (libsndfile). The file is complete, its header
// sizes right, once Close runs or the last reference goes.
#include <mutex>

#include "platform/sapi/com_object.h"
#include "platform/sapi/sapi.h"

struct sf_private_tag;

namespace sapi {

class SpStream final : public ComObject<ISpStream> {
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
  sf_private_tag* file_ = nullptr;
  bool bound_ = false;
  WAVEFORMATEX format_{};
};

}  // namespace sapi
