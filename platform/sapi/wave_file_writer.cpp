#include "platform/sapi/wave_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include "platform/sapi/failure.h"

namespace sapi {
namespace {

constexpr std::uint64_t RiffHeaderBytes = 44;
// The ds64 chunk: its id and size, the RIFF size, the data size, the frame count and an empty table.
constexpr std::uint64_t Ds64ChunkBytes = 8 + 28;
constexpr std::uint64_t RiffLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t MovePieceBytes = 8 << 20;

class HeaderBytes {
 public:
  void Tag(const char (&tag)[5]) { Raw(tag, 4); }
  void U16(std::uint16_t value) { Raw(&value, 2); }   // RIFF is little-endian, as this machine is
  void U32(std::uint32_t value) { Raw(&value, 4); }
  void U64(std::uint64_t value) { Raw(&value, 8); }
  void PcmFormatChunk(const WAVEFORMATEX& format) {
    Tag("fmt ");
    U32(16);
    U16(WAVE_FORMAT_PCM);
    U16(format.nChannels);
    U32(format.nSamplesPerSec);
    U32(format.nAvgBytesPerSec);
    U16(format.nBlockAlign);
    U16(format.wBitsPerSample);
  }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  void Raw(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::byte*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
  }
  std::vector<std::byte> bytes_;
};

std::vector<std::byte> Rf64Header(const WAVEFORMATEX& format, std::uint64_t dataBytes) {
  HeaderBytes header;
  header.Tag("RF64");
  header.U32(0xFFFFFFFF);
  header.Tag("WAVE");
  header.Tag("ds64");
  header.U32(28);
  header.U64(RiffHeaderBytes + Ds64ChunkBytes + dataBytes + dataBytes % 2 - 8);
  header.U64(dataBytes);
  header.U64(dataBytes / format.nBlockAlign);
  header.U32(0);
  header.PcmFormatChunk(format);
  header.Tag("data");
  header.U32(0xFFFFFFFF);
  return header.Take();
}

}  // namespace

std::vector<std::byte> WaveFileWriter::RiffHeader(const WAVEFORMATEX& format, std::uint64_t dataBytes) {
  HeaderBytes header;
  header.Tag("RIFF");
  header.U32(static_cast<std::uint32_t>(RiffHeaderBytes - 8 + dataBytes + dataBytes % 2));
  header.Tag("WAVE");
  header.PcmFormatChunk(format);
  header.Tag("data");
  header.U32(static_cast<std::uint32_t>(dataBytes));
  return header.Take();
}

HRESULT WaveFileWriter::Create(const std::string& path, const WAVEFORMATEX& format) {
  descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor_ < 0) return HresultFromErrno(errno);
  format_ = format;
  const std::vector<std::byte> header = RiffHeader(format, 0);
  const HRESULT hr = WriteAt(header.data(), header.size(), 0);
  if (Failed(hr)) {
    close(descriptor_);
    descriptor_ = -1;
  }
  return hr;
}

WaveFileWriter::~WaveFileWriter() { Close(); }

HRESULT WaveFileWriter::WriteAt(const void* data, std::size_t size, std::uint64_t offset, std::size_t* written) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  HRESULT hr = S_OK;
  while (done < size) {
    const ssize_t count = pwrite(descriptor_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      hr = HresultFromErrno(count < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  if (written != nullptr) *written = done;
  return hr;
}

void WaveFileWriter::Fail(HRESULT hr) {
  if (Succeeded(failure_)) failure_ = hr;
}

HRESULT WaveFileWriter::Append(const void* data, std::size_t size, std::size_t* appended) {
  *appended = 0;
  if (Failed(failure_)) return failure_;
  std::size_t done = 0;
  HRESULT hr = WriteAt(data, size, RiffHeaderBytes + dataBytes_, &done);
  if (Failed(hr)) {
    // A frame cut short by the failure is no sample: the file keeps whole frames only.
    done -= done % format_.nBlockAlign;
    if (ftruncate(descriptor_, static_cast<off_t>(RiffHeaderBytes + dataBytes_ + done)) != 0) {
      hr = HresultFromErrno(errno);
    }
    Fail(hr);
  }
  dataBytes_ += done;
  *appended = done;
  return hr;
}

HRESULT WaveFileWriter::MoveDataUp(std::uint64_t distance, bool& dataInPlace) {
  dataInPlace = true;
  const std::uint64_t end = RiffHeaderBytes + dataBytes_ + dataBytes_ % 2;
  // Claim the room first, so that a full disk leaves the data where it was.
  const std::vector<char> room(distance, '\0');
  if (const HRESULT hr = WriteAt(room.data(), room.size(), end); Failed(hr)) return hr;
  // From the end backwards, so that no byte is overwritten before it has moved.
  std::vector<char> piece(MovePieceBytes);
  for (std::uint64_t top = end; top > RiffHeaderBytes;) {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), top - RiffHeaderBytes));
    const std::uint64_t from = top - size;
    for (std::size_t read = 0; read < size;) {
      const ssize_t count = pread(descriptor_, piece.data() + read, size - read, static_cast<off_t>(from + read));
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return HresultFromErrno(count < 0 ? errno : EIO);
      read += static_cast<std::size_t>(count);
    }
    dataInPlace = false;
    if (const HRESULT hr = WriteAt(piece.data(), size, from + distance); Failed(hr)) return hr;
    top = from;
  }
  return S_OK;
}

HRESULT WaveFileWriter::CompleteHeader() {
  if (dataBytes_ % 2 != 0) {
    const char pad = 0;
    if (const HRESULT hr = WriteAt(&pad, 1, RiffHeaderBytes + dataBytes_); Failed(hr)) {
      // Only 8-bit mono has odd sizes: without room for the pad byte, its last frame goes.
      Fail(hr);
      --dataBytes_;
      if (ftruncate(descriptor_, static_cast<off_t>(RiffHeaderBytes + dataBytes_)) != 0) return HresultFromErrno(errno);
    }
  }
  if (RiffHeaderBytes - 8 + dataBytes_ + dataBytes_ % 2 > RiffLimit) {
    bool dataInPlace = true;
    const HRESULT hr = MoveDataUp(Ds64ChunkBytes, dataInPlace);
    if (Succeeded(hr)) {
      const std::vector<std::byte> header = Rf64Header(format_, dataBytes_);
      return WriteAt(header.data(), header.size(), 0);
    }
    Fail(hr);
    // Data still in place keeps as much as a plain header can describe: whole frames, and an even
    // count, so that no pad byte is needed. Data moved in part is scrambled, and the file claims none.
    const std::uint64_t evenFrames = std::lcm<std::uint64_t>(format_.nBlockAlign, 2);
    const std::uint64_t longest = RiffLimit - (RiffHeaderBytes - 8);
    dataBytes_ = dataInPlace ? longest - longest % evenFrames : 0;
    if (ftruncate(descriptor_, static_cast<off_t>(RiffHeaderBytes + dataBytes_)) != 0) return HresultFromErrno(errno);
  }
  const std::vector<std::byte> header = RiffHeader(format_, dataBytes_);
  return WriteAt(header.data(), header.size(), 0);
}

HRESULT WaveFileWriter::Close() {
  if (descriptor_ < 0) return S_OK;
  HRESULT hr = CompleteHeader();
  if (close(descriptor_) != 0 && Succeeded(hr)) hr = HresultFromErrno(errno);
  descriptor_ = -1;
  return Failed(failure_) ? failure_ : hr;
}

}  // namespace sapi
