// Opening a 10 MB GBK text file (Chinese text, CR LF line breaks): the reader's own path (the menu
// item 打开文件, the runtime's OpenFile and ReadText, the write of the text area's content) through to
// the first paint, against a plain Qt program that reads the same file, decodes it and shows it in a
// QPlainTextEdit of the same size. Offscreen. Each side of each round runs in a process of its own,
// started from this program with a mode argument, so that its resident growth is its own.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "bench/child_run.h"
#include "bench/first_paint.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "platform/win/code_page.h"
#include "reader/forms/forms.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/reader_run.h"
#include "speech/speech_library.h"

namespace {

constexpr int Rounds = 5;
constexpr std::size_t FileBytes = 10'000'000;
constexpr int TextBoxWidth = 808, TextBoxHeight = 462;   // the reader's text area

// Two bytes for each Chinese character, one for each CR and LF: just over 10 MB, cut at the last line
// break before 10 MB.
void WriteGbkFile(const std::string& path) {
  std::string bytes = code_page::Encode(CP_GBK, bench::ChineseLines(FileBytes / 2 + FileBytes / 40));
  bytes.resize(bytes.rfind("\r\n", FileBytes - 2) + 2);
  std::ofstream(path, std::ios::binary) << bytes;
}

void PrintSide(double seconds, double before) {
  std::printf("%.6f %.3f\n", seconds * 1000, bench::StatusMegabytes("VmRSS:") - before);
  std::fflush(stdout);
}

int ReaderSide(const std::string& path) {
  using namespace runtime::testing;
  reader_testing::ReaderRun run(reader_testing::TestTime, ProgramWindows(), SpeechLibrary());
  run.SkipSplash();
  run.dialogs().QueueFileAnswer(path);
  run.Then([] {
    auto& box = *static_cast<QPlainTextEdit*>(UnitWidget(ids::MainWindowId, ids::TextBoxUnit));
    bench::PaintWatch paint(box);
    box.viewport()->update();
    paint.WaitForPaint();

    const double before = bench::StatusMegabytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    ChooseMenuItem(ids::MainWindowId, ids::OpenFileMenuUnit);
    paint.WaitForPaint();
    PrintSide(bench::SecondsSince(start), before);
    // Here, not as a step of its own: a step would run inside the loops above, as soon as they spin.
    CloseByUser(ids::MainWindowId);
  });
  return run.Run();
}

// What a plain Qt program does.
int AnchorSide(const std::string& path) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "anchor";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QPlainTextEdit box;
  box.resize(TextBoxWidth, TextBoxHeight);
  bench::PaintWatch paint(box);
  box.show();
  paint.WaitForPaint();
  const double before = bench::StatusMegabytes("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  QStringDecoder gbk("GBK");
  box.setPlainText(gbk(file.readAll()));
  paint.WaitForPaint();
  PrintSide(bench::SecondsSince(start), before);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--reader") return ReaderSide(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--anchor") return AnchorSide(argv[2]);
  const std::string path = (std::filesystem::temp_directory_path() / "velqin-bench-10mb-gbk.txt").string();
  WriteGbkFile(path);
  bench::Rounds time, memory;
  for (int round = 0; round < Rounds; ++round) {
    // Each side goes first in turn, so that neither always meets a warmer page cache.
    std::vector<double> reader, anchor;
    if (round % 2 == 0) reader = bench::RunChild({"--reader", path});
    anchor = bench::RunChild({"--anchor", path});
    if (round % 2 != 0) reader = bench::RunChild({"--reader", path});
    time.Add(reader.at(0), anchor.at(0));
    memory.Add(reader.at(1), anchor.at(1));
  }
  std::filesystem::remove(path);
  bench::PrintFigure("open_10mb_gbk_text", time, "ms");
  bench::PrintFigure("open_10mb_gbk_text_memory", memory, "MB");
  return 0;
}
