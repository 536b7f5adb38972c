#pragma once
// For tests: an engine that speaks silence of a known length for each character, in chunks as
// espeak-ng does, and remembers what it was asked.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sapi/speech_engine.h"

namespace sapi::testing {

class SilentEngine final : public SpeechEngine {
 public:
  struct Asked {
    std::string text;
    std::string voiceId;
    int pitch;
  };

  explicit SilentEngine(std::chrono::milliseconds perCharacter, int sampleRate = 22050)
      : perCharacter_(perCharacter), sampleRate_(sampleRate) {}

  int SampleRate() const override { return sampleRate_; }
  HRESULT Synthesize(const SynthesisRequest& request, const SampleConsumer& consume, std::stop_token stop) override;

  // The samples that a text of that many characters gives.
  std::size_t SamplesFor(std::size_t characters) const;
  std::vector<Asked> Requests() const;

 private:
  std::chrono::milliseconds perCharacter_;
  int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Asked> requests_;
};

// Makes voices speak with a silent engine until the returned guard goes.
class UseSilentEngine {
 public:
  explicit UseSilentEngine(std::chrono::milliseconds perCharacter);
  ~UseSilentEngine();
  UseSilentEngine(const UseSilentEngine&) = delete;
  UseSilentEngine& operator=(const UseSilentEngine&) = delete;
  SilentEngine& Engine() { return *engine_; }

 private:
  std::shared_ptr<SilentEngine> engine_;
};

}  // namespace sapi::testing
