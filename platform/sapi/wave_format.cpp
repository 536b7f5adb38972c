/*
 * Builds PCM wave formats, checks whether a given one can be handled, and copies one out to a COM
 * caller, with the derived sizes computed in one place.
 */
#include "platform/sapi/wave_format.h"

#include <cstring>

#include "platform/sapi/speech_engine.h"

namespace sapi {

WAVEFORMATEX PcmFormat(int samplesPerSecond, int channels, int bitsPerSample) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(samplesPerSecond);
  format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
  // One sample per channel: stereo at 16 bits gives 4 bytes a frame, so 44100 Hz makes 176400
  // bytes a second.
  format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.cbSize = 0;
  return format;
}

WAVEFORMATEX EngineFormat() { return PcmFormat(CurrentEngine()->SampleRate(), 1, 16); }

// The frame size must agree with the other fields: 8-bit stereo passes only with nBlockAlign 2.
bool IsSupportedPcm(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
         (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) && format.nSamplesPerSec >= 4000 &&
         format.nSamplesPerSec <= 192000 && format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

// The caller owns the copy and releases it with CoTaskMemFree. When memory runs out, *waveFormat
// is null and *formatId stays untouched.
HRESULT ReportFormat(const WAVEFORMATEX& format, GUID* formatId, WAVEFORMATEX** waveFormat) {
  if (formatId == nullptr || waveFormat == nullptr) return E_POINTER;
  *waveFormat = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  if (*waveFormat == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*waveFormat, &format, sizeof(WAVEFORMATEX));
  (*waveFormat)->cbSize = 0;
  *formatId = SPDFID_WaveFormatEx;
  return S_OK;
}

}  // namespace sapi
