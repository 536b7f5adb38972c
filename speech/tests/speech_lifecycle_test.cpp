// The library's descriptor and notification entry, and the life of a speech object's voice, through the
// command table with fake platform classes.
#include <cstring>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/com/com_runtime.h"
#include "speech/speech_library.h"
#include "speech/tests/support/fake_speech_platform.h"
#include "speech/tests/support/test_runtime.h"

namespace {
using namespace speech_test;

// The tests run commands on a SpeechObject and compare the result record, the object's own word
// and the fake platform's counters. SetUp hands over the runtime entry and installs two voices but
// creates none, so each test decides when a voice begins. TearDown destroys whatever voice is
// left, which relies on a second destroy doing nothing. COM initialisations are compared with a
// count taken at the start of the test. The zeroed record is what a command that reports nothing
// must leave behind.
constexpr ArgumentRecord AllZero{};
// Compares every byte of the record, so a value written to any field is noticed, not just one in
// value low.
bool IsAllZero(const ArgumentRecord& record) { return std::memcmp(&record, &AllZero, sizeof record) == 0; }

class VoiceLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    HandOverTestRuntime();
    // The Chinese voice is second on purpose: when the default choice yields mandarin, the search
    // must have gone past the first token.
    platform.tokens = {{u"english", {{u"", u"English"}}}, {u"mandarin", {{u"", u"Microsoft Simplified Chinese"}}}};
  }
  void TearDown() override { Call(DestroyVoice, object); }

  FakeSpeechPlatform platform;
  SpeechObject object;
};

TEST(SpeechLibraryDescriptor, PresentsOneTypeNineCommandsAndGbkNames) {
  const LibraryDescriptor* library = SpeechLibrary();
  EXPECT_STREQ(library->identifier, "39DE980826934B0C97F670C2474DF9C4");
  // 语音朗读支持库 and 朗读对象 in GBK.
  EXPECT_STREQ(library->name, "\xD3\xEF\xD2\xF4\xC0\xCA\xB6\xC1\xD6\xA7\xB3\xD6\xBF\xE2");
  // Stops the test before the first data type is read from an empty table.
  ASSERT_EQ(library->dataTypeCount, 1);
  EXPECT_STREQ(library->dataTypes[0].chineseName, "\xC0\xCA\xB6\xC1\xB6\xD4\xCF\xF3");
  EXPECT_STREQ(library->dataTypes[0].englishName, "TextToSpeech");
  EXPECT_EQ(library->commandCount, 9);
  for (int number = 0; number < library->commandCount; ++number) EXPECT_NE(library->commands[number], nullptr);
}

TEST_F(VoiceLifecycle, NotificationEntryTakesOnlyTheRuntimeEntry) {
  TestUnit unit(0x52010001, 0x16010002);
  ASSERT_EQ(Call(CreateVoice, object).valueLow, 0u);
  // These codes are refused with -1 and must leave the stored runtime entry alone, which the speak
  // command below proves by looking up its unit.
  for (const std::int32_t code : {0, 2, 6, 2006, -1})
    EXPECT_EQ(SpeechLibrary()->notify(code, 0, 0), -1) << code;
  // The entry handed over in SetUp still answers.
  EXPECT_EQ(Call(SpeakText, object, {Int(0), Text("a"), Omitted, unit.Record()}).valueLow, 1u);
  EXPECT_EQ(FindUnitObjectCalls(), 1);
  // This replaces the stored entry with a null one and returns 0. The next test is not affected,
  // because SetUp hands the entry over again.
  EXPECT_EQ(SpeechLibrary()->notify(LibraryNotification::ProgramStarts, 0, 0), 0);
}

TEST_F(VoiceLifecycle, WithoutARuntimeEntryNoReceiverIsFound) {
  // Overwrites the entry that SetUp handed over, so units can no longer be looked up.
  SpeechLibrary()->notify(LibraryNotification::ProgramStarts, 0, 0);
  TestUnit unit(0x52010001, 0x16010002);
  Call(CreateVoice, object);
  // A receiver that can't be found does not fail the command; the text is spoken all the same.
  EXPECT_EQ(Call(SpeakText, object, {Int(0), Text("a"), Omitted, unit.Record()}).valueLow, 1u);
  platform.Notify();
  EXPECT_TRUE(unit.events().empty());
  // The start and end events stay queued, since nobody was there to take them.
  EXPECT_EQ(platform.LastVoice().queuedEvents.size(), 2u);
}

TEST_F(VoiceLifecycle, CreateVoiceMakesAVoiceThatReportsItsStreamsAndSpeaksChinese) {
  // The object lies above 4 GiB, so its address needs value high as well.
  ASSERT_NE(object.Record().valueHigh, 0u);
  const int initialisations = CoInitializeCount();
  const ArgumentRecord result = Call(CreateVoice, object);

  EXPECT_TRUE(IsAllZero(result));
  ASSERT_TRUE(object.HasVoice());
  EXPECT_EQ(CoInitializeCount(), initialisations + 1);
  ASSERT_EQ(platform.voices.size(), 1u);
  const FakeVoiceLog& voice = platform.LastVoice();
  // The mask has bits 1, 2, 30 and 33 set. Bits 1 and 2 select the stream start and end events
  // that receivers get as 1 and 2; bits 30 and 33 are the check bits SAPI expects in an interest
  // mask.
  EXPECT_EQ(voice.eventInterest, 0x0000000240000006u);
  EXPECT_EQ(voice.queuedInterest, 0x0000000240000006u);
  ASSERT_NE(voice.callback, nullptr);
  // The platform hands the record back, which is the object's one word.
  std::uint64_t word = 0;
  std::memcpy(&word, object.words, sizeof word);
  EXPECT_EQ(voice.callbackWParam, word);
  // The default choice is made during creation, without a SelectVoice call.
  EXPECT_EQ(voice.selectedTokens, std::vector<std::u16string>{u"mandarin"});
}

TEST_F(VoiceLifecycle, CreateVoiceOnAnObjectWithAVoiceChangesNothing) {
  TestUnit unit(0x52010001, 0x16010002);
  Call(CreateVoice, object);
  Call(SpeakText, object, {Int(0), Text("queued"), Omitted, unit.Record()});
  // Copied after the first creation, so the comparison below shows whether the second one replaced
  // the object's word.
  const SpeechObject before = object;
  const int initialisations = CoInitializeCount();
  const int calls = platform.calls;

  EXPECT_TRUE(IsAllZero(Call(CreateVoice, object)));

  EXPECT_EQ(std::memcmp(before.words, object.words, sizeof object.words), 0);
  EXPECT_EQ(CoInitializeCount(), initialisations);
  EXPECT_EQ(platform.calls, calls);
  EXPECT_EQ(platform.voices.size(), 1u);
  // Both events still reach the unit, so the queued request and its receiver outlived the second
  // CreateVoice.
  platform.Notify();
  EXPECT_EQ(unit.events(), (std::vector<WPARAM>{1, 2}));
}

TEST_F(VoiceLifecycle, FailedCreationLeavesNoVoiceAndALaterOneTriesAgain) {
  platform.createVoiceResult = REGDB_E_CLASSNOTREG;
  const int initialisations = CoInitializeCount();

  EXPECT_TRUE(IsAllZero(Call(CreateVoice, object)));
  EXPECT_FALSE(object.HasVoice());
  // A failed attempt leaves no COM initialisation behind.
  EXPECT_EQ(CoInitializeCount(), initialisations);
  EXPECT_EQ(Call(SelectVoice, object, {Text(nullptr)}).valueLow, 0u);
  // Destroying an object whose creation failed must not undo a COM initialisation it never made,
  // or the count would fall below its starting value.
  Call(DestroyVoice, object);
  EXPECT_EQ(CoInitializeCount(), initialisations);

  platform.createVoiceResult = S_OK;
  Call(CreateVoice, object);
  EXPECT_TRUE(object.HasVoice());
  EXPECT_EQ(CoInitializeCount(), initialisations + 1);
}

TEST_F(VoiceLifecycle, DestroyVoiceReleasesTheVoiceOnceAndASecondDestroyDoesNothing) {
  const int initialisations = CoInitializeCount();
  Call(CreateVoice, object);

  EXPECT_TRUE(IsAllZero(Call(DestroyVoice, object)));
  EXPECT_FALSE(object.HasVoice());
  // The fake keeps its log after the voice is released, so it can still be read here.
  EXPECT_TRUE(platform.LastVoice().released);
  EXPECT_EQ(CoInitializeCount(), initialisations);

  const int calls = platform.calls;
  EXPECT_TRUE(IsAllZero(Call(DestroyVoice, object)));
  EXPECT_EQ(CoInitializeCount(), initialisations);
  EXPECT_EQ(platform.calls, calls);
}

TEST_F(VoiceLifecycle, ANotificationForADestroyedVoiceIsIgnored) {
  TestUnit unit(0x52010001, 0x16010002);
  Call(CreateVoice, object);
  Call(SpeakText, object, {Int(0), Text("a"), Omitted, unit.Record()});
  Call(DestroyVoice, object);
  // The callback still carries the word of the record that DestroyVoice gave up, so that word has
  // to be recognised as stale before anything is read through it.
  platform.Notify();   // the platform may still hold a notification for the record
  EXPECT_TRUE(unit.events().empty());
}

TEST_F(VoiceLifecycle, ASecondCreationGetsANewVoiceWithoutReceiverAndTheDefaultChoice) {
  TestUnit unit(0x52010001, 0x16010002);
  Call(CreateVoice, object);
  Call(SpeakText, object, {Int(0), Text("a"), Omitted, unit.Record()});
  Call(SelectVoice, object, {Text("English")});
  Call(DestroyVoice, object);

  Call(CreateVoice, object);
  ASSERT_EQ(platform.voices.size(), 2u);
  // The English voice selected on the first voice does not carry over.
  EXPECT_EQ(platform.LastVoice().selectedTokens, std::vector<std::u16string>{u"mandarin"});
  // Speaks without naming a receiver; had the old one been kept, the unit would hear this request.
  Call(SpeakText, object, {Int(0), Text("b")});
  platform.Notify();
  EXPECT_TRUE(unit.events().empty());
}

TEST_F(VoiceLifecycle, SelectVoiceChoosesByExactNameOrByDefault) {
  Call(CreateVoice, object);
  FakeVoiceLog& voice = platform.LastVoice();
  // Forgets the choice made by CreateVoice, so the list below holds just this test's selections.
  voice.selectedTokens.clear();

  EXPECT_EQ(Call(SelectVoice, object, {Text("English")}).valueLow, 1u);
  EXPECT_EQ(Call(SelectVoice, object, {Text("Klingon")}).valueLow, 0u);
  EXPECT_EQ(Call(SelectVoice, object, {Text(nullptr)}).valueLow, 1u);
  // The unknown name left no entry: a failed match never reaches the voice.
  EXPECT_EQ(voice.selectedTokens, (std::vector<std::u16string>{u"english", u"mandarin"}));

  // Now the name matches but the voice refuses the token, and that too is reported as 0.
  platform.setVoiceResult = E_FAIL;
  EXPECT_EQ(Call(SelectVoice, object, {Text("English")}).valueLow, 0u);
}

// Every command but the two lifecycle ones reports 0 on an object without a voice and reaches nothing
// of the platform; no command writes value high or the data type.
TEST_F(VoiceLifecycle, CommandsOnAnObjectWithoutAVoiceReportZeroAndCallNothing) {
  TestUnit unit(0x52010001, 0x16010002);
  const struct {
    Command command;
    std::vector<ArgumentRecord> arguments;
  } cases[] = {
      {SpeakText, {Int(0), Text("a"), Int(-1), unit.Record()}},
      {SetSpeechRate, {Int(0)}},
      {SpeakToFile, {Int(0), Text("a"), Text("/tmp/never.wav")}},
      {PauseSpeech, {}},
      {SelectVoice, {Text(nullptr)}},
      {ResumeSpeech, {}},
      {SetSpeechVolume, {Int(50)}},
  };
  for (const auto& call : cases) {
    const ArgumentRecord result = Call(call.command, object, call.arguments);
    EXPECT_EQ(result.valueLow, 0u) << call.command;
    EXPECT_EQ(result.valueHigh, 0u) << call.command;
    EXPECT_EQ(result.dataType, 0u) << call.command;
  }
  // An absolute zero works here because the fixture has not created a voice.
  EXPECT_EQ(platform.calls, 0);
  EXPECT_EQ(FindUnitObjectCalls(), 0);
}

TEST_F(VoiceLifecycle, SucceedingCommandsWriteOnlyValueLow) {
  Call(CreateVoice, object);
  // The arguments are picked to succeed: mode 3 speaks nothing and so accepts a null text, and
  // English is the description of an installed voice.
  const std::vector<std::pair<Command, std::vector<ArgumentRecord>>> cases = {
      {SpeakText, {Int(0), Text("a"), Omitted, Omitted}},
      {SetSpeechRate, {Int(3)}},
      {SpeakToFile, {Int(3), Text(nullptr), Text("/tmp/x.wav")}},
      {PauseSpeech, {}},
      {SelectVoice, {Text("English")}},
      {ResumeSpeech, {}},
      {SetSpeechVolume, {Int(50)}},
  };
  for (const auto& [command, arguments] : cases) {
    const ArgumentRecord result = Call(command, object, arguments);
    EXPECT_EQ(result.valueLow, 1u) << command;
    EXPECT_EQ(result.valueHigh, 0u) << command;
    EXPECT_EQ(result.dataType, 0u) << command;
  }
}

// The runtime always passes full lists; anything shorter, or no object at all, is refused unread.
TEST_F(VoiceLifecycle, ShortArgumentListsAndMissingObjectsAreRefused) {
  // With a voice present, the zeros below come from the short lists and not from a missing voice.
  Call(CreateVoice, object);
  const int calls = platform.calls;
  ArgumentRecord objectOnly = object.Record();
  for (const Command command : {SpeakText, SetSpeechRate, SpeakToFile, SelectVoice, SetSpeechVolume}) {
    ArgumentRecord result{};
    // The count is 1 and the array holds just the object, so reading another argument would run
    // past its end.
    SpeechLibrary()->commands[command](&result, 1, &objectOnly);
    EXPECT_EQ(result.valueLow, 0u) << command;
  }
  EXPECT_EQ(platform.calls, calls);

  // Both address words are zero, which makes this a record without an object.
  ArgumentRecord noObject{0, 0, SpeechObjectType};
  ArgumentRecord result{};
  SpeechLibrary()->commands[CreateVoice](&result, 1, &noObject);
  SpeechLibrary()->commands[PauseSpeech](&result, 1, &noObject);
  // Here the list itself is null with a count of 0, so not even the object's record may be read.
  SpeechLibrary()->commands[DestroyVoice](&result, 0, nullptr);
  EXPECT_EQ(result.valueLow, 0u);
  // The one voice is that of the valid object; CreateVoice without an object made none.
  EXPECT_EQ(platform.voices.size(), 1u);
}
}  // namespace
