// Speaking aloud, its waits and limits, and the speech events forwarded to a receiver unit, with fake
// platform classes whose notification the test runs itself.
#include <gtest/gtest.h>

#include "speech/tests/support/fake_speech_platform.h"
#include "speech/tests/support/test_runtime.h"

namespace {
using namespace speech_test;

using Events = std::vector<WPARAM>;

// Tests queue requests through Speak and then run platform.Notify themselves, because the fake
// keeps events in queuedEvents until the notification is run. A request yields event 1 at its
// start and event 2 at its end. The receiver is a TestUnit named by its record; once found, it
// stays with the voice for later requests that name none. Delivered events leave the queue, and
// undelivered ones wait there for a later notification.
class Speaking : public ::testing::Test {
 protected:
  void SetUp() override {
    HandOverTestRuntime();
    Call(CreateVoice, object);
  }
  void TearDown() override { Call(DestroyVoice, object); }
  FakeVoiceLog& voice() { return platform.LastVoice(); }
  std::uint32_t Speak(std::int32_t mode, const char* text, ArgumentRecord wait = Omitted,
                      ArgumentRecord receiver = Omitted) {
    return Call(SpeakText, object, {Int(mode), Text(text), wait, receiver}).valueLow;
  }

  FakeSpeechPlatform platform;
  SpeechObject object;
  TestUnit label{0x52010001, 0x16010005};
};

TEST_F(Speaking, ModesPassTheirFlagsAndNoneHandsNothingOver) {
  const struct {
    std::int32_t mode;
    DWORD flags;
  } cases[] = {{0, SPF_ASYNC}, {1, SPF_ASYNC | SPF_IS_FILENAME}, {2, SPF_ASYNC | SPF_IS_XML}};
  for (const auto& [mode, flags] : cases) {
    EXPECT_EQ(Speak(mode, "\xC4\xE3\xBA\xC3 hello"), 1u) << mode;   // 你好 in GBK
    ASSERT_FALSE(voice().requests.empty());
    EXPECT_EQ(voice().requests.back().text, u"你好 hello");
    EXPECT_EQ(voice().requests.back().flags, flags);
  }
  // Mode 3 succeeds but adds no request, so the count stays at the three from the loop.
  EXPECT_EQ(Speak(3, "unused"), 1u);
  EXPECT_EQ(voice().requests.size(), 3u);
  // A null text is handed on as null and not turned into an empty string.
  EXPECT_EQ(Speak(0, nullptr), 1u);
  EXPECT_TRUE(voice().requests.back().nullText);
}

TEST_F(Speaking, ModesOutOfRangeFailWithoutSpeakingLookingUpOrWaiting) {
  for (const std::int32_t mode : {-1, 4, INT32_MIN}) {
    // The call also names a receiver and an endless wait, so the empty logs below show that the
    // mode is checked before either is used.
    EXPECT_EQ(Speak(mode, "a", Int(-1), label.Record()), 0u) << mode;
  }
  EXPECT_TRUE(voice().requests.empty());
  EXPECT_TRUE(voice().waits.empty());
  EXPECT_EQ(FindUnitObjectCalls(), 0);
}

TEST_F(Speaking, WaitsOnlyForAGivenNonZeroWait) {
  // Negative waits count as endless, whatever their size: -1 and INT32_MIN both become
  // INFINITE_WAIT, while 500 is passed on unchanged.
  const struct {
    ArgumentRecord wait;
    std::vector<ULONG> waits;
  } cases[] = {
      {Omitted, {}},
      {{500, 0, 0}, {}},   // a value without a data type is omitted
      {Int(0), {}},
      {Int(500), {500}},
      {Int(-1), {INFINITE_WAIT}},
      {Int(INT32_MIN), {INFINITE_WAIT}},
  };
  for (const auto& [wait, waits] : cases) {
    voice().waits.clear();
    EXPECT_EQ(Speak(0, "a", wait), 1u);
    EXPECT_EQ(voice().waits, waits) << static_cast<std::int32_t>(wait.valueLow);
  }
  // Three arguments only: there is no wait to read.
  voice().waits.clear();
  EXPECT_EQ(Call(SpeakText, object, {Int(0), Text("a")}).valueLow, 1u);
  EXPECT_TRUE(voice().waits.empty());
}

TEST_F(Speaking, NoneWaitsForWhatWasQueuedAndAFailedSpeakStillWaits) {
  // With mode 3 nothing new is queued, so the command serves purely as a wait for earlier
  // requests.
  EXPECT_EQ(Speak(3, nullptr, Int(-1)), 1u);
  EXPECT_EQ(voice().waits, std::vector<ULONG>{INFINITE_WAIT});

  platform.speakResult = E_FAIL;
  // The result reports the failed speak, yet the wait of 250 still takes place.
  EXPECT_EQ(Speak(0, "a", Int(250)), 0u);
  EXPECT_EQ(voice().waits, (std::vector<ULONG>{INFINITE_WAIT, 250}));
}

TEST_F(Speaking, ANamedReceiverHearsEachRequestStartAndEnd) {
  EXPECT_EQ(Speak(0, "one", Omitted, label.Record()), 1u);
  EXPECT_EQ(Speak(0, "two"), 1u);
  platform.Notify();
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));
  EXPECT_TRUE(voice().queuedEvents.empty());
}

TEST_F(Speaking, AnUnknownUnitKeepsTheReceiverAndTheRequestIsSpokenAnyway) {
  TestUnit other(0x52010001, 0x16010006);
  Speak(0, "one", Omitted, label.Record());
  platform.Notify();
  // No unit has this number, so the lookup fails and the label goes on hearing, which gives it its
  // second pair of events.
  EXPECT_EQ(Speak(0, "two", Omitted, Unit(0x52010001, 0x1601FFFF)), 1u);
  platform.Notify();
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));

  Speak(0, "three", Omitted, other.Record());
  platform.Notify();
  // The label stays at four events, because the third request moved the voice to the other unit.
  EXPECT_EQ(label.events().size(), 4u);
  EXPECT_EQ(other.events(), (Events{1, 2}));
}

TEST_F(Speaking, EventsWaitInTheQueueUntilAReceiverIsKnown) {
  Speak(0, "unheard");
  platform.Notify();
  EXPECT_EQ(voice().queuedEvents.size(), 2u);

  Speak(0, "heard", Omitted, label.Record());
  // Two events from the unheard request and two from this one are waiting; the new receiver gets
  // all four, oldest first.
  EXPECT_EQ(voice().queuedEvents.size(), 4u);
  platform.Notify();
  EXPECT_EQ(label.events(), (Events{1, 2, 1, 2}));
}

TEST_F(Speaking, AReceiverWhoseWindowOrUnitWentAwayIsNotUsed) {
  Speak(0, "one", Omitted, label.Record());
  // The unit still exists but its window is gone, which is enough to stop delivery.
  label.DestroyWindowOnly();
  platform.Notify();
  EXPECT_EQ(voice().queuedEvents.size(), 2u);

  {
    // The inner scope ends this unit's life before the notification runs, so the voice holds a
    // receiver that no longer exists.
    TestUnit shortLived(0x52010002, 0x16010001);
    Speak(0, "two", Omitted, shortLived.Record());
  }
  platform.Notify();
  EXPECT_EQ(voice().queuedEvents.size(), 4u);
}

TEST_F(Speaking, AHandlerThatGoesAwayMidDeliveryKeepsTheRestQueued) {
  Speak(0, "one", Omitted, label.Record());
  Speak(0, "two");
  label.onEvent = [&](WPARAM) { label.DestroyWindowOnly(); };
  platform.Notify();
  EXPECT_EQ(label.events(), Events{1});
  // Of four queued events the first was delivered, and its handler removed the window. The
  // receiver must therefore be checked again before each event, or the other three would be lost.
  EXPECT_EQ(voice().queuedEvents.size(), 3u);
}

TEST_F(Speaking, AHandlerThatDestroysTheVoiceEndsTheDelivery) {
  Speak(0, "one", Omitted, label.Record());
  Speak(0, "two");
  // Taken before the handler destroys the voice, so the release can be read from the same log
  // afterwards.
  FakeVoiceLog& log = voice();
  // The voice is destroyed while its own events are being delivered, so delivery must notice this
  // after the handler returns and not touch the record again.
  label.onEvent = [&](WPARAM) { Call(DestroyVoice, object); };
  platform.Notify();
  EXPECT_EQ(label.events(), Events{1});
  EXPECT_TRUE(log.released);
  EXPECT_FALSE(object.HasVoice());
}

TEST_F(Speaking, RateAndVolumeOutsideTheirRangesAreRejected) {
  // The limits themselves are accepted and their neighbours refused. The value 65536 would turn
  // into a valid 0 if it were narrowed to USHORT before the range check.
  const struct {
    Command command;
    std::int32_t value;
    bool accepted;
  } cases[] = {
      {SetSpeechRate, -10, true}, {SetSpeechRate, 10, true},   {SetSpeechRate, -11, false},
      {SetSpeechRate, 11, false}, {SetSpeechVolume, 0, true},  {SetSpeechVolume, 100, true},
      {SetSpeechVolume, -1, false}, {SetSpeechVolume, 101, false}, {SetSpeechVolume, 65536, false},
  };
  for (const auto& [command, value, accepted] : cases)
    EXPECT_EQ(Call(command, object, {Int(value)}).valueLow, accepted ? 1u : 0u) << command << " " << value;
  // Rejected values must not reach the voice, so the lists hold just the accepted limits in call
  // order.
  EXPECT_EQ(voice().rates, (std::vector<LONG>{-10, 10}));
  EXPECT_EQ(voice().volumes, (std::vector<USHORT>{0, 100}));
}

TEST_F(Speaking, PauseAndResumeReachTheVoice) {
  EXPECT_EQ(Call(PauseSpeech, object).valueLow, 1u);
  EXPECT_EQ(Call(ResumeSpeech, object).valueLow, 1u);
  EXPECT_EQ(voice().pauses, 1);
  EXPECT_EQ(voice().resumes, 1);
}
}  // namespace
