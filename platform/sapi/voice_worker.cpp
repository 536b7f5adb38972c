#include "platform/sapi/voice_worker.h"

#include "platform/sapi/audio_output.h"
#include "platform/sapi/speech_engine.h"
#include "platform/sapi/wave_format.h"

namespace sapi {

// The default audio output: writes in short pieces so that a pause takes hold at once.
class DeviceTarget final : public AudioTarget {
 public:
  DeviceTarget(VoiceWorker& worker, AudioSink& sink, std::stop_token stop)
      : worker_(worker), sink_(sink), stop_(std::move(stop)) {}

  bool Write(std::span<const std::byte> bytes) override {
    if (!worker_.WaitWhilePaused(stop_)) return false;
    sink_.Write(std::span<const std::int16_t>(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2));
    return !stop_.stop_requested();
  }
  void Finish() override { sink_.Drain(); }

 private:
  VoiceWorker& worker_;
  AudioSink& sink_;
  std::stop_token stop_;
};

namespace {

class StreamTarget final : public AudioTarget {
 public:
  StreamTarget(ISpStreamFormat& stream, std::stop_token stop) : stream_(stream), stop_(std::move(stop)) {}

  bool Write(std::span<const std::byte> bytes) override {
    if (stop_.stop_requested()) return false;
    ULONG written = 0;
    return Succeeded(stream_.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
  }
  void Finish() override {}

 private:
  ISpStreamFormat& stream_;
  std::stop_token stop_;
};

// The stream's wave format, when it is one that can be rendered.
std::optional<WAVEFORMATEX> StreamFormat(ISpStreamFormat& stream) {
  GUID formatId = GUID_NULL;
  WAVEFORMATEX* reported = nullptr;
  const HRESULT hr = stream.GetFormat(&formatId, &reported);
  std::optional<WAVEFORMATEX> format;
  if (Succeeded(hr) && formatId == SPDFID_WaveFormatEx && reported != nullptr && IsSupportedPcm(*reported)) {
    format = *reported;
  }
  CoTaskMemFree(reported);
  return format;
}

}  // namespace

VoiceWorker::VoiceWorker(VoiceEvents& events)
    : events_(events), thread_([this](std::stop_token stop) { Run(stop); }) {}

VoiceWorker::~VoiceWorker() {
  thread_.request_stop();
  changed_.notify_all();
}

ULONG VoiceWorker::Enqueue(SpeakRequest request) {
  std::lock_guard lock(mutex_);
  request.streamNumber = nextStreamNumber_++;
  const ULONG number = request.streamNumber;
  queue_.push_back(std::move(request));
  changed_.notify_all();
  return number;
}

bool VoiceWorker::WaitUntilDone(std::optional<std::chrono::milliseconds> limit) {
  std::unique_lock lock(mutex_);
  auto done = [&] { return queue_.empty() && !busy_; };
  if (!limit) {
    changed_.wait(lock, done);
    return true;
  }
  return changed_.wait_for(lock, *limit, done);
}

void VoiceWorker::WaitFor(ULONG streamNumber) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return finished_ >= streamNumber; });
}

void VoiceWorker::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void VoiceWorker::Resume() {
  std::lock_guard lock(mutex_);
  paused_ = false;
  changed_.notify_all();
}

bool VoiceWorker::WaitWhilePaused(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  return changed_.wait(lock, stop, [&] { return !paused_; });
}

void VoiceWorker::Run(std::stop_token stop) {
  while (true) {
    SpeakRequest request;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
      request = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    Speak(request, stop);
    // The request lets go of its stream here, so a file is complete before the request counts as done.
    const ULONG number = request.streamNumber;
    request = SpeakRequest{};
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      finished_ = number;
    }
    changed_.notify_all();
  }
}

void VoiceWorker::Speak(const SpeakRequest& request, std::stop_token stop) {
  const std::shared_ptr<SpeechEngine> engine = CurrentEngine();
  std::unique_ptr<AudioSink> sink;
  std::unique_ptr<AudioTarget> target;
  std::optional<WAVEFORMATEX> format;
  if (request.stream) {
    format = StreamFormat(*request.stream.Get());
    target = std::make_unique<StreamTarget>(*request.stream.Get(), stop);
  } else {
    // A request for the loudspeakers does not start while the voice is paused.
    if (!WaitWhilePaused(stop)) return;
    format = PcmFormat(engine->SampleRate(), 1, 16);
    sink = OpenDefaultAudioSink({engine->SampleRate(), 1});
    target = std::make_unique<DeviceTarget>(*this, *sink, stop);
  }

  events_.Raise(SPEI_START_INPUT_STREAM, request.streamNumber, 0);
  ULONGLONG written = 0;
  if (format) {
    // Short pieces for the loudspeakers, so that pause, rate and volume take hold at once; long ones
    // for streams, which have no listener to wait for.
    const auto pieceLength = request.stream ? std::chrono::milliseconds(250) : std::chrono::milliseconds(10);
    Renderer renderer(engine->SampleRate(), *format, *target, controls_, pieceLength);
    bool going = true;
    for (const Segment& segment : request.segments) {
      if (!going || stop.stop_requested()) break;
      if (segment.silenceMilliseconds > 0) {
        going = renderer.PushSilence(segment.silenceMilliseconds);
        continue;
      }
      const std::u16string_view all = segment.text;
      for (std::size_t start = 0; start < all.size() && going && !stop.stop_requested();) {
        const TextPiece piece = NextTextPiece(all, start);
        const std::string text = EngineText(all.substr(start, piece.end - start), segment.prosody.spell);
        start = piece.end;
        const SynthesisRequest synthesis{text, request.voiceId, 50 + 5 * segment.prosody.pitch, piece.endsSentence};
        engine->Synthesize(
            synthesis,
            [&](std::span<const std::int16_t> samples) { return going = renderer.Push(samples, segment.prosody); },
            stop);
      }
    }
    if (going && !stop.stop_requested()) renderer.Finish();
    written = renderer.BytesWritten();
  }
  if (stop.stop_requested()) return;
  events_.Raise(SPEI_END_INPUT_STREAM, request.streamNumber, written);
}

}  // namespace sapi
