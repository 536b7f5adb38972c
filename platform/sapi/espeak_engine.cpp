// Every call into espeak-ng lives here. espeak-ng keeps one global state per process, so requests of
// all voices take turns under one lock, and each request sets its own voice and pitch. espeak-ng runs
// in synchronous mode: it renders on the caller's thread and hands out chunks as it goes, so nothing
// is ever played behind our back and memory stays flat for any length of text.
#include <espeak-ng/espeak_ng.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/com/guarded_call.h"
#include "platform/sapi/failure.h"
#include "platform/sapi/speech_engine.h"

namespace sapi {
namespace {

// Chunks of about 50 ms keep rate, volume and pause changes prompt.
constexpr int ChunkMilliseconds = 50;
// The engine's own speed stays fixed; speed changes are made by time-stretching.
constexpr int FixedWordsPerMinute = 175;

struct CallbackContext {
  const SampleConsumer* consume;
  std::stop_token stop;
  HRESULT failure = S_OK;   // what the consumer threw, for the request's result
};

// Nothing may unwind through the engine's frames: what the consumer throws stops the synthesis and
// becomes the request's result.
int OnSynthesised(short* samples, int count, espeak_EVENT* events) {
  auto* context = static_cast<CallbackContext*>(events->user_data);
  if (context == nullptr || samples == nullptr) return 0;
  if (context->stop.stop_requested() || Failed(context->failure)) return 1;
  bool going = true;
  context->failure = com::GuardedCall([&] {
    going = count <= 0 || (*context->consume)(std::span<const std::int16_t>(samples, count));
    return S_OK;
  });
  return going && Succeeded(context->failure) ? 0 : 1;
}

class Espeak final : public SpeechEngine {
 public:
  Espeak() {
    espeak_ng_InitializePath(nullptr);
    if (espeak_ng_Initialize(nullptr) != ENS_OK) return;
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, ChunkMilliseconds, nullptr) != ENS_OK) {
      espeak_ng_Terminate();
      return;
    }
    espeak_SetSynthCallback(OnSynthesised);
    sampleRate_ = espeak_ng_GetSampleRate();
    ready_ = true;
    ListVoices();
  }
  ~Espeak() override {
    if (ready_) espeak_ng_Terminate();
  }

  int SampleRate() const override { return sampleRate_; }
  const std::vector<EngineVoice>& Voices() const { return voices_; }

  HRESULT Synthesize(const SynthesisRequest& request, const SampleConsumer& consume,
                     std::stop_token stop) override {
    if (!ready_) return ToHresult(Failure::EngineUnavailable);
    // Another voice may hold the engine for a while, so the wait gives up when this request is stopped.
    const std::optional<Turn> turn = TakeTurn(stop);
    if (!turn) return S_OK;
    // Loading a voice costs time, and long texts come in many pieces: set only what changed.
    if (request.voiceId != currentVoice_) {
      currentVoice_.clear();
      const std::string voiceId(request.voiceId);
      if (espeak_ng_SetVoiceByName(voiceId.c_str()) != ENS_OK) return ToHresult(Failure::VoiceNotFound);
      espeak_SetParameter(espeakRATE, FixedWordsPerMinute, 0);
      currentVoice_ = voiceId;
      currentPitch_ = -1;
    }
    if (request.pitch != currentPitch_) {
      espeak_SetParameter(espeakPITCH, request.pitch, 0);
      currentPitch_ = request.pitch;
    }
    CallbackContext context{&consume, stop};
    const std::string text(request.utf8Text);
    const unsigned int flags = espeakCHARS_UTF8 | (request.pauseAtEnd ? espeakENDPAUSE : 0);
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, &context);
    if (Failed(context.failure)) return context.failure;
    return result == EE_OK ? S_OK : ToHresult(Failure::EngineFailed);
  }

 private:
  // The engine for one request; the next waiting request gets it when this goes.
  class Turn {
   public:
    explicit Turn(Espeak& engine) : engine_(&engine) {}
    Turn(Turn&& other) noexcept : engine_(std::exchange(other.engine_, nullptr)) {}
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    Turn& operator=(Turn&&) = delete;
    ~Turn() {
      if (engine_ == nullptr) return;
      {
        std::lock_guard lock(engine_->turnMutex_);
        engine_->busy_ = false;
      }
      engine_->turnEnded_.notify_all();
    }

   private:
    Espeak* engine_;
  };

  std::optional<Turn> TakeTurn(std::stop_token stop) {
    std::unique_lock lock(turnMutex_);
    if (!turnEnded_.wait(lock, stop, [&] { return !busy_; })) return std::nullopt;
    busy_ = true;
    return std::optional<Turn>(std::in_place, *this);
  }

  void ListVoices() {
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (; list != nullptr && *list != nullptr; ++list) {
      const espeak_VOICE& voice = **list;
      const std::string id = voice.identifier ? voice.identifier : "";
      // mbrola voices need data that is not installed here.
      if (id.empty() || id.starts_with("mb/")) continue;
      // languages: a priority byte, then a zero-terminated language name, repeated.
      const std::string language = voice.languages ? voice.languages + 1 : "";
      voices_.push_back({id, voice.name ? voice.name : id, language, voice.gender == 2});
    }
  }

  bool ready_ = false;
  int sampleRate_ = 22050;
  std::vector<EngineVoice> voices_;
  std::mutex turnMutex_;
  std::condition_variable_any turnEnded_;
  bool busy_ = false;          // a request has the engine; under turnMutex_
  std::string currentVoice_;   // what espeak-ng has loaded, by the request that has the engine
  int currentPitch_ = -1;
};

Espeak& TheEspeak() {
  static Espeak engine;
  return engine;
}

}  // namespace

SpeechEngine& EspeakEngine() { return TheEspeak(); }

std::vector<EngineVoice> EspeakVoices() { return TheEspeak().Voices(); }

}  // namespace sapi
