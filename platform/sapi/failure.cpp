#include "platform/sapi/failure.h"

#include <cerrno>

#include "platform/sapi/sapi.h"

namespace sapi {
namespace {

// The system's "file too large" error as an HRESULT.
constexpr HRESULT kFileTooLargeHresult = MakeHresult(0x800700DF);

}  // namespace

HRESULT ToHresult(Failure failure) {
  switch (failure) {
    case Failure::kInvalidName: return E_INVALIDARG;
    case Failure::kPathNotFound: return STG_E_PATHNOTFOUND;
    case Failure::kFileNotFound: return STG_E_FILENOTFOUND;
    case Failure::kAccessDenied: return STG_E_ACCESSDENIED;
    case Failure::kReadFault: return STG_E_READFAULT;
    case Failure::kWriteFault: return STG_E_WRITEFAULT;
    case Failure::kFileTooLarge: return kFileTooLargeHresult;
    case Failure::kDiskFull: return STG_E_MEDIUMFULL;
    case Failure::kUnsupportedFormat: return E_INVALIDARG;
    case Failure::kEngineUnavailable: return SPERR_UNINITIALIZED;
    case Failure::kEngineFailed: return E_FAIL;
    case Failure::kVoiceNotFound: return SPERR_NOT_FOUND;
  }
  return E_FAIL;
}

HRESULT HresultFromErrno(int error) {
  switch (error) {
    case ENOENT: return ToHresult(Failure::kPathNotFound);
    case ENOTDIR: return ToHresult(Failure::kPathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return ToHresult(Failure::kAccessDenied);
    case ENAMETOOLONG: return ToHresult(Failure::kInvalidName);
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ToHresult(Failure::kDiskFull);
    default: return ToHresult(Failure::kWriteFault);
  }
}

}  // namespace sapi
