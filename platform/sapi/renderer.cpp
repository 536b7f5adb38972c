/*
 * Carries mono engine samples through a sonic stream and out to the target. Push sets the speed
 * and feeds sonic, DrainStretched reads back what is ready one piece at a time, and Emit applies
 * the gain and converts to the output's format. Silence skips sonic and goes straight to Emit.
 * Finish has to come last, because sonic can hold samples back until it is flushed. A refused
 * write ends the call with false.
 */
#include "platform/sapi/renderer.h"

#include <sonic.h>

#include <algorithm>
#include <cmath>

namespace sapi {
namespace {

constexpr double EmphasisGain = 1.25;
constexpr double EmphasisSlowdown = 0.9;

// Rate 10 triples the speed, 0 leaves it and -10 gives a third. The clamp covers the sum of both
// rates: a voice rate of 8 plus a prosody rate of 5 counts as 10.
double SpeedOf(int rate) { return std::pow(3.0, std::clamp(rate, -10, 10) / 10.0); }

}  // namespace

// A piece of 50 ms at 22050 Hz makes 1102 samples. The minimum of 1 matters because PushSilence
// would never end with an empty buffer. stretched_ takes its size from silence_, so silence_ must
// stay declared before it.
Renderer::Renderer(int engineRate, const WAVEFORMATEX& output, AudioTarget& target, const VoiceControls& controls,
                   std::chrono::milliseconds piece)
    : engineRate_(engineRate),
      output_(output),
      target_(target),
      controls_(controls),
      stretcher_(sonicCreateStream(engineRate, 1)),
      silence_(static_cast<std::size_t>(std::max<long long>(output.nSamplesPerSec * piece.count() / 1000, 1))),
      stretched_(silence_.size()) {
  // sonic's rate resamples: engine samples in, the output's rate out, at the same pitch.
  sonicSetRate(stretcher_, static_cast<float>(engineRate_) / static_cast<float>(output_.nSamplesPerSec));
}

Renderer::~Renderer() { sonicDestroyStream(stretcher_); }

bool Renderer::Push(std::span<const std::int16_t> samples, const Prosody& prosody) {
  prosody_ = prosody;
  double speed = SpeedOf(controls_.rate.load() + prosody.rate);
  if (prosody.emphasis) speed *= EmphasisSlowdown;
  sonicSetSpeed(stretcher_, static_cast<float>(speed));
  // sonic takes a non-const buffer but does not change it.
  sonicWriteShortToStream(stretcher_, const_cast<short*>(samples.data()), static_cast<int>(samples.size()));
  return DrainStretched();
}

bool Renderer::PushSilence(int milliseconds) {
  // Speech still inside sonic has to leave first, or it would be heard after the silence.
  sonicFlushStream(stretcher_);
  if (!DrainStretched()) return false;
  long long frames = static_cast<long long>(output_.nSamplesPerSec) * milliseconds / 1000;
  std::fill(silence_.begin(), silence_.end(), std::int16_t{0});
  const Prosody kept = prosody_;
  while (frames > 0) {
    const auto count = static_cast<std::size_t>(std::min<long long>(frames, static_cast<long long>(silence_.size())));
    if (!Emit(std::span<const std::int16_t>(silence_.data(), count))) return false;
    frames -= static_cast<long long>(count);
  }
  prosody_ = kept;
  return true;
}

bool Renderer::Finish() {
  sonicFlushStream(stretcher_);
  if (!DrainStretched()) return false;
  target_.Finish();
  return true;
}

bool Renderer::DrainStretched() {
  while (true) {
    const int count = sonicReadShortFromStream(stretcher_, stretched_.data(), static_cast<int>(stretched_.size()));
    if (count <= 0) return true;
    if (!Emit(std::span<const std::int16_t>(stretched_.data(), static_cast<std::size_t>(count)))) return false;
  }
}

bool Renderer::Emit(std::span<const std::int16_t> mono) {
  double gain = controls_.volume.load() / 100.0 * prosody_.volume / 100.0;
  if (prosody_.emphasis) gain *= EmphasisGain;
  // Fixed point in a plain loop that the compiler vectorises; it runs over every sample.
  const auto gainQ15 = static_cast<std::int32_t>(std::lround(gain * 32768.0));
  if (gainQ15 == 32768 && output_.nChannels == 1 && output_.wBitsPerSample == 16) {
    // The engine's own format at full volume: nothing to change.
    if (!target_.Write(std::as_bytes(mono))) return false;
    bytesWritten_ += mono.size_bytes();
    return true;
  }
  scaled_.resize(mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) {
    scaled_[i] = static_cast<std::int16_t>(std::clamp((mono[i] * gainQ15) >> 15, -32768, 32767));
  }
  const std::size_t channels = output_.nChannels;
  if (output_.wBitsPerSample == 8) {
    bytes_.resize(scaled_.size() * channels);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      // 8-bit PCM is unsigned with its middle at 128: -32768 becomes 0, 0 becomes 128 and 32767
      // becomes 255.
      bytes_[i] = static_cast<std::byte>((scaled_[i / channels] >> 8) + 128);
    }
  } else {
    // 16-bit PCM is little-endian, as this machine is.
    bytes_.resize(scaled_.size() * channels * 2);
    auto* out = reinterpret_cast<std::int16_t*>(bytes_.data());
    if (channels == 1) {
      std::copy(scaled_.begin(), scaled_.end(), out);
    } else {
      for (std::size_t i = 0; i < scaled_.size(); ++i) out[2 * i] = out[2 * i + 1] = scaled_[i];
    }
  }
  if (!target_.Write(bytes_)) return false;
  bytesWritten_ += bytes_.size();
  return true;
}

}  // namespace sapi
