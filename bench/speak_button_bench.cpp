// How long the window stays busy when the user presses 朗读 with 5,000,000 characters in the text
// area: the whole reader, offscreen, with the real speech library and engine playing into silence at
// the pace of a sound device, from the click to its return. The anchor is the least that this takes in a
// plain Qt program: reading the same text out of a QPlainTextEdit, converting it to GBK once (the text
// area holds GBK text) and back to UTF-16 once (the voice speaks UTF-16). Rounds alternate in one run.
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>

#include "bench/bench_support.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/sapi/silent_audio_sink.h"
#include "platform/win/code_page.h"
#include "reader/calls.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/reader_run.h"
#include "speech/speech_library.h"

namespace {

constexpr int Rounds = 7;
constexpr std::size_t Characters = 5'000'000;

double ReaderMilliseconds() {
  const auto start = std::chrono::steady_clock::now();
  runtime::testing::Click(ids::MainWindowId, ids::SpeakButtonUnit);
  return bench::SecondsSince(start) * 1000;
}

double AnchorMilliseconds(const QPlainTextEdit& box) {
  const auto start = std::chrono::steady_clock::now();
  const QString text = box.toPlainText();
  QStringEncoder toGbk("GBK");
  const QByteArray gbk = toGbk(text);
  QStringDecoder fromGbk("GBK");
  const QString wide = fromGbk(gbk);
  const double milliseconds = bench::SecondsSince(start) * 1000;
  if (wide.size() != text.size()) std::fprintf(stderr, "the anchor's text changed on its way\n");
  return milliseconds;
}

}  // namespace

int main() {
  const std::u16string text = bench::ChineseLines(Characters);
  reader_testing::ReaderRun run(reader_testing::TestTime, ProgramWindows(), SpeechLibrary());
  run.SkipSplash();
  run.Then([&text] {
    // In place of the run's recording: the engine then runs ahead of the sound by no more than it would.
    sapi::SetDefaultAudioSinkFactory(
        [](const sapi::AudioFormat& format) { return std::make_unique<sapi::SilentAudioSink>(format); });
    const std::string gbk = code_page::Encode(CP_GBK, text);
    WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Content, gbk.c_str());
    QPlainTextEdit anchor;
    anchor.setPlainText(QString::fromStdU16String(text));
    runtime::testing::RunLoopFor(std::chrono::milliseconds(200));
    bench::Rounds rounds;
    for (int round = 0; round < Rounds; ++round) {
      // Each click queues one more request; the voice goes when the reader closes.
      if (round % 2 == 0) {
        const double reader = ReaderMilliseconds();
        rounds.Add(reader, AnchorMilliseconds(anchor));
      } else {
        const double anchorTime = AnchorMilliseconds(anchor);
        rounds.Add(ReaderMilliseconds(), anchorTime);
      }
    }
    bench::PrintFigure("speak_button_5m_chars", rounds, "ms");
    // Here, not as a step of its own: a step would run inside the loop above, as soon as it spins.
    runtime::testing::CloseByUser(ids::MainWindowId);
  });
  return run.Run();
}
