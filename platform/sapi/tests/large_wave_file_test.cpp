// A wave file past 4 GiB: 28 hours of silence markup, which renders in seconds, and a word at its end.
#include <filesystem>
#include <fstream>

#include "platform/sapi/tests/sapi_test_support.h"
#include "platform/win/testing/watchdog.h"

namespace {

using namespace std::chrono_literals;

// Reads a little-endian number from its highest byte down, so the byte at the lowest address ends
// in the lowest eight bits: 01 02 and six zeros give 0x0201. The caller must have eight bytes from
// at on.
std::uint64_t Read64(const std::vector<unsigned char>& bytes, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// The file takes gigabytes: its folder goes however the test ends.
class LargeWaveFileTest : public SapiTest {
 protected:
  void SetUp() override {
    SapiTest::SetUp();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    SapiTest::TearDown();
  }

  // The process id keeps two runs at the same time out of each other's folder.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("sapi-large-" + std::to_string(::getpid()));
};

TEST_F(LargeWaveFileTest, PastFourGibibytesTheFileIsRf64WithTheTrueSizes) {
  const Watchdog watchdog(240s);
  // At 44100 bytes a second, 28 hours are 100800 s or 4,445,280,000 bytes, past the 4,294,967,296
  // that 32 bits can count. The folder must exist before its free space can be asked for, which
  // SetUp sees to.
  if (std::filesystem::space(folder_).available < 5'500'000'000) GTEST_SKIP() << "the temporary folder lacks 5.5 GB";
  const std::string path = (folder_ / "long.wav").string();
  constexpr int Minutes = 28 * 60;
  std::u16string markup;
  for (int minute = 0; minute < Minutes; ++minute) markup += u"<silence msec=\"60000\"/>";
  markup += u"你好";

  ComPtr<ISpVoice> voice = MakeVoice();
  const WAVEFORMATEX format = OutputFormat(*voice.Get());
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), format);
    ASSERT_TRUE(stream);
    ASSERT_EQ(voice->SetOutput(stream.Get(), TRUE), S_OK);
    ASSERT_EQ(voice->Speak(markup.c_str(), SPF_IS_XML, nullptr), S_OK);
    ASSERT_EQ(voice->SetOutput(nullptr, TRUE), S_OK);
    EXPECT_EQ(stream->Close(), S_OK);
  }
  const std::uint64_t fileBytes = std::filesystem::file_size(path);
  // The header expected here is 12 bytes of RF64 and WAVE, 36 of ds64, 24 of fmt and 8 of the data
  // chunk's own header, so the samples begin at byte 80.
  std::vector<unsigned char> header(80);
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header.data()), 80);
  const std::uint64_t dataBytes = Read64(header, 28);
  EXPECT_EQ(std::string(header.begin(), header.begin() + 4), "RF64");
  EXPECT_EQ(std::string(header.begin() + 12, header.begin() + 16), "ds64");
  EXPECT_EQ(Read64(header, 20), fileBytes - 8);
  // An odd data length is followed by a pad byte, which is part of the file but not of the data
  // size.
  EXPECT_EQ(dataBytes, fileBytes - 80 - dataBytes % 2);
  EXPECT_EQ(Read64(header, 36), dataBytes / format.nBlockAlign);
  EXPECT_EQ(std::string(header.begin() + 48, header.begin() + 52), "fmt ");
  EXPECT_EQ(std::string(header.begin() + 72, header.begin() + 76), "data");

  // libsndfile takes the true length, and the word at the end came through the move intact.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  const double seconds = static_cast<double>(info.frames) / info.samplerate;
  // The word must add at least 0.3 s to the silence, and the upper bound catches a length that is
  // wrong by more than a few seconds.
  EXPECT_GT(seconds, Minutes * 60.0 + 0.3);
  EXPECT_LT(seconds, Minutes * 60.0 + 5.0);
  // The last three seconds. The buffer's size serves both as frames to seek back and as shorts to
  // read, which agree for one channel.
  std::vector<short> tail(static_cast<std::size_t>(info.samplerate) * 3);
  sf_seek(file, info.frames - static_cast<sf_count_t>(tail.size()), SEEK_SET);
  EXPECT_EQ(sf_read_short(file, tail.data(), static_cast<sf_count_t>(tail.size())), static_cast<sf_count_t>(tail.size()));
  sf_close(file);
  EXPECT_GT(Peak(tail), 1000);
}

}  // namespace
