/*
 * Drops the samples themselves and passes only their playing time to the pacer, which Drain then
 * defers to.
 */
#include "platform/sapi/silent_audio_sink.h"

#include "platform/sapi/audio_timing.h"

namespace sapi {

SilentAudioSink::SilentAudioSink(const AudioFormat& format) : format_(format), pacer_(DeviceLead) {}

void SilentAudioSink::Write(std::span<const std::int16_t> samples) {
  pacer_.Advance(DurationOf(samples.size(), format_));
}

void SilentAudioSink::Drain() { pacer_.Drain(); }

}  // namespace sapi
