// Wall time of speaking a 100,000-character Chinese text into a wave file, against two anchors that
// write the same text into a wave file: espeak-ng's command-line tool, and the floor, espeak-ng's
// library alone with a callback that only gathers the samples into large writes. The text is spoken in
// five interleaved rounds of a fifth each, so that a busy spell of the machine touches every side
// alike; the figures are the sums over the rounds and the ratio the median of the rounds' ratios.
// A total length other than 100,000 characters may be given as the argument.
#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr int Rounds = 5;

// The floor: render the text file into a wave file with the library in synchronous mode.
class FloorWriter {
 public:
  explicit FloorWriter(const char* path) : descriptor_(open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666)) {
    buffer_.reserve(BufferBytes);
    buffer_.resize(44);   // the header's place; its content does not matter here
  }
  ~FloorWriter() {
    Flush();
    close(descriptor_);
  }
  void Add(const short* samples, int count) {
    const auto* bytes = reinterpret_cast<const char*>(samples);
    buffer_.insert(buffer_.end(), bytes, bytes + static_cast<std::size_t>(count) * 2);
    if (buffer_.size() >= BufferBytes) Flush();
  }

 private:
  static constexpr std::size_t BufferBytes = 256 * 1024;
  void Flush() {
    if (!buffer_.empty() && write(descriptor_, buffer_.data(), buffer_.size()) < 0) std::exit(1);
    buffer_.clear();
  }
  int descriptor_;
  std::vector<char> buffer_;
};

// Prints the seconds from the file's creation to its close; like our own figure, they leave out the
// start of the process and of the engine, which the voice has behind it.
int Floor(const char* textPath, const char* wavePath) {
  std::ifstream file(textPath, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  espeak_ng_InitializePath(nullptr);
  if (espeak_ng_Initialize(nullptr) != ENS_OK) return 1;
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 50, nullptr) != ENS_OK) return 1;
  if (espeak_ng_SetVoiceByName("sit/cmn-Latn-pinyin") != ENS_OK) return 1;
  espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* events) {
    if (samples != nullptr && count > 0) static_cast<FloorWriter*>(events->user_data)->Add(samples, count);
    return 0;
  });
  const auto start = std::chrono::steady_clock::now();
  {
    FloorWriter writer(wavePath);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &writer);
  }
  std::printf("%.6f\n", bench::SecondsSince(start));
  return 0;
}

double TimeFloor(const std::string& command) {
  FILE* floor = popen(command.c_str(), "r");
  double seconds = 0;
  if (floor == nullptr || std::fscanf(floor, "%lf", &seconds) != 1 || pclose(floor) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return seconds;
}

double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return sum;
}

// The whole text's time on each side (the sum of the rounds), and the median of the per-round ratios.
void PrintRounds(const char* name, const bench::Rounds& rounds) {
  bench::PrintFigure(name, Sum(rounds.values), Sum(rounds.anchors), "s", rounds.MedianRatio());
}

double TimeCommand(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return bench::SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--floor") == 0) return Floor(argv[2], argv[3]);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velqin-bench-file-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::size_t total = argc > 1 ? std::stoul(argv[1]) : 100'000;
  const std::u16string text = bench::ChineseText(total / Rounds);
  const std::string textFile = (folder / "text.txt").string();
  std::ofstream(textFile, std::ios::binary) << bench::Utf8(text);

  const std::string cli = "espeak-ng -v cmn-latn-pinyin -w " + (folder / "cli.wav").string() + " -f " + textFile;
  const std::string floor = std::string(argv[0]) + " --floor " + textFile + " " + (folder / "floor.wav").string();
  bench::StartPlatform();
  ComPtr<ISpVoice> voice = bench::MakeVoice();
  bench::Rounds againstCli, againstFloor;
  for (int round = 0; round < Rounds; ++round) {
    const double cliTime = TimeCommand(cli);
    const double floorTime = TimeFloor(floor);
    const auto start = std::chrono::steady_clock::now();
    {
      ComPtr<ISpStream> stream = bench::BindFile(*voice.Get(), (folder / "ours.wav").string());
      if (!stream) return 1;
      voice->SetOutput(stream.Get(), TRUE);
      if (voice->Speak(text.c_str(), 0, nullptr) < 0) return 1;
      voice->SetOutput(nullptr, TRUE);
    }
    const double ours = bench::SecondsSince(start);
    againstCli.Add(ours, cliTime);
    againstFloor.Add(ours, floorTime);
  }
  PrintRounds("speak_100k_chinese_to_file", againstCli);
  PrintRounds("speak_100k_chinese_to_file_vs_library_floor", againstFloor);
  // All files hold 16-bit mono at the engine's rate; their lengths show that the work was the same.
  auto audioSeconds = [&](const char* name) { return std::filesystem::file_size(folder / name) / 2.0 / 22050; };
  std::fprintf(stderr, "audio per round: %.0f s (command line: %.0f s, floor: %.0f s)\n", audioSeconds("ours.wav"),
               audioSeconds("cli.wav"), audioSeconds("floor.wav"));
  std::filesystem::remove_all(folder);
  return 0;
}
