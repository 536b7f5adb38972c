#pragma once
// The one place where the engine's and the file system's failures become HRESULTs. What escapes a method
// as an exception becomes one at the method's edge, through com::GuardedCall.
#include "platform/com/hresult.h"

namespace sapi {

enum class Failure {
  kInvalidName,        // an empty or unusable file name
  kPathNotFound,       // a folder on the way does not exist
  kFileNotFound,
  kAccessDenied,       // no right to create, read or write, or a folder, pipe or device in place of a file
  kReadFault,          // the disk refused to give data
  kWriteFault,         // the disk refused data
  kDiskFull,           // no room left, or the file grew past what the system allows
  kFileTooLarge,       // a file longer than its reader takes
  kUnsupportedFormat,  // a wave format that the stream cannot write
  kEngineUnavailable,  // the synthesiser could not start (no voice data)
  kEngineFailed,       // the synthesiser refused a request
  kVoiceNotFound,
};

HRESULT ToHresult(Failure failure);
// An errno value of a failed file call.
HRESULT HresultFromErrno(int error);

}  // namespace sapi
