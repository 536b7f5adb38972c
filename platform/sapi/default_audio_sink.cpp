/*
 * Picks the sink for the default output: the replacement factory's, else PulseAudio's, else a
 * silent one.
 */
#include <mutex>

#include "platform/sapi/audio_output.h"
#include "platform/sapi/pulse_audio_sink.h"
#include "platform/sapi/silent_audio_sink.h"

namespace sapi {
namespace {

std::mutex& FactoryMutex() {
  static std::mutex mutex;
  return mutex;
}
AudioSinkFactory& ReplacementFactory() {
  static AudioSinkFactory factory;
  return factory;
}

}  // namespace

void SetDefaultAudioSinkFactory(AudioSinkFactory factory) {
  std::lock_guard lock(FactoryMutex());
  ReplacementFactory() = std::move(factory);
}

std::unique_ptr<AudioSink> OpenDefaultAudioSink(const AudioFormat& format) {
  AudioSinkFactory replacement;
  {
    std::lock_guard lock(FactoryMutex());
    // The factory is copied under the lock and called outside it, so it may itself call
    // SetDefaultAudioSinkFactory without deadlock.
    replacement = ReplacementFactory();
  }
  if (replacement) {
    // A factory that returns null falls through to the device.
    if (auto sink = replacement(format)) return sink;
  }
  if (auto sink = OpenPulseAudioSink(format)) return sink;
  return std::make_unique<SilentAudioSink>(format);
}

}  // namespace sapi
