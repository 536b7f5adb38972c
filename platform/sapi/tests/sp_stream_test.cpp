#include <filesystem>
#include <fstream>

#include "platform/sapi/tests/sapi_test_support.h"

namespace {

class SpStreamTest : public SapiTest {
 protected:
  void SetUp() override {
    SapiTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("sapi-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    SapiTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  const WAVEFORMATEX mono16_{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
};

TEST_F(SpStreamTest, BindFailuresAreNegativeAndCreateNothing) {
  std::filesystem::create_directories(folder_ / "folder");
  const struct {
    const char* what;
    std::u16string name;
  } cases[] = {
      {"empty name", u""},
      {"missing folder", Utf16(PathOf("missing/out.wav"))},
      {"a folder in place of the file", Utf16(PathOf("folder"))},
      {"a file in place of a folder", Utf16(PathOf("plain.txt/out.wav"))},
  };
  std::ofstream(PathOf("plain.txt")) << "x";
  for (const auto& c : cases) {
    HRESULT result = S_OK;
    EXPECT_FALSE(BindFile(c.name, mono16_, &result)) << c.what;
    EXPECT_LT(result, 0) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));

  ComPtr<ISpStream> stream;
  ASSERT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, stream.PutVoid()), 0);
  EXPECT_LT(stream->BindToFile(nullptr, SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &mono16_, 0), 0);
  const WAVEFORMATEX notPcm{3, 1, 22050, 88200, 4, 32, 0};
  EXPECT_LT(stream->BindToFile(Utf16(PathOf("float.wav")).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &notPcm, 0), 0);
  EXPECT_LT(stream->BindToFile(Utf16(PathOf("text.wav")).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_Text, &mono16_, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("float.wav")));
}

TEST_F(SpStreamTest, FileIsCompleteOnceTheLastReferenceGoes) {
  const std::string path = PathOf("tone.wav");
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), mono16_);
    ASSERT_TRUE(stream);
    std::vector<short> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i * 30);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(samples.data(), 2000, &written), S_OK);
    EXPECT_EQ(written, 2000u);
    ComPtr<ISpStreamFormat> shared = ComPtr<ISpStreamFormat>::Share(stream.Get());
    stream.Reset();
    // Another reference still holds the file open: written as it came, not yet finished.
    EXPECT_GE(std::filesystem::file_size(path), 2000u);
  }
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.info.frames, 1000);
  EXPECT_EQ(wave.info.samplerate, 22050);
  EXPECT_EQ(wave.info.channels, 1);
  EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(wave.samples[999], static_cast<short>(999 * 30));
}

TEST_F(SpStreamTest, CreateAlwaysEmptiesAnExistingFile) {
  const std::string path = PathOf("old.wav");
  std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
  BindFile(Utf16(path), mono16_).Reset();
  const WaveFile wave = ReadWave(path);
  ASSERT_TRUE(wave.opened);
  EXPECT_EQ(wave.info.frames, 0);
  EXPECT_LT(std::filesystem::file_size(path), 100u);
}

TEST_F(SpStreamTest, ReportsItsFormatAndRefusesWritesOnceClosed) {
  const WAVEFORMATEX stereo8{WAVE_FORMAT_PCM, 2, 16000, 32000, 2, 8, 0};
  ComPtr<ISpStream> stream = BindFile(Utf16(PathOf("s8.wav")), stereo8);
  ASSERT_TRUE(stream);
  GUID id = GUID_NULL;
  WAVEFORMATEX* format = nullptr;
  ASSERT_EQ(stream->GetFormat(&id, &format), S_OK);
  EXPECT_EQ(id, SPDFID_WaveFormatEx);
  EXPECT_EQ(std::memcmp(format, &stereo8, sizeof stereo8), 0);
  CoTaskMemFree(format);

  const unsigned char frames[6] = {128, 128, 255, 0, 1};
  ULONG written = 0;
  EXPECT_EQ(stream->Write(frames, 5, &written), S_OK);
  EXPECT_EQ(written, 4u);   // whole frames only
  EXPECT_EQ(stream->Close(), S_OK);
  EXPECT_EQ(stream->Write(frames, 2, &written), SPERR_STREAM_CLOSED);
  const WaveFile wave = ReadWave(PathOf("s8.wav"));
  EXPECT_EQ(wave.info.frames, 2);
  EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);

  ComPtr<ISpStream> unbound;
  ASSERT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, unbound.PutVoid()), 0);
  EXPECT_EQ(unbound->GetFormat(&id, &format), SPERR_UNINITIALIZED);
  EXPECT_EQ(unbound->Write(frames, 2, &written), SPERR_UNINITIALIZED);
}

}  // namespace
