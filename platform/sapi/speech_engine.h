#pragma once
// The synthesiser behind the voices: espeak-ng in the program, a fake for tests that want exact
// lengths. An engine hands out 16-bit mono samples at its own rate, chunk by chunk, as it renders.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"

namespace sapi {

struct EngineVoice {
  std::string id;          // what Synthesize takes to pick this voice
  std::string name;        // the engine's own name
  std::string language;    // the first language it speaks, e.g. "cmn"
  bool female = false;
};

struct SynthesisRequest {
  std::string_view utf8Text;
  std::string_view voiceId;
  int pitch = 50;   // 0..100, 50 the voice's own
  bool pauseAtEnd = false;   // as between two sentences of one text
};

// Takes one chunk; false stops the synthesis.
using SampleConsumer = std::function<bool(std::span<const std::int16_t>)>;

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  virtual int SampleRate() const = 0;
  // Runs on the caller's thread and returns once the text is rendered, the consumer said stop or a
  // stop was requested. Requests of all voices are serialised inside.
  virtual HRESULT Synthesize(const SynthesisRequest& request, const SampleConsumer& consume,
                             std::stop_token stop) = 0;
};

// The espeak-ng engine, started on first use, and the voices that it can load here.
SpeechEngine& EspeakEngine();
std::vector<EngineVoice> EspeakVoices();

// The engine that voices speak with: espeak-ng unless replaced. A voice takes the engine when it starts
// a request; null restores espeak-ng.
std::shared_ptr<SpeechEngine> CurrentEngine();
void SetSpeechEngine(std::shared_ptr<SpeechEngine> engine);

}  // namespace sapi
