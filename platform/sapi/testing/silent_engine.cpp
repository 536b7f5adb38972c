/*
 * Stands in for the speech engine: it notes each request, then feeds the consumer zero samples in
 * proportion to the characters asked for. UseSilentEngine installs it for its own lifetime.
 */
#include "platform/sapi/testing/silent_engine.h"

#include <algorithm>

namespace sapi::testing {

std::size_t SilentEngine::SamplesFor(std::size_t characters) const {
  // Multiplies before dividing to keep fractions: 5 characters of 100 ms at 22050 Hz give 11025
  // samples.
  return characters * static_cast<std::size_t>(perCharacter_.count()) * static_cast<std::size_t>(sampleRate_) / 1000;
}

HRESULT SilentEngine::Synthesize(const SynthesisRequest& request, const SampleConsumer& consume,
                                 std::stop_token stop) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back({std::string(request.utf8Text), std::string(request.voiceId), request.pitch});
  }
  // UTF-8 continuation bytes (10xxxxxx) are left out, so a three-byte Chinese character counts
  // once.
  const auto characters = static_cast<std::size_t>(std::count_if(
      request.utf8Text.begin(), request.utf8Text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  std::size_t left = SamplesFor(characters);
  // A twentieth of a second: 1102 samples at 22050 Hz, so 11025 samples go out as ten full chunks
  // and one of 5.
  const std::vector<std::int16_t> chunk(static_cast<std::size_t>(sampleRate_ / 20), 0);
  while (left > 0 && !stop.stop_requested()) {
    const std::size_t count = std::min(left, chunk.size());
    if (!consume(std::span<const std::int16_t>(chunk.data(), count))) break;
    left -= count;
  }
  return S_OK;
}

std::vector<SilentEngine::Asked> SilentEngine::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

UseSilentEngine::UseSilentEngine(std::chrono::milliseconds perCharacter)
    : engine_(std::make_shared<SilentEngine>(perCharacter)) {
  SetSpeechEngine(engine_);
}

UseSilentEngine::~UseSilentEngine() { SetSpeechEngine(nullptr); }

}  // namespace sapi::testing
