// The speech library over the real speech platform and espeak-ng: events at a receiver unit delivered
// through the test thread's messages, and wave files read back with libsndfile. The default output
// records instead of playing, so nothing depends on a sound device.
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sapi/testing/file_size_limit.h"
#include "platform/sapi/testing/recording_audio.h"
#include "platform/win/system_info.h"
#include "speech/tests/support/test_runtime.h"
#include "speech/voice_record.h"

namespace {
using namespace speech_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using Events = std::vector<WPARAM>;

struct WaveFile {
  bool opened = false;
  int format = 0;
  int sampleRate = 0;
  int channels = 0;
  sf_count_t frames = 0;
};

// A file that cannot be opened gives a default WaveFile with opened false. Otherwise the values
// come from the header alone; no samples are read.
WaveFile ReadWave(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return {};
  sf_close(file);
  return {true, info.format, info.samplerate, info.channels, info.frames};
}

// Compares bytes 0 to 3 and 8 to 11 and skips the size field between them. A file that is too
// short leaves zeros in the buffer and gives false.
bool StartsWithRiffWave(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char header[12] = {};
  file.read(header, sizeof header);
  return std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WAVE";
}

class RealSpeech : public ::testing::Test {
 protected:
  // The platform, the runtime entry and the recording output have to be in place before
  // CreateVoice runs, because the voice is built on them.
  void SetUp() override {
    ASSERT_GE(sapi::RegisterSpeechPlatform(), 0);
    HandOverTestRuntime();
    sapi::testing::RecordDefaultAudio(audio, false);
    folder = fs::temp_directory_path() / ("speech_espeak_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Call(CreateVoice, object);
    ASSERT_TRUE(object.HasVoice());
  }
  // Also runs after tests that have destroyed the voice themselves, so DestroyVoice has to accept
  // an object without one. The voice goes before the recording stops and the folder is removed.
  void TearDown() override {
    Call(DestroyVoice, object);
    sapi::testing::StopRecordingDefaultAudio();
    fs::remove_all(folder);
  }

  // Follows the record address at the start of the object's words without a null check, so it may
  // be called only while the object has a voice.
  ISpVoice& Voice() const {
    const auto* record = *reinterpret_cast<VoiceRecord* const*>(object.words);
    return *record->voice->Get();
  }
  std::uint32_t Speak(std::int32_t mode, const char* text, ArgumentRecord wait = Omitted,
                      ArgumentRecord receiver = Omitted) {
    return Call(SpeakText, object, {Int(mode), Text(text), wait, receiver}).valueLow;
  }
  std::uint32_t ToFile(std::int32_t mode, const char* text, const fs::path& name) {
    return Call(SpeakToFile, object, {Int(mode), Text(text), Text(name.c_str())}).valueLow;
  }
  // Passes as soon as at least count events are there, so tests compare the whole list afterwards
  // to catch extra or misplaced ones.
  bool PumpUntilEvents(const TestUnit& unit, std::size_t count) {
    return PumpUntil([&] { return unit.events().size() >= count; }, 20s);
  }
  // The format that the voice's output reports, which a wave file must take.
  std::pair<int, int> OutputRateAndChannels() {
    ComPtr<ISpStreamFormat> output;
    Voice().GetOutputStream(output.Put());
    GUID formatId{};
    WAVEFORMATEX* format = nullptr;
    output->GetFormat(&formatId, &format);
    const std::pair<int, int> rateAndChannels{static_cast<int>(format->nSamplesPerSec), format->nChannels};
    // GetFormat hands over a block that the caller must free; the two values were copied out
    // before.
    CoTaskMemFree(format);
    return rateAndChannels;
  }

  Watchdog watchdog{60s};
  std::shared_ptr<sapi::testing::RecordedAudio> audio = std::make_shared<sapi::testing::RecordedAudio>();
  fs::path folder;
  SpeechObject object;
  TestUnit label{0x52010001, 0x16010005};
};

TEST_F(RealSpeech, TheNewVoiceIsTheFirstThatNamesChinese) {
  ComPtr<ISpObjectToken> token;
  ASSERT_GE(Voice().GetVoice(token.Put()), 0);
  WCHAR* description = nullptr;
  ASSERT_GE(token->GetStringValue(nullptr, &description), 0);
  EXPECT_NE(std::u16string(description).find(u"Chinese"), std::u16string::npos);
  CoTaskMemFree(description);
  EXPECT_EQ(Call(SelectVoice, object, {Text(nullptr)}).valueLow, 1u);
}

// The registered voices describe themselves by interface language; a name matches only the description
// read in the language in force.
TEST_F(RealSpeech, ExactNamesMatchTheDescriptionOfTheInterfaceLanguage) {
  const char* english = "Chinese (Mandarin)";
  const char* chinese = "\xD6\xD0\xCE\xC4 (\xC6\xD5\xCD\xA8\xBB\xB0)";   // 中文 (普通话)
  const struct {
    LANGID language;
    const char* matching;
    const char* other;
  } cases[] = {{0x409, english, chinese}, {0x804, chinese, english}};
  // Each language must accept its own description and refuse the other. The null name succeeds in
  // both, because that search accepts "chinese" in lower-cased text as well as 中文.
  for (const auto& [language, matching, other] : cases) {
    system_info::SetUserDefaultUILanguage(language);
    EXPECT_EQ(Call(SelectVoice, object, {Text(matching)}).valueLow, 1u) << language;
    EXPECT_EQ(Call(SelectVoice, object, {Text(other)}).valueLow, 0u) << language;
    EXPECT_EQ(Call(SelectVoice, object, {Text(nullptr)}).valueLow, 1u) << language;
  }
  // The language set in the loop would otherwise carry over into later tests.
  system_info::Reset();
}

TEST_F(RealSpeech, TwoRequestsReachTheReceiverAsStartEndStartEnd) {
  EXPECT_EQ(Speak(0, "\xC4\xE3\xBA\xC3", Omitted, label.Record()), 1u);   // 你好
  // Names no receiver: the record keeps the one from the first request, so these events reach the
  // same label.
  EXPECT_EQ(Speak(2, "<speak>one <emph>two</emph></speak>"), 1u);
  ASSERT_TRUE(PumpUntilEvents(label, 4));
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));
  EXPECT_GT(audio->SampleCount(), 0u);
}

TEST_F(RealSpeech, NoneWithAnEndlessWaitReturnsOnceTheQueueIsSpoken) {
  Speak(0, "one two three", Omitted, label.Record());
  // Mode 3 adds no speech, so the wait of -1 lasts only until the earlier request is finished. The
  // sample count taken next must therefore be final, which the last check confirms.
  EXPECT_EQ(Speak(3, nullptr, Int(-1)), 1u);
  const std::size_t heard = audio->SampleCount();
  EXPECT_GT(heard, 0u);
  ASSERT_TRUE(PumpUntilEvents(label, 2));
  EXPECT_EQ(label.events(), (Events{1, 2}));
  EXPECT_EQ(audio->SampleCount(), heard);
}

TEST_F(RealSpeech, EventsSpokenWithoutAReceiverAreDeliveredOnceOneIsNamed) {
  Speak(0, "first", Int(-1));
  // Lets the voice's notifications run while no receiver is known. The events must stay queued, so
  // the second request later brings 1, 2 from the first text ahead of its own 1, 2.
  messages::PumpPending();
  Speak(0, "second", Omitted, label.Record());
  ASSERT_TRUE(PumpUntilEvents(label, 4));
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));
}

TEST_F(RealSpeech, AHandlerThatDestroysTheVoiceStopsTheDelivery) {
  // The handler runs inside the delivery loop's SendMessageA, so the voice disappears between two
  // events. The loop has to notice this before it touches the record again.
  label.onEvent = [&](WPARAM) { Call(DestroyVoice, object); };
  Speak(0, "one", Omitted, label.Record());
  Speak(0, "two");
  ASSERT_TRUE(PumpUntilEvents(label, 1));
  // The condition is never true, so messages are pumped for the full 300 ms and any stray event
  // has time to arrive.
  PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(label.events(), Events{1});
  EXPECT_FALSE(object.HasVoice());
}

TEST_F(RealSpeech, DestroyingTheVoiceInTheMiddleOfALongTextIsPrompt) {
  std::string text;
  // Three characters 2000 times make 6000, enough that the voice is still speaking when it is
  // destroyed.
  for (int i = 0; i < 2000; ++i) text += "\xC4\xE3\xBA\xC3\xA3\xAC";   // 你好，
  Speak(0, text.c_str());
  // Waits for more than 110250 samples, so the destroy falls into running speech and not into its
  // preparation.
  ASSERT_TRUE(PumpUntil([&] { return audio->SampleCount() > 22050u * 5; }, 20s));
  const auto before = std::chrono::steady_clock::now();
  Call(DestroyVoice, object);
  const auto took = std::chrono::steady_clock::now() - before;
  std::printf("destroy took %.2f ms\n", std::chrono::duration<double, std::milli>(took).count());
  EXPECT_LT(took, 500ms);
  EXPECT_FALSE(object.HasVoice());
}

TEST_F(RealSpeech, WaveFilesTakeTheOutputsFormatWhateverTheExtension) {
  const auto [rate, channels] = OutputRateAndChannels();
  for (const char* name : {"speech.wav", "speech.mp3"}) {
    const fs::path path = folder / name;
    ASSERT_EQ(ToFile(0, "\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7", path), 1u) << name;   // 你好，世界
    EXPECT_TRUE(StartsWithRiffWave(path)) << name;
    const WaveFile wave = ReadWave(path);
    ASSERT_TRUE(wave.opened) << name;
    EXPECT_EQ(wave.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << name;
    EXPECT_EQ(wave.sampleRate, rate) << name;
    EXPECT_EQ(wave.channels, channels) << name;
    // Asks for more than a quarter of a second of sound; at a rate of 22050 that means over 5512
    // frames.
    EXPECT_GT(wave.frames, rate / 4) << name;
  }
  // Speech for a file must not reach the recorded default output.
  EXPECT_EQ(audio->SampleCount(), 0u);
}

TEST_F(RealSpeech, NoneGivesAWaveFileWithoutSamplesAndAnExistingFileIsReplaced) {
  const fs::path path = folder / "replaced.wav";
  // Leaves 100000 bytes of old content, so the size check below 1000 fails if the file is not cut
  // down when it is opened.
  std::ofstream(path) << std::string(100000, 'x');
  EXPECT_EQ(ToFile(3, "unused", path), 1u);
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.frames, 0);
  EXPECT_LT(fs::file_size(path), 1000u);
}

TEST_F(RealSpeech, AFullDiskStillGivesOneAndAWaveFileThatHoldsWhatFitted) {
  const fs::path path = folder / "full.wav";
  {
    // Allows 44 bytes of header and 20000 bytes of samples. At two bytes a sample and one channel
    // that gives the 10000 frames expected below. The block ends the limit before the file is read
    // back.
    const sapi::testing::FileSizeLimit full(44 + 20000);
    EXPECT_EQ(ToFile(0, "\xC4\xE3\xBA\xC3\xA3\xAC\xCA\xC0\xBD\xE7", path), 1u);   // 你好，世界
  }
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.frames, 10000);
  EXPECT_EQ(fs::file_size(path), 44u + 20000u);
}

TEST_F(RealSpeech, BrokenMarkupAMissingTextFileAndAnEmptyTextStillGiveAWaveFile) {
  const struct {
    std::int32_t mode;
    std::string text;
  } cases[] = {{2, "<speak><emph>unclosed"}, {1, (folder / "missing.txt").string()}, {0, ""}};
  for (const auto& [mode, text] : cases) {
    const fs::path path = folder / ("mode" + std::to_string(mode) + ".wav");
    // The answer is 1 because SpeakToFile asks only whether the text could be handed over, not
    // what the voice returned. By then the file has already been created and bound.
    EXPECT_EQ(ToFile(mode, text.c_str(), path), 1u) << mode;
    EXPECT_TRUE(ReadWave(path).opened) << mode;
  }
}

TEST_F(RealSpeech, AMissingFolderFailsAndTheVoiceStillSpeaksAloud) {
  const fs::path path = folder / "no such folder" / "a.wav";
  // The bind fails in a folder that does not exist, and SpeakToFile returns before it switches the
  // voice's output. The speech that follows shows that the voice was left on its old output.
  EXPECT_EQ(ToFile(0, "lost", path), 0u);
  EXPECT_FALSE(fs::exists(path));
  Speak(0, "heard", Omitted, label.Record());
  ASSERT_TRUE(PumpUntilEvents(label, 2));
  EXPECT_GT(audio->SampleCount(), 0u);
}

TEST_F(RealSpeech, AfterAFileTheVoiceSpeaksToItsPreviousOutputAgain) {
  const fs::path path = folder / "once.wav";
  ASSERT_EQ(ToFile(0, "into the file", path), 1u);
  // Taken once the file is complete; if the output had not been switched back, the next text would
  // go into the file and change this size.
  const auto size = fs::file_size(path);
  Speak(0, "aloud", Omitted, label.Record());
  // The file's own start and end were queued meanwhile and come first.
  ASSERT_TRUE(PumpUntilEvents(label, 4));
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));
  EXPECT_GT(audio->SampleCount(), 0u);
  EXPECT_EQ(fs::file_size(path), size);
}
}  // namespace
