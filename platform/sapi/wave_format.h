#pragma once
// Wave formats as the streams report and accept them.
#include "platform/sapi/sapi.h"

namespace sapi {

WAVEFORMATEX PcmFormat(int samplesPerSecond, int channels, int bitsPerSample);
// The format that the engine renders in: mono, 16 bits, at its own rate.
WAVEFORMATEX EngineFormat();
// 8- or 16-bit PCM, one or two channels, a sensible rate, consistent sizes.
bool IsSupportedPcm(const WAVEFORMATEX& format);
// GetFormat's answer: the id and a copy in COM task memory.
HRESULT ReportFormat(const WAVEFORMATEX& format, GUID* formatId, WAVEFORMATEX** waveFormat);

}  // namespace sapi
