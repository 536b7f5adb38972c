#pragma once
// The sink of a machine without a sound server: plays into silence at the pace of real time.
#include "platform/sapi/audio_output.h"
#include "platform/sapi/real_time_pacer.h"

namespace sapi {

class SilentAudioSink final : public AudioSink {
 public:
  explicit SilentAudioSink(const AudioFormat& format);
  void Write(std::span<const std::int16_t> samples) override;
  void Drain() override;

 private:
  AudioFormat format_;
  RealTimePacer pacer_;
};

}  // namespace sapi
