// What speaking into a file asks of the platform, with fake classes: the stream bound in the output's
// format, the output switched and given back, and the failures that must leave the output alone.
#include <string>

#include <gtest/gtest.h>

#include "speech/tests/support/fake_speech_platform.h"
#include "speech/tests/support/test_runtime.h"

namespace {
using namespace speech_test;

// Each test calls SpeakToFile on a voice made in SetUp and then reads what the fake platform
// logged: bindings, speak requests, stream releases and output changes. In outputIsFile, true
// stands for the output switched to the file and false for its return, so {true, false} is one
// complete round and an empty list means the output was never touched. Logs keep growing during a
// test, which is why loops clear them before a pass. The field by field comparison serves the
// check of the stream's format.
bool operator==(const WAVEFORMATEX& a, const WAVEFORMATEX& b) {
  return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
         a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
         a.wBitsPerSample == b.wBitsPerSample && a.cbSize == b.cbSize;
}

class FileCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    HandOverTestRuntime();
    Call(CreateVoice, object);
  }
  void TearDown() override { Call(DestroyVoice, object); }
  FakeVoiceLog& voice() { return platform.LastVoice(); }
  // Gives the low word of the result, 1 for success and 0 for failure. A null text or name is
  // passed on as a null text argument.
  std::uint32_t ToFile(std::int32_t mode, const char* text, const char* name) {
    return Call(SpeakToFile, object, {Int(mode), Text(text), Text(name)}).valueLow;
  }

  FakeSpeechPlatform platform;
  SpeechObject object;
};

TEST_F(FileCalls, SpeaksSynchronouslyIntoAStreamInTheOutputsFormatAndGivesTheOutputBack) {
  const struct {
    std::int32_t mode;
    DWORD flags;
  } cases[] = {{0, SPF_DEFAULT}, {1, SPF_IS_FILENAME}, {2, SPF_IS_XML}};
  for (const auto& [mode, flags] : cases) {
    // Without clearing, the second mode would be compared with four entries instead of two.
    voice().outputIsFile.clear();
    EXPECT_EQ(ToFile(mode, "\xC4\xE3\xBA\xC3", "/tmp/\xD2\xF4.mp3"), 1u);   // 你好, 音
    ASSERT_FALSE(voice().requests.empty());
    EXPECT_EQ(voice().requests.back().text, u"你好");
    EXPECT_EQ(voice().requests.back().flags, flags);
    EXPECT_TRUE(voice().requests.back().toFile);
    EXPECT_EQ(voice().outputIsFile, (std::vector<bool>{true, false}));
    EXPECT_EQ(platform.liveStreams, 0);
  }
  // Bindings are not cleared in the loop, so this is the one made for mode 2, the last case.
  const FakeBinding& binding = platform.bindings.back();
  EXPECT_EQ(binding.fileName, u"/tmp/音.mp3");
  EXPECT_EQ(binding.mode, SPFM_CREATE_ALWAYS);
  EXPECT_EQ(binding.formatId, SPDFID_WaveFormatEx);
  // Stops the test here, because the next check dereferences the optional format.
  ASSERT_TRUE(binding.waveFormat);
  EXPECT_TRUE(*binding.waveFormat == FakeSpeechPlatform::DefaultFormat());
  EXPECT_EQ(binding.eventInterest, SPFEI_ALL_EVENTS);
}

TEST_F(FileCalls, TheFileStreamIsReleasedAfterThePreviousOutput) {
  // Drops releases logged while the voice was created.
  platform.streamReleases.clear();
  EXPECT_EQ(ToFile(0, "a", "/tmp/order.wav"), 1u);
  // Guards the iterator arithmetic below: end() - 2 is undefined on a shorter vector.
  ASSERT_GE(platform.streamReleases.size(), 2u);
  const std::vector<bool> lastTwo(platform.streamReleases.end() - 2, platform.streamReleases.end());
  EXPECT_EQ(lastTwo, (std::vector<bool>{false, true}));
  EXPECT_EQ(platform.liveStreams, 0);
}

TEST_F(FileCalls, NoneBindsTheFileAndSpeaksNothing) {
  // Mode 3 still binds the file and switches the output both ways, but hands over no request.
  EXPECT_EQ(ToFile(3, "unused", "/tmp/none.wav"), 1u);
  EXPECT_EQ(platform.bindings.size(), 1u);
  EXPECT_TRUE(voice().requests.empty());
  EXPECT_EQ(voice().outputIsFile, (std::vector<bool>{true, false}));
}

TEST_F(FileCalls, ModesOutOfRangeTouchNothing) {
  // Creating the voice has already counted calls, so the check is relative. The values -1 and 4
  // are the direct neighbours of the valid modes 0 to 3.
  const int calls = platform.calls;
  EXPECT_EQ(ToFile(-1, "a", "/tmp/a.wav"), 0u);
  EXPECT_EQ(ToFile(4, "a", "/tmp/a.wav"), 0u);
  EXPECT_EQ(platform.calls, calls);
}

// A slash and 258 letters make 259 characters and pass; one letter more makes 260 and is refused.
// In the double-byte case 518 bytes pair into 259 characters, so a limit in bytes would wrongly
// refuse it.
TEST_F(FileCalls, NamesUpTo259CharactersReachTheBind) {
  const struct {
    std::string name;
    bool bound;
  } cases[] = {
      {"/" + std::string(258, 'a'), true},
      {"/" + std::string(259, 'a'), false},
      {std::string(259 * 2, '\xD2'), true},   // 259 double-byte characters: the limit counts characters
      {std::string(260 * 2, '\xD2'), false},
  };
  for (const auto& [name, bound] : cases) {
    platform.bindings.clear();
    voice().outputIsFile.clear();
    EXPECT_EQ(ToFile(0, "a", name.c_str()), bound ? 1u : 0u) << name.size();
    EXPECT_EQ(platform.bindings.size(), bound ? 1u : 0u) << name.size();
    EXPECT_EQ(voice().outputIsFile.empty(), !bound);
  }
}

TEST_F(FileCalls, FailuresBeforeSpeakingLeaveTheOutputAlone) {
  EXPECT_EQ(ToFile(0, "a", nullptr), 0u);
  platform.bindResult = STG_E_PATHNOTFOUND;
  EXPECT_EQ(ToFile(0, "a", "/missing/folder/a.wav"), 0u);
  // The stream whose bind failed must be released as well.
  EXPECT_EQ(platform.liveStreams, 0);
  platform.bindResult = S_OK;
  platform.outputMissing = true;
  EXPECT_EQ(ToFile(0, "a", "/tmp/a.wav"), 0u);
  EXPECT_EQ(platform.bindings.size(), 1u);
  EXPECT_TRUE(voice().outputIsFile.empty());
  EXPECT_TRUE(voice().requests.empty());
}

TEST_F(FileCalls, AFailingSpeakStillGivesTheFile) {
  platform.speakResult = E_FAIL;
  // The result tells whether the file was made, not whether the speech worked, so a failing speak
  // still returns 1.
  EXPECT_EQ(ToFile(2, "<broken", "/tmp/broken.wav"), 1u);
  EXPECT_EQ(voice().outputIsFile, (std::vector<bool>{true, false}));
  EXPECT_EQ(platform.liveStreams, 0);
}

TEST_F(FileCalls, SpeakingIntoAFileChangesNothingElseOfTheVoice) {
  TestUnit label(0x52010001, 0x16010005);
  Call(SpeakText, object, {Int(0), Text("before"), Omitted, label.Record()});
  ToFile(0, "into the file", "/tmp/a.wav");
  // No receiver is named here, so the second pair of events reaches the label only if the voice
  // kept its receiver across the file request. The file request itself adds no events to the list.
  Call(SpeakText, object, {Int(0), Text("after")});
  platform.Notify();
  EXPECT_EQ(label.events(), (std::vector<WPARAM>{1, 2, 1, 2}));
  EXPECT_FALSE(voice().requests.back().toFile);
}
}  // namespace
