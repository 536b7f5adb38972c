// Reading aloud, pause and resume, and the volume and rate that the sliders and 默认语速 send.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QSlider>

#include "platform/runtime/testing/runtime_testing.h"
#include "reader/forms/ids.h"
#include "reader/library_numbers.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"
#include "reader/tests/support/recording_speech_library.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;

const QString Text = QStringLiteral("测试");

// Gives the value of the latest call of a command, or -100 when there was none. The volumes and
// rates expected here lie between -9 and 100, so a missing call cannot pass for a right one.
std::int32_t LastValueSent(std::int32_t command) {
  const std::vector<SpeechCall> calls = SpeechCallsOf(command);
  // Argument 0 is the speech object; the volume or rate follows it.
  return calls.empty() ? -100 : static_cast<std::int32_t>(calls.back().arguments.at(1).record.valueLow);
}

// The samples of the greeting alone, spoken to its end.
std::size_t GreetingSamples() {
  ReaderRun run;
  std::size_t samples = 0;
  run.SkipSplash();
  // Waits for silence, so that the count covers the greeting to its end and nothing else.
  run.ThenOnceQuiet([&] { samples = run.audio().SampleCount(); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  return samples;
}

TEST(SpeechControls, ReadingQueuesBehindTheGreetingAndEachClickSpeaksAgainInFull) {
  const std::size_t greeting = GreetingSamples();
  ASSERT_GT(greeting, 0u);

  ReaderRun run;
  std::size_t afterFirst = 0, afterSecond = 0;
  run.SkipSplash();
  // Does not wait for silence, unlike the steps below, so that the click can fall while the
  // greeting is still being spoken.
  run.Then([] {
    TypeText(ids::MainWindowId, ids::TextBoxUnit, Text);
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
  });
  // The sample count grows over the whole run, so each quiet moment is noted and a reading is
  // measured as the difference between two of them.
  run.ThenOnceQuiet([&] {
    afterFirst = run.audio().SampleCount();
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
  });
  run.ThenOnceQuiet([&] {
    afterSecond = run.audio().SampleCount();
    // The second click follows without a wait, while the first reading has yet to be heard.
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
  });
  std::size_t afterFourth = 0;
  run.ThenOnceQuiet([&] {
    afterFourth = run.audio().SampleCount();
    // Clearing the text area while it is read does not change what is spoken.
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
    Click(ids::MainWindowId, ids::ClearButtonUnit);
  });
  run.ThenOnceQuiet([&] {
    // The second click is the measure for one reading, because it starts and ends in silence with
    // no greeting in between.
    const std::size_t reading = afterSecond - afterFirst;
    ASSERT_GT(reading, 0u);
    // The tolerance is 2 percent of the greeting: with 50000 samples, 1000 either way. A click
    // that cut the greeting short would leave the count well below the sum.
    EXPECT_NEAR(static_cast<double>(afterFirst), static_cast<double>(greeting + reading), 0.02 * greeting)
        << "the greeting is heard whole before the first reading";
    EXPECT_NEAR(static_cast<double>(afterFourth - afterSecond), 2.0 * reading, 0.02 * reading)
        << "two clicks in a row read the text twice";
    EXPECT_NEAR(static_cast<double>(run.audio().SampleCount() - afterFourth), reading, 0.02 * reading)
        << "the reading cleared away is heard whole";
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);

  const std::vector<SpeechCall> spoken = SpeechCallsOf(speech_command::SpeakText);
  // The greeting and five clicks: one in the first step, one in the second, two in the third and
  // one before the clearing.
  ASSERT_EQ(spoken.size(), 6u);
  // Starts at 1 to pass over the greeting. The text is argument 2, behind the speech object and
  // the mode.
  for (std::size_t i = 1; i < spoken.size(); ++i) EXPECT_EQ(spoken[i].arguments.at(2).text, Gbk("测试"));
}

TEST(SpeechControls, EmptyTextAreaPassesTheEmptyTextAndNothingIsHeard) {
  ReaderRun run;
  std::size_t before = 0;
  run.SkipSplash();
  run.ThenOnceQuiet([&] {
    // Taken once the greeting has ended, so any sample added later would come from the click.
    before = run.audio().SampleCount();
    Click(ids::MainWindowId, ids::SpeakButtonUnit);
  });
  run.ThenOnceQuiet([&] { EXPECT_EQ(run.audio().SampleCount(), before); });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  const std::vector<SpeechCall> spoken = SpeechCallsOf(speech_command::SpeakText);
  ASSERT_EQ(spoken.size(), 2u);
  // Compared as an optional, so that a call without a text differs from one with the empty text.
  EXPECT_EQ(spoken[1].arguments.at(2).text, std::optional<std::string>(""));
}

TEST(SpeechControls, SlidersAndDefaultRateSendTheirValuesAtTheEndsOfTheirRanges) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] {
    ScrollSlider(ids::MainWindowId, ids::VolumeSliderUnit, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(LastValueSent(speech_command::SetSpeechVolume), 100);
    ScrollSlider(ids::MainWindowId, ids::VolumeSliderUnit, QAbstractSlider::SliderToMinimum);
    // The volume slider starts at 1 and its position is sent as it is, so the sliders never send a
    // volume of 0.
    EXPECT_EQ(LastValueSent(speech_command::SetSpeechVolume), 1);

    ScrollSlider(ids::MainWindowId, ids::RateSliderUnit, QAbstractSlider::SliderToMinimum);
    // The rate slider runs from 1 to 20 and the handler takes 10 off: 1 gives -9, and 20 gives the
    // 10 expected below.
    EXPECT_EQ(LastValueSent(speech_command::SetSpeechRate), -9);
    ScrollSlider(ids::MainWindowId, ids::RateSliderUnit, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(LastValueSent(speech_command::SetSpeechRate), 10);

    const auto* rateSlider = qobject_cast<QSlider*>(UnitWidget(ids::MainWindowId, ids::RateSliderUnit));
    // The second time the slider already stands at 10. A rate sent only when the position changes
    // would be missing then.
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(testing::Message() << "默认语速 time " << time);
      const std::size_t ratesBefore = SpeechCallsOf(speech_command::SetSpeechRate).size();
      ChooseMenuItem(ids::MainWindowId, ids::DefaultRateMenuUnit);
      EXPECT_EQ(rateSlider->value(), 10);
      // Exactly one more call: none would mean that the menu only moved the slider, two that
      // writing the position had sent the rate as well.
      EXPECT_EQ(SpeechCallsOf(speech_command::SetSpeechRate).size(), ratesBefore + 1);
      EXPECT_EQ(LastValueSent(speech_command::SetSpeechRate), 0);
    }
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

TEST(SpeechControls, PauseAndResumeSendTheirCommandsWhateverTheVoiceIsDoing) {
  ReaderRun run;
  run.SkipSplash();
  run.Then([] {
    // The first resume comes with nothing paused and the second pause with the voice already
    // paused. The handlers keep no state of their own, so each click still sends its command.
    Click(ids::MainWindowId, ids::ResumeButtonUnit);
    Click(ids::MainWindowId, ids::PauseButtonUnit);
    Click(ids::MainWindowId, ids::PauseButtonUnit);
    Click(ids::MainWindowId, ids::ResumeButtonUnit);
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(SpeechCallsOf(speech_command::PauseSpeech).size(), 2u);
  EXPECT_EQ(SpeechCallsOf(speech_command::ResumeSpeech).size(), 2u);
}

}  // namespace
