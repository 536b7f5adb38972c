// Preparing what a Speak call speaks. Markup: milliseconds per megabyte (UTF-16, as Speak takes it) of
// well-formed markup against plain text of the same size, and of the worst hostile markup (entities without
// an end, scopes nested deep, closing tags that match nothing) against the well-formed markup. Files: how
// long an asynchronous Speak of a 10 MB text file holds its caller, against reading and preparing that
// file where the caller waits.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/sapi/spoken_text.h"

namespace {

constexpr std::size_t MegabyteUnits = (1 << 20) / sizeof(char16_t);

std::u16string Repeat(std::u16string_view piece, std::size_t units) {
  std::u16string text;
  text.reserve(units + piece.size());
  while (text.size() < units) text += piece;
  text.resize(units);
  return text;
}

// The best of a few runs, in milliseconds.
double Milliseconds(const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, bench::SecondsSince(start) * 1000);
  }
  return best;
}

double ParseMilliseconds(const std::u16string& markup) {
  return Milliseconds([&] { sapi::ParseSapiXml(markup); });
}

}  // namespace

int main() {
  const std::u16string prose = bench::ChineseText(200);
  const std::u16string wellFormed = Repeat(u"<volume level='80'>" + prose + u"<rate speed='2'>" + prose +
                                               u"</rate><silence msec='200'/>&lt;" + prose + u"&gt;</volume>",
                                           MegabyteUnits);
  const std::u16string plain = bench::ChineseText(MegabyteUnits);
  std::vector<sapi::Segment> segments;
  const double plainMs = Milliseconds([&] { sapi::PrepareSpokenText(plain.c_str(), SPF_IS_NOT_XML, segments); });
  const double wellFormedMs = ParseMilliseconds(wellFormed);
  bench::PrintFigure("parse_markup_per_mb", wellFormedMs, plainMs, "ms/MB");

  const std::u16string hostile[] = {
      u"<a>" + Repeat(u"&", MegabyteUnits),
      Repeat(u"<rate>", MegabyteUnits / 2) + Repeat(u"</x>", MegabyteUnits / 2),
      Repeat(u"<emph>", MegabyteUnits / 2) + Repeat(u"</emph>", MegabyteUnits / 2),
      Repeat(u"<volume level='1'>", 300) + Repeat(u"</pitch>", MegabyteUnits),
      u"<emph>" + Repeat(u"<!-- -- ", MegabyteUnits),
  };
  double worstMs = 0;
  for (const std::u16string& markup : hostile) worstMs = std::max(worstMs, ParseMilliseconds(markup));
  bench::PrintFigure("parse_worst_case_markup_per_mb", worstMs, wellFormedMs, "ms/MB");

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velqin-bench-spoken-text";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "ten-megabytes.txt";
  {
    // 北京欢迎你。 in GBK, to 10 MB.
    const std::string sentence = "\xB1\xB1\xBE\xA9\xBB\xB6\xD3\xAD\xC4\xE3\xA1\xA3";
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < 10'000'000; written += sentence.size()) out << sentence;
  }
  const std::string path = file.string();
  const std::u16string name(path.begin(), path.end());
  bench::StartPlatform();
  const double preparedMs = Milliseconds([&] { sapi::PrepareSpokenText(name.c_str(), SPF_IS_FILENAME, segments); });
  double heldMs = 0;
  {
    ComPtr<ISpVoice> voice = bench::MakeVoice();
    // Paused, so that nothing is heard while the voice's thread reads the file.
    voice->Pause();
    const auto start = std::chrono::steady_clock::now();
    voice->Speak(name.c_str(), SPF_ASYNC | SPF_IS_FILENAME, nullptr);
    heldMs = bench::SecondsSince(start) * 1000;
  }
  bench::PrintFigure("speak_10mb_file_async_caller_held", heldMs, preparedMs, "ms");
  std::filesystem::remove_all(folder);
  return 0;
}
