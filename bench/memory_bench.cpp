// Peak memory of a process that speaks a 1,000,000-character text into a wave file, against the same
// process just before the call. Rendering all of it takes about ten minutes and 12 GB of disk, so the
// program measures the first part (20 s by default, or the seconds given as its argument): memory that
// stays flat over that stretch stays flat for the rest.
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_support.h"

namespace {

// The process's peak resident size so far, in MB.
double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::stoi(argv[1]) : 20;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velqin-bench-memory";
  std::filesystem::create_directories(folder);
  const std::u16string text = bench::ChineseText(1'000'000);
  bench::StartPlatform();
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  {
    ComPtr<ISpStream> stream = bench::BindFile(*voice.Get(), (folder / "out.wav").string());
    if (!stream) return 1;
    voice->SetOutput(stream.Get(), TRUE);
    const double before = PeakResidentMegabytes();
    voice->Speak(text.c_str(), SPF_ASYNC, nullptr);
    voice->WaitUntilDone(static_cast<ULONG>(seconds) * 1000);
    const double peak = PeakResidentMegabytes();
    voice.Reset();
    bench::PrintFigure("peak_memory_speaking_1m_chars_to_file", peak, before, "MB");
  }
  std::filesystem::remove_all(folder);
  return 0;
}
