#pragma once
// How far audio may run ahead of what is heard, and the length of a run of samples.
#include <chrono>
#include <cstddef>

#include "platform/sapi/audio_output.h"

namespace sapi {

// The device buffer: short enough that Pause is heard at once, long enough to play without gaps.
constexpr std::chrono::milliseconds DeviceLead{60};

inline std::chrono::nanoseconds DurationOf(std::size_t samples, const AudioFormat& format) {
  const auto frames = static_cast<long long>(samples / static_cast<std::size_t>(format.channels));
  return std::chrono::nanoseconds(frames * 1'000'000'000LL / format.samplesPerSecond);
}

}  // namespace sapi
