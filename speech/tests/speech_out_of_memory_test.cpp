// Commands that run out of memory while converting a text, or whose platform throws, fail cleanly. Array allocations
// that may fail, among them the strings that converted texts are decoded into, are made to fail here by replacing
// their allocation function for this test program.
#include <new>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "speech/tests/support/fake_speech_platform.h"
#include "speech/tests/support/test_runtime.h"

namespace {
bool failArrayAllocations = false;
}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (failArrayAllocations) return nullptr;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {
using namespace speech_test;

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    HandOverTestRuntime();
    platform.tokens = {{u"zh", {{u"", u"Chinese"}}}};
    Call(CreateVoice, object);
  }
  void TearDown() override { Call(DestroyVoice, object); }
  ArgumentRecord Starved(Command command, const std::vector<ArgumentRecord>& rest) {
    failArrayAllocations = true;
    const ArgumentRecord result = Call(command, object, rest);
    failArrayAllocations = false;
    return result;
  }
  FakeVoiceLog& voice() { return platform.LastVoice(); }

  FakeSpeechPlatform platform;
  SpeechObject object;
};

TEST_F(OutOfMemory, SpeakingAloudQueuesNothing) {
  EXPECT_EQ(Starved(SpeakText, {Int(0), Text("a"), Int(100), Omitted}).valueLow, 0u);
  EXPECT_TRUE(voice().requests.empty());
  EXPECT_EQ(voice().waits, std::vector<ULONG>{100});
}

TEST_F(OutOfMemory, SpeakingIntoAFileFailsWithTheOutputGivenBackAndTheStreamReleased) {
  EXPECT_EQ(Starved(SpeakToFile, {Int(0), Text("a"), Text("/tmp/starved.wav")}).valueLow, 0u);
  EXPECT_EQ(platform.bindings.size(), 1u);
  EXPECT_TRUE(voice().requests.empty());
  EXPECT_EQ(voice().outputIsFile, (std::vector<bool>{true, false}));
  EXPECT_EQ(platform.liveStreams, 0);
}

TEST_F(OutOfMemory, TheKeywordSearchSetsNoVoiceWhileExactNamesStillWork) {
  voice().selectedTokens.clear();
  EXPECT_EQ(Starved(SelectVoice, {Text(nullptr)}).valueLow, 0u);
  EXPECT_TRUE(voice().selectedTokens.empty());
  EXPECT_EQ(Starved(SelectVoice, {Text("Chinese")}).valueLow, 1u);
}
// Nothing the platform throws reaches the runtime: every command fails with result 0 instead.
TEST_F(OutOfMemory, ACommandWhosePlatformThrowsFailsWithResultZero) {
  const std::vector<std::pair<Command, std::vector<ArgumentRecord>>> commands = {
      {SpeakText, {Int(0), Text("a"), Int(100), Omitted}},
      {SetSpeechRate, {Int(3)}},
      {SpeakToFile, {Int(0), Text("a"), Text("/tmp/throwing.wav")}},
      {PauseSpeech, {}},
      {SelectVoice, {Text("Chinese")}},
      {ResumeSpeech, {}},
      {SetSpeechVolume, {Int(50)}},
  };
  platform.callsThrow = true;
  for (const auto& [command, rest] : commands) {
    ArgumentRecord result{};
    EXPECT_NO_THROW(result = Call(command, object, rest)) << command;
    EXPECT_EQ(result.valueLow, 0u) << command;
  }
  SpeechObject second;
  EXPECT_NO_THROW(Call(CreateVoice, second));
  platform.callsThrow = false;
  EXPECT_EQ(Call(SetSpeechRate, object, {Int(3)}).valueLow, 1u);
  Call(DestroyVoice, second);
}
}  // namespace
