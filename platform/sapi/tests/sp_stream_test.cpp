/*
 * Checks streams bound to wave files by what ends up on the disk: which binds are refused, how
 * Close or the last release finishes a file, and what is left when space runs out. The tests work
 * in a folder named after the process, made in SetUp and removed in TearDown. Contents are
 * compared byte by byte with ExpectedWaveFile or read through libsndfile with ReadWave. A stream
 * has to be closed or released before its file is judged complete.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sapi/testing/file_size_limit.h"
#include "platform/sapi/tests/sapi_test_support.h"

namespace {

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Stream buffer iterators take the bytes as they are, where formatted reading would skip white
  // space.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A plain RIFF WAVE file as it has always been written: a 16-byte PCM fmt chunk, the data chunk and a
// pad byte after odd data.
std::vector<unsigned char> ExpectedWaveFile(const WAVEFORMATEX& format, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> bytes;
  auto text = [&](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
  // Writes the lowest byte first, as RIFF wants: 22050 is 0x5622 and becomes 22 56.
  auto number = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  const auto size = static_cast<std::uint32_t>(data.size());
  text("RIFF");
  // The bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's header,
  // then the data and its pad byte. Three bytes of data give 36 + 3 + 1 = 40.
  number(36 + size + size % 2, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);
  number(format.nChannels, 2);
  number(format.nSamplesPerSec, 4);
  number(format.nAvgBytesPerSec, 4);
  number(format.nBlockAlign, 2);
  number(format.wBitsPerSample, 2);
  text("data");
  // The data size leaves out the pad byte, unlike the RIFF size above.
  number(size, 4);
  bytes.insert(bytes.end(), data.begin(), data.end());
  if (size % 2 != 0) bytes.push_back(0);
  return bytes;
}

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
  // The derived fields must agree with the others: one channel of 16 bits is 2 bytes a frame, and
  // 22050 frames make 44100 bytes a second.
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
  // Has to exist before the loop, since the last case uses it as if it were a folder.
  std::ofstream(PathOf("plain.txt")) << "x";
  for (const auto& c : cases) {
    HRESULT result = S_OK;
    EXPECT_FALSE(BindFile(c.name, mono16_, &result)) << c.what;
    EXPECT_LT(result, 0) << c.what;
  }
  // A bind does not make the folders that its path lacks.
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));

  ComPtr<ISpStream> stream;
  ASSERT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, stream.PutVoid()), 0);
  EXPECT_LT(stream->BindToFile(nullptr, SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &mono16_, 0), 0);
  // The numbers agree with each other (22050 frames of 4 bytes are 88200 bytes a second), so it is
  // the format tag that must be refused.
  const WAVEFORMATEX notPcm{3, 1, 22050, 88200, 4, 32, 0};
  EXPECT_LT(stream->BindToFile(Utf16(PathOf("float.wav")).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &notPcm, 0), 0);
  // Here the structure is good PCM and the format id alone is the reason to refuse.
  EXPECT_LT(stream->BindToFile(Utf16(PathOf("text.wav")).c_str(), SPFM_CREATE_ALWAYS, &SPDFID_Text, &mono16_, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("float.wav")));
}

TEST_F(SpStreamTest, FileIsCompleteOnceTheLastReferenceGoes) {
  const std::string path = PathOf("tone.wav");
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), mono16_);
    ASSERT_TRUE(stream);
    std::vector<short> samples(1000);
    // The highest value is 999 * 30 = 29970, which still fits in a short, so the last sample can
    // be checked without wrapping.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i * 30);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(samples.data(), 2000, &written), S_OK);
    EXPECT_EQ(written, 2000u);
    // A second reference through a base interface, so that the Reset below is not the last
    // release. The file is finished when shared goes at the end of this block.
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
  // The temporary pointer is reset at once, so the file is bound and finished without a single
  // write.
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
  // Five bytes are two stereo frames of 2 bytes and one byte over. The call still succeeds, so a
  // caller learns of the byte left out from written alone.
  EXPECT_EQ(stream->Write(frames, 5, &written), S_OK);
  EXPECT_EQ(written, 4u);   // whole frames only
  EXPECT_EQ(stream->Close(), S_OK);
  EXPECT_EQ(stream->Write(frames, 2, &written), SPERR_STREAM_CLOSED);
  const WaveFile wave = ReadWave(PathOf("s8.wav"));
  EXPECT_EQ(wave.info.frames, 2);
  EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);

  // A stream that was not bound yet answers with another error than one that was closed.
  ComPtr<ISpStream> unbound;
  ASSERT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, unbound.PutVoid()), 0);
  EXPECT_EQ(unbound->GetFormat(&id, &format), SPERR_UNINITIALIZED);
  EXPECT_EQ(unbound->Write(frames, 2, &written), SPERR_UNINITIALIZED);
}

TEST_F(SpStreamTest, SmallFilesKeepTheirPlainRiffBytes) {
  const struct {
    const char* what;
    WAVEFORMATEX format;
    std::size_t bytes;
  } cases[] = {
      {"16-bit mono", mono16_, 2000},
      {"8-bit stereo", {WAVE_FORMAT_PCM, 2, 16000, 32000, 2, 8, 0}, 4},
      {"8-bit mono, odd length", {WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0}, 3},
      {"16-bit stereo", {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0}, 8},
      {"empty", mono16_, 0},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> data(c.bytes);
    // The first bytes are 1, 8 and 15, so in the case of odd length the zero pad byte differs from
    // the data before it.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + 1);
    // The cases share one name, so each bind after the first also replaces the file of the case
    // before.
    const std::string path = PathOf("small.wav");
    ComPtr<ISpStream> stream = BindFile(Utf16(path), c.format);
    ASSERT_TRUE(stream) << c.what;
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK) << c.what;
    EXPECT_EQ(stream->Close(), S_OK) << c.what;
    EXPECT_EQ(FileBytes(path), ExpectedWaveFile(c.format, data)) << c.what;
  }
}

TEST_F(SpStreamTest, DiskFullFailsTheWriteAndTheCloseAndTheFileHoldsWholeFrames) {
  const std::string path = PathOf("full.wav");
  std::vector<unsigned char> data(2000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i);
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), mono16_);
    ASSERT_TRUE(stream);
    // Room for the 44-byte header, 500 frames of 2 bytes and one byte more. The limit is declared
    // after the stream and so is lifted before the stream is destroyed, but it still holds during
    // Close.
    const sapi::testing::FileSizeLimit full(44 + 1001);
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data.data(), 2000, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 1000u);   // the half frame that fitted is not kept
    // One byte is left below the limit, so even a single frame of 2 bytes cannot be added.
    EXPECT_EQ(stream->Write(data.data(), 2, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 0u);
    // Close repeats the failure although the file it leaves is well formed, so a caller that looks
    // at Close alone still learns that sound is missing.
    EXPECT_EQ(stream->Close(), STG_E_MEDIUMFULL);
  }
  // The sizes in the header must count the 1000 bytes kept, not the 2000 that were offered.
  EXPECT_EQ(FileBytes(path), ExpectedWaveFile(mono16_, {data.begin(), data.begin() + 1000}));
  EXPECT_EQ(ReadWave(path).info.frames, 500);
}

TEST_F(SpStreamTest, NoRoomForThePadByteDropsTheLastFrame) {
  const WAVEFORMATEX mono8{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0};
  const std::string path = PathOf("pad.wav");
  const std::vector<unsigned char> data = {10, 20, 30};
  {
    ComPtr<ISpStream> stream = BindFile(Utf16(path), mono8);
    ASSERT_TRUE(stream);
    // The three data bytes just fit, but their odd length needs a fourth byte for padding, so the
    // shortage first shows in Close.
    const sapi::testing::FileSizeLimit full(44 + 3);
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data.data(), 3, &written), S_OK);
    EXPECT_EQ(stream->Close(), STG_E_MEDIUMFULL);
  }
  // Without its last frame the data has an even length of 2 and needs no pad byte, which keeps the
  // file valid within the limit.
  EXPECT_EQ(FileBytes(path), ExpectedWaveFile(mono8, {10, 20}));
}

// On Linux a write to /dev/full fails with ENOSPC while opening it succeeds, so this error shows
// that binding itself writes to the file and reports what came of it.
TEST_F(SpStreamTest, BindingToADeviceThatIsAlwaysFullFails) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  HRESULT result = S_OK;
  EXPECT_FALSE(BindFile(u"/dev/full", mono16_, &result));
  EXPECT_EQ(result, STG_E_MEDIUMFULL);
}

}  // namespace
