// Time from an asynchronous Speak of a 1,000,000-character text to its first sample at the default
// output: synthesis streams, so the length of the text must not show. Measured twice: into a
// recording at the pace of a device, and through a private PulseAudio server with a null sink, the
// path a user's sound goes, connection to the server included. Both are held to a bound.
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/private_pulse_server.h"
#include "platform/sapi/audio_output.h"
#include "platform/sapi/pulse_audio_sink.h"
#include "platform/sapi/testing/recording_audio.h"

namespace {

constexpr int Rounds = 7;
constexpr double BoundMilliseconds = 50;

// The moment the first samples reach the sink, shared with the sink on the voice's thread; or that
// the server could not be reached, which ends the wait too.
class FirstWrite {
 public:
  void Note() {
    std::lock_guard lock(mutex_);
    if (!at_) at_ = std::chrono::steady_clock::now();
  }
  void NoteUnreached() {
    std::lock_guard lock(mutex_);
    unreached_ = true;
    Note();
  }
  std::optional<std::chrono::steady_clock::time_point> At() const {
    std::lock_guard lock(mutex_);
    return at_;
  }
  bool Unreached() const {
    std::lock_guard lock(mutex_);
    return unreached_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::chrono::steady_clock::time_point> at_;
  bool unreached_ = false;
};

// The sound server's own sink, telling when it is first written to.
class NotingSink final : public sapi::AudioSink {
 public:
  NotingSink(std::unique_ptr<sapi::AudioSink> sink, std::shared_ptr<FirstWrite> first)
      : sink_(std::move(sink)), first_(std::move(first)) {}
  void Write(std::span<const std::int16_t> samples) override {
    first_->Note();
    sink_->Write(samples);
  }
  void Drain() override { sink_->Drain(); }

 private:
  std::unique_ptr<sapi::AudioSink> sink_;
  std::shared_ptr<FirstWrite> first_;
};

template <class FirstWriteTime>
double MillisecondsToFirstSample(const std::u16string& text, FirstWriteTime firstWrite) {
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  const auto start = std::chrono::steady_clock::now();
  voice->Speak(text.c_str(), SPF_ASYNC, nullptr);
  std::optional<std::chrono::steady_clock::time_point> at;
  while (!(at = firstWrite())) std::this_thread::sleep_for(std::chrono::microseconds(100));
  return std::chrono::duration<double, std::milli>(*at - start).count();
}

double RecordedMilliseconds(const std::u16string& text) {
  auto audio = std::make_shared<sapi::testing::RecordedAudio>();
  sapi::testing::RecordDefaultAudio(audio, true);
  const double milliseconds = MillisecondsToFirstSample(text, [&] { return audio->FirstWriteTime(); });
  sapi::testing::StopRecordingDefaultAudio();
  return milliseconds;
}

// Null when the server cannot be reached: then there is no figure to give.
std::optional<double> PulseMilliseconds(const std::u16string& text) {
  auto first = std::make_shared<FirstWrite>();
  sapi::SetDefaultAudioSinkFactory([first](const sapi::AudioFormat& format) -> std::unique_ptr<sapi::AudioSink> {
    std::unique_ptr<sapi::AudioSink> sink = sapi::OpenPulseAudioSink(format);
    if (!sink) {
      first->NoteUnreached();
      return nullptr;
    }
    return std::make_unique<NotingSink>(std::move(sink), first);
  });
  const double milliseconds = MillisecondsToFirstSample(text, [&] { return first->At(); });
  sapi::SetDefaultAudioSinkFactory({});
  if (first->Unreached()) return std::nullopt;
  return milliseconds;
}

}  // namespace

int main() {
  const std::u16string text = bench::ChineseText(1'000'000);
  bench::StartPlatform();
  bench::PrivatePulseServer server;
  if (!server.Runs()) {
    std::fprintf(stderr, "the private PulseAudio server did not come up\n");
    return 1;
  }
  RecordedMilliseconds(bench::ChineseText(10));   // the engine starts once per process
  std::vector<double> recorded, pulse;
  for (int round = 0; round < Rounds; ++round) {
    recorded.push_back(RecordedMilliseconds(text));
    const std::optional<double> played = PulseMilliseconds(text);
    if (!played) {
      std::fprintf(stderr, "the private PulseAudio server could not be reached\n");
      return 1;
    }
    pulse.push_back(*played);
  }
  bench::PrintFigure("first_sample_after_async_speak_1m_chars", bench::Median(recorded), BoundMilliseconds, "ms");
  bench::PrintFigure("first_sample_after_async_speak_1m_chars_pulse", bench::Median(pulse), BoundMilliseconds, "ms");
  return 0;
}
