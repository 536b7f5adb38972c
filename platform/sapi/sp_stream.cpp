#include "platform/sapi/sp_stream.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/com/guarded_call.h"
#include "platform/sapi/failure.h"
#include "platform/sapi/wave_format.h"
#include "platform/win/code_page.h"

namespace sapi {
namespace {

bool ToPath(const WCHAR* fileName, std::string& path) {
  const int needed = WideCharToMultiByte(CP_UTF8, 0, fileName, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 1) return false;
  path.assign(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, fileName, -1, path.data(), needed, nullptr, nullptr) != needed) return false;
  path.pop_back();
  return true;
}

}  // namespace

SpStream::~SpStream() { Close(); }

HRESULT SpStream::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpStreamFormat, IID_ISpStream});
}

HRESULT SpStream::BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId,
                             const WAVEFORMATEX* waveFormat, ULONGLONG) try {
  if (fileName == nullptr || fileName[0] == u'\0') return ToHresult(Failure::kInvalidName);
  if (mode != SPFM_CREATE_ALWAYS) return E_NOTIMPL;
  if (formatId == nullptr || *formatId != SPDFID_WaveFormatEx || waveFormat == nullptr || !IsSupportedPcm(*waveFormat)) {
    return ToHresult(Failure::kUnsupportedFormat);
  }
  std::lock_guard lock(mutex_);
  if (bound_) return E_UNEXPECTED;
  std::string path;
  if (!ToPath(fileName, path)) return ToHresult(Failure::kInvalidName);
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return HresultFromErrno(errno);
  SF_INFO info{};
  info.samplerate = static_cast<int>(waveFormat->nSamplesPerSec);
  info.channels = waveFormat->nChannels;
  info.format = SF_FORMAT_WAV | (waveFormat->wBitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  file_ = sf_open_fd(descriptor, SFM_WRITE, &info, SF_TRUE);
  if (file_ == nullptr) {
    close(descriptor);
    return ToHresult(Failure::kWriteFault);
  }
  format_ = *waveFormat;
  format_.cbSize = 0;
  bound_ = true;
  return S_OK;
} catch (...) {
  return com::HresultOfCaughtException();
}

HRESULT SpStream::Write(const void* data, ULONG size, ULONG* written) try {
  if (written != nullptr) *written = 0;
  if (data == nullptr && size > 0) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!bound_) return SPERR_UNINITIALIZED;
  if (file_ == nullptr) return SPERR_STREAM_CLOSED;
  const ULONG whole = size - size % format_.nBlockAlign;
  const sf_count_t done = sf_write_raw(file_, data, whole);
  if (written != nullptr) *written = static_cast<ULONG>(done);
  return done == static_cast<sf_count_t>(whole) ? S_OK : ToHresult(Failure::kWriteFault);
} catch (...) {
  return com::HresultOfCaughtException();
}

HRESULT SpStream::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) try {
  std::lock_guard lock(mutex_);
  if (!bound_) return SPERR_UNINITIALIZED;
  return ReportFormat(format_, formatId, waveFormat);
} catch (...) {
  return com::HresultOfCaughtException();
}

HRESULT SpStream::Close() try {
  std::lock_guard lock(mutex_);
  if (file_ == nullptr) return bound_ ? S_OK : SPERR_UNINITIALIZED;
  const int result = sf_close(file_);
  file_ = nullptr;
  return result == 0 ? S_OK : ToHresult(Failure::kWriteFault);
} catch (...) {
  return com::HresultOfCaughtException();
}

}  // namespace sapi
