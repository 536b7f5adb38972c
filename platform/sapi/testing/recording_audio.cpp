/*
 * Replaces the default audio output with a sink that appends each block of samples, and the time
 * it came, to a RecordedAudio the test also holds. RecordDefaultAudio installs a factory, and
 * whatever sinks the factory makes add to that one record in the order of their writes. The sink
 * may write on another thread than the one that checks, so the record's methods take its mutex.
 */
#include "platform/sapi/testing/recording_audio.h"

#include "platform/sapi/audio_output.h"
#include "platform/sapi/audio_timing.h"
#include "platform/sapi/real_time_pacer.h"

namespace sapi::testing {
namespace {

class RecordingSink final : public AudioSink {
 public:
  RecordingSink(std::shared_ptr<RecordedAudio> audio, const AudioFormat& format, bool realTime)
      : audio_(std::move(audio)), format_(format), realTime_(realTime), pacer_(DeviceLead) {}

  void Write(std::span<const std::int16_t> samples) override {
    // Recorded before the pacer is advanced, so the time kept for this write does not include its
    // own pacing.
    audio_->Append(samples);
    if (realTime_) pacer_.Advance(DurationOf(samples.size(), format_));
  }
  void Drain() override {
    if (realTime_) pacer_.Drain();
  }

 private:
  std::shared_ptr<RecordedAudio> audio_;
  AudioFormat format_;
  bool realTime_;
  RealTimePacer pacer_;
};

}  // namespace

std::vector<std::int16_t> RecordedAudio::Samples() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so a test can walk through it while a sink goes on appending.
  return samples_;
}

std::size_t RecordedAudio::SampleCount() const {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

std::vector<RecordedAudio::Write> RecordedAudio::Writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

std::optional<RecordedAudio::Clock::time_point> RecordedAudio::FirstWriteTime() const {
  std::lock_guard lock(mutex_);
  if (writes_.empty()) return std::nullopt;
  return writes_.front().at;
}

void RecordedAudio::Append(std::span<const std::int16_t> samples) {
  std::lock_guard lock(mutex_);
  samples_.insert(samples_.end(), samples.begin(), samples.end());
  writes_.push_back({Clock::now(), samples.size()});
}

void RecordDefaultAudio(std::shared_ptr<RecordedAudio> audio, bool realTime) {
  SetDefaultAudioSinkFactory([audio, realTime](const AudioFormat& format) -> std::unique_ptr<AudioSink> {
    return std::make_unique<RecordingSink>(audio, format, realTime);
  });
}

void StopRecordingDefaultAudio() { SetDefaultAudioSinkFactory({}); }

}  // namespace sapi::testing
