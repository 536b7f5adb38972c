#pragma once
// For tests of any layer: puts a recording sink in place of the sound device, so that a test can
// check what would have been heard and when.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace sapi::testing {

class RecordedAudio {
 public:
  using Clock = std::chrono::steady_clock;
  struct Write {
    Clock::time_point at;
    std::size_t samples;
  };

  std::vector<std::int16_t> Samples() const;
  std::size_t SampleCount() const;
  std::vector<Write> Writes() const;
  std::optional<Clock::time_point> FirstWriteTime() const;

  void Append(std::span<const std::int16_t> samples);

 private:
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::vector<Write> writes_;
};

// Every voice's default output records into audio from its next request on. With realTime the sink
// keeps the pace of a sound device, so that pause and timing behave as they would with one.
void RecordDefaultAudio(std::shared_ptr<RecordedAudio> audio, bool realTime);
// Brings the sound device back.
void StopRecordingDefaultAudio();

}  // namespace sapi::testing
