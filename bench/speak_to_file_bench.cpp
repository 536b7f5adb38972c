// Wall time of speaking a 100,000-character Chinese text into a wave file, against espeak-ng's own
// command-line tool writing the same text into a wave file. A shorter text may be given as the argument.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velqin-bench-file";
  std::filesystem::create_directories(folder);
  const std::u16string text = bench::ChineseText(argc > 1 ? std::stoul(argv[1]) : 100'000);
  const std::string textFile = (folder / "text.txt").string();
  std::ofstream(textFile, std::ios::binary) << bench::Utf8(text);

  const std::string command =
      "espeak-ng -v cmn-latn-pinyin -w " + (folder / "anchor.wav").string() + " -f " + textFile;
  bench::StartPlatform();
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  // Three rounds, each side's best: the machine may be busy with other work for a while.
  double anchor = 1e300, ours = 1e300;
  for (int round = 0; round < 3; ++round) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "espeak-ng failed\n");
      return 1;
    }
    anchor = std::min(anchor, bench::SecondsSince(start));

    start = std::chrono::steady_clock::now();
    {
      ComPtr<ISpStream> stream = bench::BindFile(*voice.Get(), (folder / "ours.wav").string());
      if (!stream) return 1;
      voice->SetOutput(stream.Get(), TRUE);
      voice->Speak(text.c_str(), 0, nullptr);
      voice->SetOutput(nullptr, TRUE);
    }
    ours = std::min(ours, bench::SecondsSince(start));
  }
  bench::PrintFigure("speak_100k_chinese_to_file", ours, anchor, "s");
  // Both files hold 16-bit mono at the engine's rate; their lengths show that the work was the same.
  auto audioSeconds = [&](const char* name) { return std::filesystem::file_size(folder / name) / 2.0 / 22050; };
  std::fprintf(stderr, "audio rendered: %.0f s (anchor: %.0f s)\n", audioSeconds("ours.wav"), audioSeconds("anchor.wav"));
  std::filesystem::remove_all(folder);
  return 0;
}
