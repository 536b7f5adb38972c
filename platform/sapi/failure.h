#pragma once
// The one place where the engine's and the file system's failures become HRESULTs. What escapes a method
// as an exception becomes one at the method's edge, through com::GuardedCall.
#include "platform/com/hresult.h"

namespace sapi {

enum class Failure {
  InvalidName,        // an empty or unusable file name
  PathNotFound,       // a folder on the way does not exist
  FileNotFound,
  AccessDenied,       // no right to create, read or write, or a folder, pipe or device in place of a file
  ReadFault,          // the disk refused to give data
  WriteFault,         // the disk refused data
  DiskFull,           // no room left, or the file grew past what the system allows
  FileTooLarge,       // a file longer than its reader takes
  UnsupportedFormat,  // a wave format that the stream cannot write
  EngineUnavailable,  // the synthesiser could not start (no voice data)
  EngineFailed,       // the synthesiser refused a request
  VoiceNotFound,
};

HRESULT ToHresult(Failure failure);
// An errno value of a failed file call.
HRESULT HresultFromErrno(int error);

}  // namespace sapi
