// Speaking through SpVoice, run against espeak-ng and against the silent engine of known lengths.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <stdexcept>
#include <memory>
#include <thread>

#include "platform/com/com_object.h"
#include "platform/sapi/tests/sapi_test_support.h"
#include "platform/sapi/voice_tokens.h"
#include "platform/win/testing/watchdog.h"
#include "platform/sapi/testing/file_size_limit.h"
#include "platform/sapi/testing/recording_audio.h"
#include "platform/sapi/testing/silent_engine.h"

namespace {

using namespace std::chrono_literals;
using sapi::testing::RecordedAudio;

// Used both as the events that notify and as the events that are queued. The check bits have to
// accompany the event bits in a SAPI interest mask.
constexpr ULONGLONG StartAndEnd = SpeventBit(SPEI_START_INPUT_STREAM) | SpeventBit(SPEI_END_INPUT_STREAM) | SPFEI_FLAGCHECK;
// The silent engine's speaking time for each character, punctuation included. The expected lengths
// follow from it: two characters last 0.2 s, which is 4410 samples at 22050 a second.
constexpr auto PerCharacter = 100ms;

// An output of the test's own: keeps the PCM that the voice writes.
class CollectingStream final : public com::ComObject<ISpStreamFormat> {
 public:
  explicit CollectingStream(WAVEFORMATEX format) : format_(format) {}
  HRESULT QueryInterface(const IID& iid, void** object) override { return Answer(iid, object, {IID_ISpStreamFormat}); }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    // Writes may come from the voice's thread while the test reads the samples, so both sides take
    // the lock.
    std::lock_guard lock(mutex_);
    bytes_.insert(bytes_.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    if (written != nullptr) *written = size;
    return S_OK;
  }
  // The format is allocated anew for each call with the COM allocator, and the caller has to free
  // it with CoTaskMemFree. Both pointers must be valid.
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override {
    *formatId = SPDFID_WaveFormatEx;
    *waveFormat = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    **waveFormat = format_;
    return S_OK;
  }
  // Returns a copy, so the result stays usable after the stream is released. It takes the bytes
  // for 16-bit samples and drops an odd last byte.
  std::vector<short> Samples() {
    std::lock_guard lock(mutex_);
    std::vector<short> samples(bytes_.size() / 2);
    std::memcpy(samples.data(), bytes_.data(), samples.size() * 2);
    return samples;
  }

 private:
  // Private, so a test can neither put the stream on the stack nor delete it: its life ends
  // through Release.
  ~CollectingStream() override = default;
  std::mutex mutex_;
  std::vector<unsigned char> bytes_;
  WAVEFORMATEX format_;
};

// An outside object that throws from its methods, as a careless implementation may.
class ThrowingObject final : public com::ComObject<ISpStreamFormat, ISpObjectToken> {
 public:
  explicit ThrowingObject(WAVEFORMATEX format = {}) : format_(format) {}
  // The two interfaces are separate bases with their own addresses, so each needs its own cast
  // before it is stored as void*. Storing this unconverted could hand out the wrong table of
  // functions.
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (iid == IID_ISpStreamFormat) *object = static_cast<ISpStreamFormat*>(this);
    else if (iid == IID_ISpObjectToken) *object = static_cast<ISpObjectToken*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { throw std::runtime_error("disk on fire"); }
  // The one method that works without throwing once the object is obtained. The voice needs a
  // format before it writes, so this lets a request get as far as the throwing Write.
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override {
    *formatId = SPDFID_WaveFormatEx;
    *waveFormat = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    **waveFormat = format_;
    return S_OK;
  }
  // Throws another kind of exception than Write does, so the tests can tell the result for lack of
  // memory from the general failure.
  HRESULT GetStringValue(const WCHAR*, WCHAR**) override { throw std::bad_alloc(); }
  HRESULT GetId(WCHAR**) override { throw std::logic_error("no id"); }

 private:
  ~ThrowingObject() override = default;
  WAVEFORMATEX format_;
};

TEST(EspeakEngineTest, WhatTheConsumerThrowsStopsTheRequestAndBecomesItsResult) {
  const sapi::SynthesisRequest request{"你好世界", sapi::MandarinEngineVoice};
  struct Case {
    std::function<void()> fault;
    HRESULT expected;
  };
  // Lack of memory keeps its own result code, and another exception becomes the general failure.
  for (const Case& c : {Case{[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
                        Case{[] { throw std::runtime_error("disk on fire"); }, E_FAIL}}) {
    int chunks = 0;
    const auto throwing = [&](std::span<const std::int16_t>) {
      ++chunks;
      c.fault();
      return true;
    };
    EXPECT_EQ(sapi::EspeakEngine().Synthesize(request, throwing, {}), c.expected);
    // One chunk and no more: after the exception the engine must not call the consumer again,
    // although there is more speech to deliver.
    EXPECT_EQ(chunks, 1);
  }
  // The same request succeeds afterwards, so the stopped ones left nothing behind that blocks the
  // engine.
  EXPECT_EQ(sapi::EspeakEngine().Synthesize(request, [](std::span<const std::int16_t>) { return true; }, {}), S_OK);
}

enum class Engine { Espeak, Silent };

// Runs each test once with each engine it is instantiated for. Default output goes to a recorder
// instead of a sound device, so a test can count the samples that would have been heard. Tests
// with exact lengths rely on the silent engine, while those with espeak-ng allow some tolerance.
class VoiceTest : public SapiTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    SapiTest::SetUp();
    // Installed before a test makes its voice. With espeak-ng the pointer stays null, so only
    // tests limited to the silent engine may use it without asking first.
    if (GetParam() == Engine::Silent) silent_ = std::make_unique<sapi::testing::UseSilentEngine>(PerCharacter);
    audio_ = std::make_shared<RecordedAudio>();
    sapi::testing::RecordDefaultAudio(audio_, true);
    folder_ = std::filesystem::temp_directory_path() / ("sapi-voice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  // Undoes the set-up in reverse order, the base class last.
  void TearDown() override {
    sapi::testing::StopRecordingDefaultAudio();
    silent_.reset();
    std::filesystem::remove_all(folder_);
    SapiTest::TearDown();
  }
  bool Silent() const { return GetParam() == Engine::Silent; }

  // Speaks into a file through the voice's current output format, as the speech engine does.
  WaveFile SpeakToFile(ISpVoice& voice, const WCHAR* text, DWORD flags = 0) {
    // Every call writes to the same file. Earlier results stay valid because callers keep the
    // returned wave, not the file.
    const std::string path = (folder_ / "out.wav").string();
    {
      // The stream lives in an inner block: the voice lets go of it when its output is reset, and
      // this reference ends with the block, so the file is finished before it is read back.
      ComPtr<ISpStream> stream = BindFile(Utf16(path), OutputFormat(voice));
      EXPECT_TRUE(stream);
      // EXPECT is used here because ASSERT can only return from functions without a result.
      EXPECT_GE(voice.SetOutput(stream.Get(), TRUE), 0);
      EXPECT_GE(voice.Speak(text, flags, nullptr), 0);
      EXPECT_GE(voice.SetOutput(nullptr, TRUE), 0);
    }
    return ReadWave(path);
  }

  std::unique_ptr<sapi::testing::UseSilentEngine> silent_;
  std::shared_ptr<RecordedAudio> audio_;
  std::filesystem::path folder_;
  // A member, so the 60 seconds cover the whole test including set-up, and a wait that never ends
  // cannot hold up the run for ever.
  Watchdog watchdog_{60s};
};

INSTANTIATE_TEST_SUITE_P(Engines, VoiceTest, ::testing::Values(Engine::Espeak, Engine::Silent),
                         [](const auto& info) { return info.param == Engine::Espeak ? "Espeak" : "Silent"; });

// Collects what the callback sees. Entries of events and streams with the same index belong
// together, while threads has one entry for each call, not for each event. There is no lock, since
// the callback is expected on the test's own thread. The voice is a plain pointer and holds no
// reference.
struct Notified {
  std::vector<int> events;
  std::vector<ULONG> streams;
  std::vector<std::thread::id> threads;
  ISpVoice* voice = nullptr;
};

void OnNotify(WPARAM wParam, LPARAM) {
  auto* notified = reinterpret_cast<Notified*>(wParam);
  notified->threads.push_back(std::this_thread::get_id());
  SPEVENT event{};
  // Fetches until the queue is empty, because one notification may stand for several events.
  // Fetching a single event per call could leave some behind.
  while (notified->voice->GetEvents(1, &event, nullptr) == S_OK) {
    notified->events.push_back(event.eEventId);
    notified->streams.push_back(event.ulStreamNum);
  }
}

TEST_P(VoiceTest, TwoQueuedRequestsRaiseStartAndEndOnTheRegisteringThread) {
  ComPtr<ISpVoice> voice = MakeVoice();
  Notified notified;
  notified.voice = voice.Get();
  ASSERT_EQ(voice->SetInterest(StartAndEnd, StartAndEnd), S_OK);
  ASSERT_EQ(voice->SetNotifyCallbackFunction(OnNotify, reinterpret_cast<WPARAM>(&notified), 0), S_OK);
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(voice->Speak(u"你好", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice->Speak(u"北京", SPF_ASYNC, nullptr), S_OK);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);   // queued, not spoken

  // Callbacks arrive through this thread's message queue, so the test has to pump messages; simply
  // sleeping would never see an event.
  ASSERT_TRUE(PumpUntil([&] { return notified.events.size() >= 4; }, 20s));
  // 1 is the start of an input stream and 2 its end. The order shows that the second request
  // starts only after the first has ended.
  EXPECT_EQ(notified.events, (std::vector<int>{1, 2, 1, 2}));
  for (const auto& thread : notified.threads) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_GT(audio_->SampleCount(), 0u);
}

TEST_P(VoiceTest, EventsWaitInTheQueueUntilFetchedOldestFirst) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ASSERT_EQ(voice->SetInterest(StartAndEnd, StartAndEnd), S_OK);
  ULONG first = 0, second = 0;
  ASSERT_EQ(voice->Speak(u"一", SPF_ASYNC, &first), S_OK);
  // This synchronous request is queued behind the first one, so when it returns both are over and
  // all four events are waiting.
  ASSERT_EQ(voice->Speak(u"二", 0, &second), S_OK);
  SPEVENT events[5]{};
  ULONG fetched = 0;
  // Five events are asked for and four exist: the call hands over the four and answers S_FALSE
  // because it could not fill the array.
  EXPECT_EQ(voice->GetEvents(5, events, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 4u);
  const std::pair<int, ULONG> expected[] = {{1, first}, {2, first}, {1, second}, {2, second}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].eEventId, expected[i].first);
    EXPECT_EQ(events[i].ulStreamNum, expected[i].second);
  }
  // The queue is now empty, and the count may be left out.
  EXPECT_EQ(voice->GetEvents(1, events, nullptr), S_FALSE);
}

TEST_P(VoiceTest, SynchronousSpeakReturnsOnceHeardAndWaitUntilDoneHonoursItsLimit) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ASSERT_EQ(voice->Speak(u"你好", 0, nullptr), S_OK);
  const std::size_t heard = audio_->SampleCount();
  EXPECT_GT(heard, 0u);
  // A limit of zero merely asks whether the voice is done.
  EXPECT_EQ(voice->WaitUntilDone(0), S_OK);

  ASSERT_EQ(voice->Speak(u"今天天气很好，我们去公园散步吧。", SPF_ASYNC, nullptr), S_OK);
  const auto before = std::chrono::steady_clock::now();
  // The sentence has 16 characters, 1.6 s with the silent engine, so 100 ms run out long before it
  // ends, and S_FALSE reports that.
  EXPECT_EQ(voice->WaitUntilDone(100), S_FALSE);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  EXPECT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  EXPECT_GT(audio_->SampleCount(), heard);
}

TEST_P(VoiceTest, ChineseSentenceIntoAFileIsAPlausibleWaveAndTheVoiceGoesBackToTheLoudspeakers) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WAVEFORMATEX format = OutputFormat(*voice.Get());
  const WaveFile wave = SpeakToFile(*voice.Get(), u"现在是北京时间十点整。");
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.info.samplerate, static_cast<int>(format.nSamplesPerSec));
  const double seconds = static_cast<double>(wave.info.frames) / wave.info.samplerate;
  if (Silent()) {
    // Eleven characters with the full stop, at 0.1 s each, make 1.1 s.
    EXPECT_NEAR(seconds, 11 * 0.1, 0.05);
  } else {
    // Real speech has no exact length, so the limits only rule out a file that is nearly empty,
    // far too long or almost without sound.
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 8.0);
    EXPECT_GT(Peak(wave.samples), 3000);
  }
  EXPECT_EQ(audio_->SampleCount(), 0u);   // nothing went to the loudspeakers

  ComPtr<ISpStreamFormat> output;
  // With no output set, the voice hands out its default one. Passing that object back must lead to
  // the loudspeakers again, just as a null output does.
  ASSERT_EQ(voice->GetOutputStream(output.Put()), S_OK);
  ASSERT_EQ(voice->SetOutput(output.Get(), TRUE), S_OK);   // the default output, set back explicitly
  ASSERT_EQ(voice->Speak(u"你好", 0, nullptr), S_OK);
  EXPECT_GT(audio_->SampleCount(), 0u);
}

TEST_P(VoiceTest, SpeakingIntoAFullDiskFailsAndTheFileHoldsWhatFitted) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const std::string path = (folder_ / "full.wav").string();
  // Room for half a second of a text of several seconds; an odd size cuts a frame in two.
  const std::size_t room = 22050 + 1;
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), OutputFormat(*voice.Get()));
    ASSERT_TRUE(stream);
    ASSERT_EQ(voice->SetOutput(stream.Get(), TRUE), S_OK);
    {
      // The 44 bytes are the wave header, so 22051 bytes are left for samples. The limit is
      // confined to this block, and the stream is detached and closed after it.
      const sapi::testing::FileSizeLimit full(44 + room);
      EXPECT_EQ(voice->Speak(u"现在是北京时间十点整。今天天气很好。", 0, nullptr), STG_E_MEDIUMFULL);
    }
    ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
    // Closing reports the failure once more, so a caller that looks only at the result of Close
    // still learns that the file is incomplete.
    EXPECT_EQ(stream->Close(), STG_E_MEDIUMFULL);
  }
  // A frame has two bytes, so the odd last byte is dropped: 44 + 22051 - 1 = 22095 - 1 = 22094.
  EXPECT_EQ(std::filesystem::file_size(path), 44 + room - 1);
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  // 22051 / 2 rounds down to 11025 frames, which the header has to state although the writing
  // failed.
  EXPECT_EQ(wave.info.frames, static_cast<sf_count_t>(room / 2));
  // The voice itself is fine: the next file takes all of the text.
  EXPECT_GT(SpeakToFile(*voice.Get(), u"现在是北京时间十点整。今天天气很好。").info.frames, 22050);
}

TEST_P(VoiceTest, FileInAnotherFormatGetsExactlyThatFormat) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const std::string path = (folder_ / "s8.wav").string();
  {
    // Stereo with 8 bits at 16000 frames a second: a frame takes 2 bytes and a second 32000. Rate,
    // channels and sample size all differ from the 16-bit mono used elsewhere, so each has to be
    // converted.
    ComPtr<ISpStream> stream = BindFile(Utf16(path), {WAVE_FORMAT_PCM, 2, 16000, 32000, 2, 8, 0});
    ASSERT_TRUE(stream);
    ASSERT_EQ(voice->SetOutput(stream.Get(), TRUE), S_OK);
    ASSERT_EQ(voice->Speak(u"你好世界", 0, nullptr), S_OK);
    ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
  }
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.info.samplerate, 16000);
  EXPECT_EQ(wave.info.channels, 2);
  // Samples of 8 bits are unsigned in a wave file, hence the U8 format.
  EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
  // Four characters at 0.1 s make 0.4 s, or 6400 frames at 16000 a second; the tolerance of 400
  // frames is 25 ms.
  if (Silent()) EXPECT_NEAR(static_cast<double>(wave.info.frames), 0.4 * 16000, 400);
  else EXPECT_GT(wave.info.frames, 8000);
}

TEST_P(VoiceTest, RateTenSpeaksInAboutAThirdOfTheTime) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WCHAR* text = u"今天天气很好，我们去公园散步吧。";
  const WaveFile normal = SpeakToFile(*voice.Get(), text);
  ASSERT_EQ(voice->SetRate(10), S_OK);
  const WaveFile fast = SpeakToFile(*voice.Get(), text);
  ASSERT_EQ(voice->SetRate(-10), S_OK);
  const WaveFile slow = SpeakToFile(*voice.Get(), text);
  ASSERT_GT(normal.info.frames, 0);
  // The ends of the scale are a factor of three apart from normal: with the silent engine the 1.6
  // s of this sentence become about 0.53 s at rate 10 and 4.8 s at rate -10.
  EXPECT_NEAR(static_cast<double>(fast.info.frames) / normal.info.frames, 1.0 / 3, 0.05);
  EXPECT_NEAR(static_cast<double>(slow.info.frames) / normal.info.frames, 3.0, 0.3);
}

TEST_P(VoiceTest, OutOfRangeSettingsAreRefusedAndLeaveTheVoiceAlone) {
  ComPtr<ISpVoice> voice = MakeVoice();
  // The lowest allowed values are set first. They must be accepted, and they differ from the
  // defaults, so a refused call that reset the voice would show.
  ASSERT_EQ(voice->SetRate(-10), S_OK);
  ASSERT_EQ(voice->SetVolume(0), S_OK);
  EXPECT_LT(voice->SetRate(11), 0);
  EXPECT_LT(voice->SetRate(-11), 0);
  EXPECT_LT(voice->SetVolume(101), 0);
  LONG rate = 0;
  // Starts at a value the voice does not have, so reading 0 below proves that GetVolume wrote it.
  USHORT volume = 7;
  voice->GetRate(&rate);
  voice->GetVolume(&volume);
  EXPECT_EQ(rate, -10);
  EXPECT_EQ(volume, 0);
  EXPECT_LT(voice->Speak(nullptr, 0, nullptr), 0);
  EXPECT_LT(voice->Speak(Utf16((folder_ / "missing.txt").string()).c_str(), SPF_IS_FILENAME, nullptr), 0);
}

TEST_P(VoiceTest, PauseStopsTheSoundAtOnceAndResumeKeepsEverySample) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WCHAR* text = u"今天天气很好，我们去公园散步吧。";
  const WaveFile reference = SpeakToFile(*voice.Get(), text);
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  // 10000 samples are about 0.45 s at 22050 a second, so the pause falls in the middle of the
  // sentence.
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 10000; }, 10s));
  ASSERT_EQ(voice->Pause(), S_OK);
  const auto paused = std::chrono::steady_clock::now();
  // Leaves time for late writes to show up. Without this wait, sound that went on after the pause
  // would be missed.
  std::this_thread::sleep_for(400ms);
  const auto writes = audio_->Writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_LT(writes.back().at - paused, 100ms);
  // A paused request still counts as unfinished.
  EXPECT_EQ(voice->WaitUntilDone(0), S_FALSE);
  ASSERT_EQ(voice->Resume(), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  if (Silent()) {
    // Equal counts mean that the pause neither lost samples nor played some of them twice.
    EXPECT_EQ(audio_->SampleCount(), reference.samples.size());
  } else {
    // espeak-ng carries a little state from one request to the next, so lengths vary by a few samples.
    EXPECT_NEAR(static_cast<double>(audio_->SampleCount()), static_cast<double>(reference.samples.size()),
                reference.samples.size() * 0.01);
  }
}

TEST_P(VoiceTest, RequestsSpokenWhilePausedWait) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ASSERT_EQ(voice->SetInterest(StartAndEnd, StartAndEnd), S_OK);
  ASSERT_EQ(voice->Pause(), S_OK);
  ASSERT_EQ(voice->Speak(u"你好", SPF_ASYNC, nullptr), S_OK);
  // The wait runs into its limit because a paused voice does not begin queued requests.
  EXPECT_EQ(voice->WaitUntilDone(300), S_FALSE);
  EXPECT_EQ(audio_->SampleCount(), 0u);
  SPEVENT event{};
  EXPECT_EQ(voice->GetEvents(1, &event, nullptr), S_FALSE);   // not even started
  ASSERT_EQ(voice->Resume(), S_OK);
  EXPECT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  EXPECT_GT(audio_->SampleCount(), 0u);
}

TEST_P(VoiceTest, RateChangeReachesSpeechAlreadyPlaying) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WCHAR* text = u"今天天气很好，我们去公园散步吧。今天天气很好，我们去公园散步吧。";
  const WaveFile normal = SpeakToFile(*voice.Get(), text);
  ASSERT_EQ(voice->Speak(text, SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 0; }, 10s));
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(voice->SetRate(10), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  // Well under the whole length, since all but the first fraction of a second ran three times faster.
  const double share = static_cast<double>(audio_->SampleCount()) / normal.samples.size();
  // With the silent engine the text lasts 3.2 s. If 0.3 s play at normal speed, the other 2.9 s
  // take about 0.97 s, together 1.27 s or a share of 0.4. An unchanged rate would give 1, and a
  // whole text at triple speed about a third, the lower bound here.
  EXPECT_LT(share, 0.6);
  EXPECT_GT(share, 0.33);
}

TEST_P(VoiceTest, DestroyingAVoiceWhileItSpeaksStopsItAndNoCallbackFollows) {
  ComPtr<ISpVoice> voice = MakeVoice();
  Notified notified;
  notified.voice = voice.Get();
  ASSERT_EQ(voice->SetInterest(StartAndEnd, StartAndEnd), S_OK);
  ASSERT_EQ(voice->SetNotifyCallbackFunction(OnNotify, reinterpret_cast<WPARAM>(&notified), 0), S_OK);
  // Three sentences, 4.8 s with the silent engine, so the voice is certain to be busy and to have
  // requests waiting when it is destroyed.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(voice->Speak(u"今天天气很好，我们去公园散步吧。", SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 0; }, 10s));
  const auto before = std::chrono::steady_clock::now();
  voice.Reset();
  // Destruction must cut the speech short rather than let the queue finish.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
  const std::size_t heard = audio_->SampleCount();
  const std::size_t calls = notified.threads.size();
  // Pumps messages so that a notification already posted would be delivered now. OnNotify would
  // then use a pointer to a voice that no longer exists.
  messages::WaitAndPump(200ms);
  EXPECT_EQ(notified.threads.size(), calls);
  EXPECT_EQ(audio_->SampleCount(), heard);
}

TEST_P(VoiceTest, OwnOutputReceivesThePcm) {
  ComPtr<ISpVoice> voice = MakeVoice();
  // The test owns the reference that comes with new and gives it back by Release below, after the
  // samples are copied.
  auto* stream = new CollectingStream({WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0});
  ASSERT_EQ(voice->SetOutput(stream, TRUE), S_OK);
  ASSERT_EQ(voice->Speak(u"你好", 0, nullptr), S_OK);
  ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
  const std::vector<short> samples = stream->Samples();
  stream->Release();
  // Two characters at 0.1 s each give 4410 samples.
  if (Silent()) EXPECT_NEAR(static_cast<double>(samples.size()), 0.2 * 22050, 100);
  else EXPECT_GT(Peak(samples), 3000);
}

// Saving to a file while a reading plays or waits paused on the loudspeakers: the save neither waits
// for the reading nor disturbs it.
class SaveBesideReadingTest : public VoiceTest {
 protected:
  // Starts a reading on the loudspeakers, saves a short text to a stream of its own while the
  // reading is active, then lets the reading finish and checks the sound and events of both.
  void SaveWhileReading(bool paused) {
    ComPtr<ISpVoice> voice = MakeVoice();
    const std::u16string sentence = u"今天天气很好，我们去公园散步吧。";
    // Several seconds of reading on either engine.
    const std::u16string reading = Silent() ? sentence + sentence : sentence;
    // Measured before the events are switched on, so its own start and end do not count among the
    // four expected later.
    const WaveFile reference = SpeakToFile(*voice.Get(), reading.c_str());
    Notified notified;
    notified.voice = voice.Get();
    ASSERT_EQ(voice->SetInterest(StartAndEnd, StartAndEnd), S_OK);
    ASSERT_EQ(voice->SetNotifyCallbackFunction(OnNotify, reinterpret_cast<WPARAM>(&notified), 0), S_OK);

    ULONG readingNumber = 0;
    ASSERT_EQ(voice->Speak(reading.c_str(), SPF_ASYNC, &readingNumber), S_OK);
    // Waits until sound has come out, so that the change of output below meets a reading that is
    // really under way.
    ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 0; }, 10s));
    if (paused) {
      ASSERT_EQ(voice->Pause(), S_OK);
    }

    auto* stream = new CollectingStream({WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0});
    // Applies to later requests: the reading already begun has to stay on the loudspeakers.
    ASSERT_EQ(voice->SetOutput(stream, TRUE), S_OK);
    const std::size_t callsBefore = notified.threads.size();
    const auto before = std::chrono::steady_clock::now();
    ULONG savingNumber = 0;
    // Synchronous, yet it must return while the reading has seconds left or stands paused. Had it
    // been queued behind a paused reading, it would never return, as Resume comes later on this
    // same thread.
    ASSERT_EQ(voice->Speak(u"你好", 0, &savingNumber), S_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_EQ(notified.threads.size(), callsBefore);   // events come through the message queue only
    ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
    const std::vector<short> saved = stream->Samples();
    stream->Release();
    if (Silent()) {
      EXPECT_NEAR(static_cast<double>(saved.size()), 0.2 * 22050, 100);
    } else {
      EXPECT_GT(Peak(saved), 3000);
    }
    // Checked after the save, so it also shows that saving did not end or replace the reading.
    EXPECT_EQ(voice->WaitUntilDone(0), S_FALSE);   // the reading goes on

    if (paused) {
      std::this_thread::sleep_for(200ms);
      ASSERT_EQ(voice->Resume(), S_OK);
    }
    // Two events from the reading and two from the save. They arrive only while this thread pumps
    // messages.
    ASSERT_TRUE(PumpUntil([&] { return notified.events.size() >= 4; }, 30s));
    ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
    if (Silent()) {
      // An exact match shows that the reading lost nothing and that no sample of the saved text
      // reached the loudspeakers.
      EXPECT_EQ(audio_->SampleCount(), reference.samples.size());
    } else {
      EXPECT_NEAR(static_cast<double>(audio_->SampleCount()), static_cast<double>(reference.samples.size()),
                  reference.samples.size() * 0.01);
    }
    for (const auto& thread : notified.threads) EXPECT_EQ(thread, std::this_thread::get_id());

    // Each request raised its start and then its end, under its own number.
    EXPECT_NE(savingNumber, readingNumber);
    ASSERT_EQ(notified.events.size(), 4u);
    std::map<ULONG, std::vector<int>> byStream;
    // The save can start and end inside the reading, giving 1, 1, 2, 2 overall. The order is
    // therefore checked for each stream number by itself.
    for (std::size_t i = 0; i < notified.events.size(); ++i) byStream[notified.streams[i]].push_back(notified.events[i]);
    EXPECT_EQ(byStream[readingNumber], (std::vector<int>{1, 2}));
    EXPECT_EQ(byStream[savingNumber], (std::vector<int>{1, 2}));
  }
};
// The fixture needs an instantiation of its own, since parameters belong to the suite that is
// named. The tests of the base fixture are not run again by this.
INSTANTIATE_TEST_SUITE_P(Engines, SaveBesideReadingTest, ::testing::Values(Engine::Espeak, Engine::Silent),
                         [](const auto& info) { return info.param == Engine::Espeak ? "Espeak" : "Silent"; });

TEST_P(SaveBesideReadingTest, WhilePlaying) { SaveWhileReading(false); }
TEST_P(SaveBesideReadingTest, WhilePaused) { SaveWhileReading(true); }

// Volume needs sound: espeak-ng only.
class EspeakVoiceTest : public VoiceTest {};
INSTANTIATE_TEST_SUITE_P(Engines, EspeakVoiceTest, ::testing::Values(Engine::Espeak),
                         [](const auto&) { return "Espeak"; });

// Root mean square over the samples from the first index up to, but not including, the second,
// which is cut to the length. For 3 and -4 it is the root of 25 / 2, about 3.54. An empty range
// gives 0, the same as silence, so a test for silence must first make sure that there are samples.
double Rms(const std::vector<short>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double sum = 0;
  to = std::min(to, samples.size());
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST_P(EspeakVoiceTest, VolumeFiftyHasHalfTheAmplitude) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WaveFile full = SpeakToFile(*voice.Get(), u"你好世界");
  ASSERT_EQ(voice->SetVolume(50), S_OK);
  const WaveFile half = SpeakToFile(*voice.Get(), u"你好世界");
  // Comparing loudness makes sense only if both files hold the same speech, so the lengths are
  // compared first.
  ASSERT_NEAR(static_cast<double>(half.samples.size()), static_cast<double>(full.samples.size()), full.samples.size() * 0.01);
  // Volume acts on the amplitude in a straight line: 50 halves every sample and with it the root
  // mean square.
  EXPECT_NEAR(Rms(half.samples) / Rms(full.samples), 0.5, 0.02);
}

TEST_P(EspeakVoiceTest, VolumeChangeReachesSpeechAlreadyPlaying) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ASSERT_EQ(voice->Speak(u"今天天气很好，我们去公园散步吧。今天天气很好。", SPF_ASYNC, nullptr), S_OK);
  // Half a second at 22050 samples a second, enough audible speech before the change to measure.
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 11025; }, 10s));
  ASSERT_EQ(voice->SetVolume(0), S_OK);
  const std::size_t atChange = audio_->SampleCount();
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  const std::vector<short> samples = audio_->Samples();
  // Demands another second of samples after the change. Without it the range measured next could
  // be empty, and Rms would return 0 without any silence.
  ASSERT_GT(samples.size(), atChange + 22050);
  // Within a fraction of a second (a few milliseconds of buffer here) the sound is gone.
  EXPECT_EQ(Rms(samples, atChange + 2205), 0.0);
  // The part before the change was audible, so the silence after it comes from the new volume.
  EXPECT_GT(Rms(samples, 0, atChange), 500.0);
}

// Counts changes of sign, a simple measure that rises with the pitch. Zero counts as positive: 5,
// -3, 0, 2 has two crossings. Fewer than two samples give 0.
std::size_t ZeroCrossings(const std::vector<short>& samples) {
  std::size_t crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

// espeak-ng has one state per process: voices take turns, each with its own voice and pitch.
TEST_P(EspeakVoiceTest, TwoVoicesTakeTurnsWithTheEngine) {
  ComPtr<ISpVoice> reading = MakeVoice();
  ComPtr<ISpVoice> saving = MakeVoice();
  ASSERT_EQ(reading->Speak(u"<pitch absmiddle='10'>今天天气很好。</pitch>", SPF_ASYNC | SPF_IS_XML, nullptr), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 0; }, 10s));
  // Saved while the reading with raised pitch is under way, so the engine has to change between
  // the settings of the two voices.
  const WaveFile saved = SpeakToFile(*saving.Get(), u"你好世界");
  const WaveFile alone = SpeakToFile(*saving.Get(), u"你好世界");
  ASSERT_EQ(reading->WaitUntilDone(INFINITE_WAIT), S_OK);
  // More than a second was read, so the reading went on although the other voice used the engine.
  EXPECT_GT(audio_->SampleCount(), 22050u);
  // The file got its own pitch, not the reading's: as many zero crossings as when spoken alone.
  ASSERT_GT(ZeroCrossings(alone.samples), 0u);
  EXPECT_NEAR(static_cast<double>(ZeroCrossings(saved.samples)) / ZeroCrossings(alone.samples), 1.0, 0.03);
}

TEST_P(EspeakVoiceTest, MarkupChangesVolumeAndAddsSilence) {
  ComPtr<ISpVoice> voice = MakeVoice();
  const WaveFile plain = SpeakToFile(*voice.Get(), u"你好");
  const WaveFile quiet = SpeakToFile(*voice.Get(), u"<volume level=\"50\">你好</volume>", SPF_IS_XML);
  // Without the markup flag only text that begins with "<" is markup; here the tag is read out.
  const WaveFile literal = SpeakToFile(*voice.Get(), u"你好<silence msec=\"1000\"/>");
  const WaveFile silence = SpeakToFile(*voice.Get(), u"<silence msec=\"1000\"/>你好");
  ASSERT_NEAR(static_cast<double>(quiet.samples.size()), static_cast<double>(plain.samples.size()), plain.samples.size() * 0.01);
  // A volume tag has the same effect as SetVolume with the same number.
  EXPECT_NEAR(Rms(quiet.samples) / Rms(plain.samples), 0.5, 0.02);
  // A second of silence, then the speech (espeak-ng starts with a few milliseconds of its own).
  const auto firstSound = std::find_if(silence.samples.begin(), silence.samples.end(), [](short v) { return v != 0; });
  const auto leadingSilence = static_cast<double>(firstSound - silence.samples.begin());
  // One second is 22050 samples; up to a tenth of a second more may come from the engine.
  EXPECT_GE(leadingSilence, 22050.0);
  EXPECT_LT(leadingSilence, 22050.0 + 2205.0);
  // The speech after the silence is as long as without the tag, so the silence is added and
  // replaces nothing.
  EXPECT_NEAR(static_cast<double>(silence.samples.size()) - leadingSilence, static_cast<double>(plain.samples.size()),
              plain.samples.size() * 0.05);
  // Measures what follows the length of the plain text. Had the tag been obeyed, this part would
  // be silent; if it were missing, Rms would give 0. Either way the check would fail.
  EXPECT_GT(Rms(literal.samples, plain.samples.size()), 100.0);
}

}  // namespace

namespace {

// What reaches the engine: only the silent engine tells.
class SilentVoiceTest : public VoiceTest {
 protected:
  // Walks through the installed voices and returns the first whose id ends as given, or an empty
  // pointer if there is none, so callers have to check. The ending is enough because the ids begin
  // with a longer registry path.
  ComPtr<ISpObjectToken> TokenEndingWith(const std::u16string& suffix) {
    ComPtr<ISpObjectTokenCategory> category;
    EXPECT_GE(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, 7, IID_ISpObjectTokenCategory, category.PutVoid()), 0);
    EXPECT_EQ(category->SetId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices", FALSE), S_OK);
    ComPtr<IEnumSpObjectTokens> tokens;
    EXPECT_EQ(category->EnumTokens(nullptr, nullptr, tokens.Put()), S_OK);
    ComPtr<ISpObjectToken> token;
    while (tokens->Next(1, token.Put(), nullptr) == S_OK) {
      WCHAR* id = nullptr;
      token->GetId(&id);
      // The id is copied into a string and compared before it is freed, and it is freed before the
      // return, so a match does not leak it.
      const bool match = std::u16string(id).ends_with(suffix);
      CoTaskMemFree(id);
      if (match) return token;
    }
    return {};
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, SilentVoiceTest, ::testing::Values(Engine::Silent), [](const auto&) { return "Silent"; });

TEST_P(SilentVoiceTest, SetVoiceChangesTheVoiceOfLaterRequestsOnly) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ComPtr<ISpObjectToken> cantonese = TokenEndingWith(u"\\espeak-ng-sit-yue");
  ASSERT_TRUE(cantonese);
  // Keeps the first request from being rendered before the voice is changed. It must still use the
  // old voice, which shows that a request takes its voice when Speak is called.
  ASSERT_EQ(voice->Pause(), S_OK);
  ASSERT_EQ(voice->Speak(u"一", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice->SetVoice(cantonese.Get()), S_OK);
  ASSERT_EQ(voice->Speak(u"二", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice->Resume(), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  const auto asked = silent_->Engine().Requests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].voiceId, "sit/cmn-Latn-pinyin");
  EXPECT_EQ(asked[1].voiceId, "sit/yue");

  // The voice reports the token set last, although the first request used another one.
  ComPtr<ISpObjectToken> current;
  ASSERT_EQ(voice->GetVoice(current.Put()), S_OK);
  WCHAR* id = nullptr;
  ASSERT_EQ(current->GetId(&id), S_OK);
  EXPECT_TRUE(std::u16string(id).ends_with(u"\\espeak-ng-sit-yue"));
  CoTaskMemFree(id);
}

TEST_P(SilentVoiceTest, ReadingRendersAtMostOnePieceAheadOfWhatPlays) {
  ComPtr<ISpVoice> voice = MakeVoice();
  std::u16string text;
  // 40 sentences of 50 characters make 2000 characters, or 200 s of speech, far more than one
  // piece.
  for (int i = 0; i < 40; ++i) text += std::u16string(49, u'字') + u"。";
  ASSERT_EQ(voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return audio_->SampleCount() > 0; }, 10s));
  ASSERT_EQ(voice->Pause(), S_OK);
  std::this_thread::sleep_for(300ms);
  // The piece playing and the next; the silent engine renders at once, so any more would show here.
  EXPECT_EQ(silent_->Engine().Requests().size(), 2u);
  const auto before = std::chrono::steady_clock::now();
  // Destroying a paused voice must return quickly too, with most of the text still unspoken.
  voice.Reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
}

TEST_P(SilentVoiceTest, MarkupReachesTheEngineAsPitchAndSpelling) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ASSERT_EQ(voice->Speak(u"<pitch absmiddle='4'>高</pitch><spell>ab</spell>", SPF_IS_XML, nullptr), S_OK);
  const auto asked = silent_->Engine().Requests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, "高");
  // The pitch of 4 reaches the engine as 70, 20 above the 50 that the unmarked second request
  // gets, so a step is worth 5 here.
  EXPECT_EQ(asked[0].pitch, 70);
  // A spelled text goes to the engine with a space after each character, so that the letters are
  // read singly.
  EXPECT_EQ(asked[1].text, "a b ");
  EXPECT_EQ(asked[1].pitch, 50);
}

TEST_P(SilentVoiceTest, SpokenFilesMustBeRegularAndAreReadOnTheVoicesThread) {
  // A pipe without a writer once held even an asynchronous Speak for ever.
  const auto fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ComPtr<ISpVoice> voice = MakeVoice();
  for (const std::filesystem::path& path : {fifo, folder_, std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    const auto before = std::chrono::steady_clock::now();
    // Both kinds of call must refuse at once. For the asynchronous one this is the caller's only
    // direct answer, so the check cannot wait until the file is read.
    EXPECT_EQ(voice->Speak(Utf16(path.string()).c_str(), SPF_ASYNC | SPF_IS_FILENAME, nullptr), STG_E_ACCESSDENIED);
    EXPECT_EQ(voice->Speak(Utf16(path.string()).c_str(), SPF_IS_FILENAME, nullptr), STG_E_ACCESSDENIED);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  }
  // An asynchronous Speak holds the file open, so it is spoken though its name is gone before it is read.
  const auto text = folder_ / "text.txt";
  std::ofstream(text) << "abc";
  // The pause and the request before it make sure that the file is still unread when its name is
  // removed.
  ASSERT_EQ(voice->Pause(), S_OK);
  ASSERT_EQ(voice->Speak(u"first", SPF_ASYNC, nullptr), S_OK);
  ASSERT_EQ(voice->Speak(Utf16(text.string()).c_str(), SPF_ASYNC | SPF_IS_FILENAME, nullptr), S_OK);
  std::filesystem::remove(text);
  ASSERT_EQ(voice->Resume(), S_OK);
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  const auto asked = silent_->Engine().Requests();
  ASSERT_EQ(asked.size(), 2u);
  // The second request holds the file's contents, not its name.
  EXPECT_EQ(asked[1].text, "abc");
}

TEST_P(SilentVoiceTest, SpeakingIntoAStreamWithoutAFormatFails) {
  ComPtr<ISpVoice> voice = MakeVoice();
  ComPtr<ISpStream> unbound;
  ASSERT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, unbound.PutVoid()), 0);
  // Setting a stream without a file is accepted; the missing format comes to light when something
  // is spoken.
  ASSERT_EQ(voice->SetOutput(unbound.Get(), TRUE), S_OK);
  EXPECT_EQ(voice->Speak(u"nowhere", 0, nullptr), SPERR_UNINITIALIZED);
  ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
  // The failed request leaves the voice usable once it has an output again.
  EXPECT_EQ(voice->Speak(u"heard", 0, nullptr), S_OK);
}

TEST_P(SilentVoiceTest, WhatAnOutsideObjectThrowsBecomesAFailureAndTheVoiceGoesOn) {
  ComPtr<ISpVoice> voice = MakeVoice();
  // Adopt takes over the reference that comes with new, so the object is freed when the pointer
  // goes.
  const ComPtr<ISpObjectToken> token = ComPtr<ISpObjectToken>::Adopt(new ThrowingObject());
  // The result matches the bad_alloc thrown by GetStringValue, so the exception was turned into a
  // result code and did not leave the call.
  EXPECT_EQ(voice->SetVoice(token.Get()), E_OUTOFMEMORY);

  // Reports the voice's own format, so the request passes the format query and fails in Write.
  const ComPtr<ISpStreamFormat> stream = ComPtr<ISpStreamFormat>::Adopt(new ThrowingObject(OutputFormat(*voice.Get())));
  ASSERT_EQ(voice->SetOutput(stream.Get(), TRUE), S_OK);
  EXPECT_EQ(voice->Speak(u"sync", 0, nullptr), E_FAIL);
  // On the voice's thread the request ends and the next one is spoken.
  ASSERT_EQ(voice->Speak(u"async", SPF_ASYNC, nullptr), S_OK);
  // The wait ends normally: a failed asynchronous request counts as done and must not block the
  // queue.
  ASSERT_EQ(voice->WaitUntilDone(INFINITE_WAIT), S_OK);
  ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
  ASSERT_EQ(voice->Speak(u"heard", 0, nullptr), S_OK);
  // Sound on the loudspeakers proves that the voice's thread survived both exceptions.
  EXPECT_GT(audio_->SampleCount(), 0u);
}

}  // namespace
