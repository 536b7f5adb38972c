// How much a process that speaks a 1,000,000-character text into a wave file grows above what it was
// just before the call, held to a bound. Rendering all of it takes about ten minutes and 12 GB of disk,
// so the program measures the first part (60 s by default, or the seconds given as its argument):
// memory that stays flat over that stretch stays flat for the rest.
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"

namespace {

constexpr double BoundMegabytes = 40;

// From here on VmHWM is the peak since now, not since the process began.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::stoi(argv[1]) : 60;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velqin-bench-memory";
  std::filesystem::create_directories(folder);
  const std::u16string text = bench::ChineseText(1'000'000);
  bench::StartPlatform();
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  {
    ComPtr<ISpStream> stream = bench::BindFile(*voice.Get(), (folder / "out.wav").string());
    if (!stream) return 1;
    voice->SetOutput(stream.Get(), TRUE);
    const double before = bench::StatusMegabytes("VmRSS:");
    ResetPeakResident();
    voice->Speak(text.c_str(), SPF_ASYNC, nullptr);
    voice->WaitUntilDone(static_cast<ULONG>(seconds) * 1000);
    const double growth = bench::StatusMegabytes("VmHWM:") - before;
    voice.Reset();
    bench::PrintFigure("memory_speaking_1m_chars_to_file", growth, BoundMegabytes, "MB");
  }
  std::filesystem::remove_all(folder);
  return 0;
}
