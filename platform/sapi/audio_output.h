#pragma once
// What the default audio output plays into. In the program that is the sound server through
// PulseAudio's simple API, or, on a machine without one, silence at the pace of real time, so that
// timing, pause and events behave the same everywhere. A test can put a sink of its own in place of
// both for the whole process (for instance one that records what is heard).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace sapi {

// 16-bit signed PCM, interleaved.
struct AudioFormat {
  int samplesPerSecond = 22050;
  int channels = 1;
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Plays samples. Blocks as a sound device does, so that the writer runs at most a short buffer
  // ahead of what is heard.
  virtual void Write(std::span<const std::int16_t> samples) = 0;
  // Returns once everything written has been heard.
  virtual void Drain() = 0;
  // Called from another thread to end a Write that waits for the device; what was written need no
  // longer be heard. A sink whose writes wait only briefly may ignore it.
  virtual void Interrupt() {}
};

using AudioSinkFactory = std::function<std::unique_ptr<AudioSink>(const AudioFormat& format)>;

// Replaces the sound device for every voice of the process from its next request on; an empty
// factory brings the device back.
void SetDefaultAudioSinkFactory(AudioSinkFactory factory);

// The sink that the default audio output plays into now; never null.
std::unique_ptr<AudioSink> OpenDefaultAudioSink(const AudioFormat& format);

}  // namespace sapi
