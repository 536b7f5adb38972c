// Wall time of speaking a 100,000-character Chinese text into a wave file, against espeak-ng's own
// command-line tool writing the same text into a wave file.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velqin-bench-file";
  std::filesystem::create_directories(folder);
  const std::u16string text = bench::ChineseText(100'000);
  const std::string textFile = (folder / "text.txt").string();
  std::ofstream(textFile, std::ios::binary) << bench::Utf8(text);

  const std::string command =
      "espeak-ng -v cmn-latn-pinyin -w " + (folder / "anchor.wav").string() + " -f " + textFile;
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "espeak-ng failed\n");
    return 1;
  }
  const double anchor = bench::SecondsSince(start);

  bench::StartPlatform();
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  start = std::chrono::steady_clock::now();
  {
    ComPtr<ISpStream> stream = bench::BindFile(*voice.Get(), (folder / "ours.wav").string());
    if (!stream) return 1;
    voice->SetOutput(stream.Get(), TRUE);
    voice->Speak(text.c_str(), 0, nullptr);
    voice->SetOutput(nullptr, TRUE);
  }
  const double ours = bench::SecondsSince(start);
  bench::PrintFigure("speak_100k_chinese_to_file", ours, anchor, "s");
  std::filesystem::remove_all(folder);
  return 0;
}
