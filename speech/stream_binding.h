#pragma once
// A file stream of the speech platform, bound to a wave file in a given format.
#include "platform/sapi/sapi.h"

// On success the caller owns *stream; on failure *stream is null.
HRESULT BindStreamToFile(const WCHAR* fileName, SPFILEMODE mode, ISpStream** stream, const GUID* formatId,
                         const WAVEFORMATEX* waveFormat, ULONGLONG eventInterest);
