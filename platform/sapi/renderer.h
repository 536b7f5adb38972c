#pragma once
// Turns the engine's samples into what the output hears: time-stretched to the voice's rate (sonic),
// scaled to its volume as the samples leave, converted to the output's wave format. Rate and volume are
// read again for every piece of audio, so a change reaches speech that is already playing.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sapi/sapi.h"
#include "platform/sapi/spoken_text.h"

struct sonicStreamStruct;

namespace sapi {

struct VoiceControls {
  std::atomic<LONG> rate{0};        // -10..10
  std::atomic<USHORT> volume{100};  // 0..100
};

// Where a request's audio goes, in the output's wave format.
class AudioTarget {
 public:
  virtual ~AudioTarget() = default;
  // False stops the request.
  virtual bool Write(std::span<const std::byte> bytes) = 0;
  virtual void Finish() = 0;
};

class Renderer {
 public:
  // Audio leaves in pieces of the given length; rate and volume are read again for each.
  Renderer(int engineRate, const WAVEFORMATEX& output, AudioTarget& target, const VoiceControls& controls,
           std::chrono::milliseconds piece);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Each returns false once the target refused audio.
  bool Push(std::span<const std::int16_t> samples, const Prosody& prosody);
  bool PushSilence(int milliseconds);
  bool Finish();
  ULONGLONG BytesWritten() const { return bytesWritten_; }

 private:
  bool DrainStretched();
  bool Emit(std::span<const std::int16_t> mono);

  int engineRate_;
  WAVEFORMATEX output_;
  AudioTarget& target_;
  const VoiceControls& controls_;
  sonicStreamStruct* stretcher_;
  Prosody prosody_;
  std::vector<std::int16_t> silence_;     // one piece
  std::vector<std::int16_t> stretched_;   // one piece out of sonic
  std::vector<std::int16_t> scaled_;
  std::vector<std::byte> bytes_;
  ULONGLONG bytesWritten_ = 0;
};

}  // namespace sapi
