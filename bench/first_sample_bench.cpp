// Time from an asynchronous Speak to the first sample at the default output, for a 1,000,000-character
// text against a 10-character one: synthesis streams, so the length of the text must not show.
#include <algorithm>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/sapi/testing/recording_audio.h"

namespace {

double FirstSampleMilliseconds(const std::u16string& text) {
  auto audio = std::make_shared<sapi::testing::RecordedAudio>();
  sapi::testing::RecordDefaultAudio(audio, true);
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  const auto start = std::chrono::steady_clock::now();
  voice->Speak(text.c_str(), SPF_ASYNC, nullptr);
  while (!audio->FirstWriteTime()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  const double milliseconds = std::chrono::duration<double, std::milli>(*audio->FirstWriteTime() - start).count();
  voice.Reset();
  sapi::testing::StopRecordingDefaultAudio();
  return milliseconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::u16string longText = bench::ChineseText(1'000'000);
  const std::u16string shortText = bench::ChineseText(10);
  bench::StartPlatform();
  FirstSampleMilliseconds(shortText);   // the engine starts once per process
  std::vector<double> longTimes, shortTimes;
  for (int i = 0; i < 5; ++i) {
    longTimes.push_back(FirstSampleMilliseconds(longText));
    shortTimes.push_back(FirstSampleMilliseconds(shortText));
  }
  bench::PrintFigure("first_sample_after_async_speak_1m_chars", Median(longTimes), Median(shortTimes), "ms");
  return 0;
}
