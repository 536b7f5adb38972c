/*
 * Creates a stream of the speech platform, binds it to a file and hands it out only when both
 * steps succeeded.
 */
#include "speech/stream_binding.h"

#include "platform/com/com_ptr.h"
#include "speech/platform_objects.h"

HRESULT BindStreamToFile(const WCHAR* fileName, SPFILEMODE mode, ISpStream** stream, const GUID* formatId,
                         const WAVEFORMATEX* waveFormat, ULONGLONG eventInterest) {
  *stream = nullptr;
  // Owns the new stream until Detach, so a failed bind releases it.
  ComPtr<ISpStream> made;
  HRESULT hr = CreatePlatformObject(CLSID_SpStream, IID_ISpStream, made.PutVoid());
  if (Failed(hr)) return hr;
  hr = made->BindToFile(fileName, mode, formatId, waveFormat, eventInterest);
  if (Failed(hr)) return hr;
  *stream = made.Detach();
  return hr;
}
