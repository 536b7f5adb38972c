/*
 * Collects the samples of all default audio sinks in one locked store, so that a voice may write
 * while a test reads. The constructor installs a factory that hands the same store to each sink it
 * makes, and the destructor removes that factory. The factory holds the store and not the
 * HeardAudio object, so a sink left over still writes to valid memory.
 */
#include "reader/tests/support/heard_audio.h"

#include <mutex>

#include "platform/sapi/audio_output.h"

namespace reader_testing {

struct HeardSamples {
  std::mutex mutex;
  std::vector<std::int16_t> samples;
};

namespace {

class StoringSink final : public sapi::AudioSink {
 public:
  explicit StoringSink(std::shared_ptr<HeardSamples> store) : store_(std::move(store)) {}
  void Write(std::span<const std::int16_t> samples) override {
    std::lock_guard lock(store_->mutex);
    store_->samples.insert(store_->samples.end(), samples.begin(), samples.end());
  }
  void Drain() override {}

 private:
  std::shared_ptr<HeardSamples> store_;
};

}  // namespace

HeardAudio::HeardAudio() : store_(std::make_shared<HeardSamples>()) {
  sapi::SetDefaultAudioSinkFactory([store = store_](const sapi::AudioFormat&) -> std::unique_ptr<sapi::AudioSink> {
    return std::make_unique<StoringSink>(store);
  });
}

HeardAudio::~HeardAudio() { sapi::SetDefaultAudioSinkFactory({}); }

// Returns a copy made under the lock, which later writes cannot change.
std::vector<std::int16_t> HeardAudio::Samples() const {
  std::lock_guard lock(store_->mutex);
  return store_->samples;
}

std::size_t HeardAudio::SampleCount() const {
  std::lock_guard lock(store_->mutex);
  return store_->samples.size();
}

void HeardAudio::Clear() {
  std::lock_guard lock(store_->mutex);
  store_->samples.clear();
}

}  // namespace reader_testing
