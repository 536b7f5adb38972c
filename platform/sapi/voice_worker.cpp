#include "platform/sapi/voice_worker.h"

#include <algorithm>

#include "platform/com/guarded_call.h"
#include "platform/sapi/audio_output.h"
#include "platform/sapi/failure.h"
#include "platform/sapi/rendered_audio_queue.h"
#include "platform/sapi/segment_synthesis.h"
#include "platform/sapi/speech_engine.h"
#include "platform/sapi/wave_format.h"

namespace sapi {

// The default audio output: writes in short pieces so that a pause takes hold at once.
class DeviceTarget final : public AudioTarget {
 public:
  DeviceTarget(VoiceWorker& worker, AudioSink& sink, std::stop_token stop)
      : worker_(worker), sink_(sink), stop_(std::move(stop)), interrupt_(stop_, InterruptSink{&sink}) {}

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
  // A stop ends a write that waits for the device, so that a voice goes at once.
  struct InterruptSink {
    AudioSink* sink;
    void operator()() const { sink->Interrupt(); }
  };
  std::stop_callback<InterruptSink> interrupt_;
};

namespace {

// A stream takes the audio in large writes: a file costs one system call per write.
class StreamTarget final : public AudioTarget {
 public:
  StreamTarget(ISpStreamFormat& stream, std::stop_token stop) : stream_(stream), stop_(std::move(stop)) {
    pending_.reserve(WriteBytes);
  }

  bool Write(std::span<const std::byte> bytes) override {
    if (stop_.stop_requested()) return false;
    while (!bytes.empty()) {
      const std::size_t taken = std::min(bytes.size(), WriteBytes - pending_.size());
      pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
      bytes = bytes.subspan(taken);
      if (pending_.size() == WriteBytes && !Flush()) return false;
    }
    return true;
  }
  void Finish() override {}

  // Hands on what is held back; false once the stream refused audio.
  bool Flush() {
    if (Failed(result_) || pending_.empty()) return Succeeded(result_);
    ULONG written = 0;
    result_ = stream_.Write(pending_.data(), static_cast<ULONG>(pending_.size()), &written);
    accepted_ += written;
    pending_.clear();
    return Succeeded(result_);
  }
  HRESULT Result() const { return result_; }
  ULONGLONG Accepted() const { return accepted_; }

 private:
  static constexpr std::size_t WriteBytes = 256 * 1024;
  ISpStreamFormat& stream_;
  std::stop_token stop_;
  std::vector<std::byte> pending_;
  HRESULT result_ = S_OK;
  ULONGLONG accepted_ = 0;
};

// Hands the samples straight to the renderer, as fast as the target takes them.
class RendererListener final : public SynthesisListener {
 public:
  explicit RendererListener(Renderer& renderer) : renderer_(renderer) {}
  bool Samples(std::span<const std::int16_t> samples, const Prosody& prosody) override {
    return renderer_.Push(samples, prosody);
  }
  bool Silence(int milliseconds) override { return renderer_.PushSilence(milliseconds); }

 private:
  Renderer& renderer_;
};

// The stream's wave format, or why it has none that can be rendered.
HRESULT StreamFormat(ISpStreamFormat& stream, WAVEFORMATEX& format) {
  GUID formatId = GUID_NULL;
  WAVEFORMATEX* reported = nullptr;
  HRESULT hr = stream.GetFormat(&formatId, &reported);
  if (Succeeded(hr)) {
    if (formatId == SPDFID_WaveFormatEx && reported != nullptr && IsSupportedPcm(*reported)) {
      format = *reported;
    } else {
      hr = ToHresult(Failure::UnsupportedFormat);
    }
  }
  CoTaskMemFree(reported);
  return hr;
}

}  // namespace

VoiceWorker::VoiceWorker(VoiceEventQueue& events)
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
    // A file that cannot be read speaks nothing; a request that fails ends there, and the thread goes on.
    com::GuardedCall([&] {
      request.file.Read(request.segments);
      Speak(request, stop);
      return S_OK;
    });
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

HRESULT VoiceWorker::SpeakNow(SpeakRequest request, ULONG* streamNumber) {
  {
    std::lock_guard lock(mutex_);
    request.streamNumber = nextStreamNumber_++;
  }
  *streamNumber = request.streamNumber;
  // The caller holds the voice for the whole call, so nothing can stop this request.
  return SpeakToStream(request, std::stop_token{});
}

void VoiceWorker::Speak(const SpeakRequest& request, std::stop_token stop) {
  if (request.stream) {
    // A queued request has no caller left to tell of a failed write; its file keeps what was written.
    SpeakToStream(request, stop);
  } else {
    SpeakToDevice(request, stop);
  }
}

HRESULT VoiceWorker::SpeakToStream(const SpeakRequest& request, std::stop_token stop) {
  const std::shared_ptr<SpeechEngine> engine = CurrentEngine();
  events_.Raise(SPEI_START_INPUT_STREAM, request.streamNumber, 0);
  ULONGLONG written = 0;
  WAVEFORMATEX format{};
  HRESULT result = StreamFormat(*request.stream.Get(), format);
  if (Succeeded(result)) {
    StreamTarget target(*request.stream.Get(), stop);
    // Long pieces: a stream has no listener to wait for.
    Renderer renderer(engine->SampleRate(), format, target, controls_, std::chrono::milliseconds(250));
    RendererListener listener(renderer);
    if (SynthesizeSegments(*engine, request.segments, request.voiceId, listener, stop)) renderer.Finish();
    // What was rendered before a stop is kept as well.
    target.Flush();
    written = target.Accepted();
    result = target.Result();
  }
  if (stop.stop_requested()) return result;
  events_.Raise(SPEI_END_INPUT_STREAM, request.streamNumber, written);
  return result;
}

void VoiceWorker::SpeakToDevice(const SpeakRequest& request, std::stop_token stop) {
  // A request for the loudspeakers does not start while the voice is paused.
  if (!WaitWhilePaused(stop)) return;
  const std::shared_ptr<SpeechEngine> engine = CurrentEngine();
  const std::unique_ptr<AudioSink> sink = OpenDefaultAudioSink({engine->SampleRate(), 1});
  DeviceTarget target(*this, *sink, stop);
  events_.Raise(SPEI_START_INPUT_STREAM, request.streamNumber, 0);
  // Short pieces, so that pause, rate and volume take hold at once.
  Renderer renderer(engine->SampleRate(), PcmFormat(engine->SampleRate(), 1, 16), target, controls_,
                    std::chrono::milliseconds(10));
  RenderedAudioQueue rendered;
  bool going = true;
  {
    // The engine renders on a thread of its own, so it is free again as soon as a piece is in memory.
    const std::jthread rendering([&](std::stop_token renderStop) {
      RenderedAudioQueue::Writer writer(rendered, renderStop);
      com::GuardedCall([&] {
        SynthesizeSegments(*engine, request.segments, request.voiceId, writer, renderStop);
        return S_OK;
      });
      rendered.Close();
    });
    while (going) {
      const std::optional<RenderedAudio> audio = rendered.Next(stop);
      if (!audio) break;
      going = audio->silenceMilliseconds > 0 ? renderer.PushSilence(audio->silenceMilliseconds)
                                             : renderer.Push(audio->samples, audio->prosody);
    }
  }
  if (stop.stop_requested()) return;
  if (going) renderer.Finish();
  events_.Raise(SPEI_END_INPUT_STREAM, request.streamNumber, renderer.BytesWritten());
}

}  // namespace sapi
