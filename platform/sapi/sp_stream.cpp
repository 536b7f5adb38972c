/*
 * Binds once to a new file, appends sample data to it and closes it, with one mutex guarding the
 * file, the format and the bound flag. BindToFile must succeed before the other calls do anything.
 * The flag stays set after Close, so the format can still be asked for, but the stream cannot be
 * bound again.
 */
#include "platform/sapi/sp_stream.h"

#include <string>

#include "platform/com/guarded_call.h"
#include "platform/sapi/failure.h"
#include "platform/sapi/wave_format.h"
#include "platform/win/code_page.h"

namespace sapi {
namespace {

bool ToPath(const WCHAR* fileName, std::string& path) {
  // A length of -1 makes the count include the terminating zero: "a.wav" needs 6. So 0 is a failed
  // conversion and 1 an empty name.
  const int needed = WideCharToMultiByte(CP_UTF8, 0, fileName, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 1) return false;
  path.assign(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, fileName, -1, path.data(), needed, nullptr, nullptr) != needed) return false;
  // Drops the terminator that the conversion wrote into the string.
  path.pop_back();
  return true;
}

}  // namespace

SpStream::~SpStream() { Close(); }

HRESULT SpStream::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpStreamFormat, IID_ISpStream});
}

HRESULT SpStream::BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId,
                             const WAVEFORMATEX* waveFormat, ULONGLONG) {
  return com::GuardedCall([&] {
    if (fileName == nullptr || fileName[0] == u'\0') return ToHresult(Failure::InvalidName);
    if (mode != SPFM_CREATE_ALWAYS) return E_NOTIMPL;
    if (formatId == nullptr || *formatId != SPDFID_WaveFormatEx || waveFormat == nullptr || !IsSupportedPcm(*waveFormat)) {
      return ToHresult(Failure::UnsupportedFormat);
    }
    std::lock_guard lock(mutex_);
    if (bound_) return E_UNEXPECTED;
    std::string path;
    if (!ToPath(fileName, path)) return ToHresult(Failure::InvalidName);
    // The stream counts as bound only once the file exists, so after a failure here another
    // BindToFile is possible.
    if (const HRESULT hr = file_.Create(path, *waveFormat); Failed(hr)) return hr;
    format_ = *waveFormat;
    format_.cbSize = 0;
    bound_ = true;
    return S_OK;
  });
}

HRESULT SpStream::Write(const void* data, ULONG size, ULONG* written) {
  return com::GuardedCall([&] {
    if (written != nullptr) *written = 0;
    if (data == nullptr && size > 0) return E_POINTER;
    std::lock_guard lock(mutex_);
    if (!bound_) return SPERR_UNINITIALIZED;
    if (!file_.IsOpen()) return SPERR_STREAM_CLOSED;
    // Only whole sample blocks are written: with blocks of 2 bytes, a size of 7 writes 6, and the
    // caller learns of the remainder through the written count.
    const ULONG whole = size - size % format_.nBlockAlign;
    std::size_t done = 0;
    const HRESULT hr = file_.Append(data, whole, &done);
    // Set before the result is returned, so a failed append still reports how much it wrote.
    if (written != nullptr) *written = static_cast<ULONG>(done);
    return hr;
  });
}

HRESULT SpStream::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) {
  return com::GuardedCall([&] {
    std::lock_guard lock(mutex_);
    if (!bound_) return SPERR_UNINITIALIZED;
    return ReportFormat(format_, formatId, waveFormat);
  });
}

HRESULT SpStream::Close() {
  return com::GuardedCall([&] {
    std::lock_guard lock(mutex_);
    if (!bound_) return SPERR_UNINITIALIZED;
    return file_.Close();
  });
}

}  // namespace sapi
