/*
 * Maps failures to HRESULTs in two steps: an errno value first becomes a Failure, and ToHresult
 * alone picks the code, so both routes agree.
 */
#include "platform/sapi/failure.h"

#include <cerrno>

#include "platform/sapi/sapi.h"

namespace sapi {
namespace {

// The system's "file too large" error as an HRESULT.
constexpr HRESULT FileTooLargeHresult = MakeHresult(0x800700DF);

}  // namespace

HRESULT ToHresult(Failure failure) {
  switch (failure) {
    case Failure::InvalidName: return E_INVALIDARG;
    case Failure::PathNotFound: return STG_E_PATHNOTFOUND;
    case Failure::FileNotFound: return STG_E_FILENOTFOUND;
    case Failure::AccessDenied: return STG_E_ACCESSDENIED;
    case Failure::ReadFault: return STG_E_READFAULT;
    case Failure::WriteFault: return STG_E_WRITEFAULT;
    case Failure::FileTooLarge: return FileTooLargeHresult;
    case Failure::DiskFull: return STG_E_MEDIUMFULL;
    case Failure::UnsupportedFormat: return E_INVALIDARG;
    case Failure::EngineUnavailable: return SPERR_UNINITIALIZED;
    case Failure::EngineFailed: return E_FAIL;
    case Failure::VoiceNotFound: return SPERR_NOT_FOUND;
  }
  // Reached only by a value outside the enumerators; without a default label, a compiler can warn
  // when a new one lacks a case.
  return E_FAIL;
}

HRESULT HresultFromErrno(int error) {
  switch (error) {
    case ENOENT: return ToHresult(Failure::PathNotFound);
    case ENOTDIR: return ToHresult(Failure::PathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return ToHresult(Failure::AccessDenied);
    case ENAMETOOLONG: return ToHresult(Failure::InvalidName);
    // EFBIG counts as a lack of room here; FileTooLarge is for files longer than their reader
    // takes, and no errno maps to it.
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return ToHresult(Failure::DiskFull);
    default: return ToHresult(Failure::WriteFault);
  }
}

}  // namespace sapi
