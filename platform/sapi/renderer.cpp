#include "platform/sapi/renderer.h"

#include <sonic.h>

#include <algorithm>
#include <cmath>

namespace sapi {
namespace {

// Rate and volume are read again after this much audio.
constexpr int kPiecesPerSecond = 100;
constexpr double kEmphasisGain = 1.25;
constexpr double kEmphasisSlowdown = 0.9;

double SpeedOf(int rate) { return std::pow(3.0, std::clamp(rate, -10, 10) / 10.0); }

}  // namespace

Renderer::Renderer(int engineRate, const WAVEFORMATEX& output, AudioTarget& target, const VoiceControls& controls)
    : engineRate_(engineRate),
      output_(output),
      target_(target),
      controls_(controls),
      stretcher_(sonicCreateStream(engineRate, 1)),
      piece_(static_cast<std::size_t>(std::max<DWORD>(output.nSamplesPerSec / kPiecesPerSecond, 1))) {
  // sonic's rate resamples: engine samples in, the output's rate out, at the same pitch.
  sonicSetRate(stretcher_, static_cast<float>(engineRate_) / static_cast<float>(output_.nSamplesPerSec));
}

Renderer::~Renderer() { sonicDestroyStream(stretcher_); }

bool Renderer::Push(std::span<const std::int16_t> samples, const Prosody& prosody) {
  prosody_ = prosody;
  double speed = SpeedOf(controls_.rate.load() + prosody.rate);
  if (prosody.emphasis) speed *= kEmphasisSlowdown;
  sonicSetSpeed(stretcher_, static_cast<float>(speed));
  // sonic takes a non-const buffer but does not change it.
  sonicWriteShortToStream(stretcher_, const_cast<short*>(samples.data()), static_cast<int>(samples.size()));
  return DrainStretched();
}

bool Renderer::PushSilence(int milliseconds) {
  sonicFlushStream(stretcher_);
  if (!DrainStretched()) return false;
  long long frames = static_cast<long long>(output_.nSamplesPerSec) * milliseconds / 1000;
  std::fill(piece_.begin(), piece_.end(), std::int16_t{0});
  const Prosody kept = prosody_;
  while (frames > 0) {
    const auto count = static_cast<std::size_t>(std::min<long long>(frames, static_cast<long long>(piece_.size())));
    if (!Emit(std::span<const std::int16_t>(piece_.data(), count))) return false;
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
  std::vector<std::int16_t> buffer(piece_.size());
  while (true) {
    const int count = sonicReadShortFromStream(stretcher_, buffer.data(), static_cast<int>(buffer.size()));
    if (count <= 0) return true;
    if (!Emit(std::span<const std::int16_t>(buffer.data(), static_cast<std::size_t>(count)))) return false;
  }
}

bool Renderer::Emit(std::span<const std::int16_t> mono) {
  double gain = controls_.volume.load() / 100.0 * prosody_.volume / 100.0;
  if (prosody_.emphasis) gain *= kEmphasisGain;
  const std::size_t channels = output_.nChannels;
  const bool eightBit = output_.wBitsPerSample == 8;
  bytes_.resize(mono.size() * channels * (eightBit ? 1 : 2));
  std::byte* out = bytes_.data();
  for (const std::int16_t sample : mono) {
    const auto scaled = static_cast<std::int16_t>(std::clamp(std::lround(sample * gain), -32768L, 32767L));
    for (std::size_t c = 0; c < channels; ++c) {
      if (eightBit) {
        *out++ = static_cast<std::byte>((scaled >> 8) + 128);
      } else {
        const auto bits = static_cast<std::uint16_t>(scaled);
        *out++ = static_cast<std::byte>(bits & 0xFF);
        *out++ = static_cast<std::byte>(bits >> 8);
      }
    }
  }
  if (!target_.Write(bytes_)) return false;
  bytesWritten_ += bytes_.size();
  return true;
}

}  // namespace sapi
