#pragma once
// Writes PCM into a wave file as it arrives, without buffering, so that every failure is known at the
// write that met it. The file is a plain RIFF WAVE (a 16-byte PCM `fmt ` chunk and a `data` chunk);
// one whose sizes outgrow RIFF's 32 bits becomes RF64 at the close, its data moved up to make room for
// the `ds64` chunk that holds the true sizes. Whatever happens, the header the close leaves matches
// the whole frames that the file really holds; a move that fails partway leaves a file of no data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sapi/sapi.h"

namespace sapi {

class WaveFileWriter {
 public:
  // Creates or empties the file and writes the header of an empty file.
  HRESULT Create(const std::string& path, const WAVEFORMATEX& format);
  WaveFileWriter() = default;
  ~WaveFileWriter();
  WaveFileWriter(const WaveFileWriter&) = delete;
  WaveFileWriter& operator=(const WaveFileWriter&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  // Appends whole frames; *appended says how many bytes the file kept. After a failure every further
  // call fails the same way.
  HRESULT Append(const void* data, std::size_t size, std::size_t* appended);
  // Completes the header and closes the file; fails when the file is not all that was given to it.
  HRESULT Close();

  // The header of a plain RIFF WAVE file holding dataBytes of PCM, as Close writes it.
  static std::vector<std::byte> RiffHeader(const WAVEFORMATEX& format, std::uint64_t dataBytes);

 private:
  // Writes all of data at offset, or fails; *written says how much got there.
  HRESULT WriteAt(const void* data, std::size_t size, std::uint64_t offset, std::size_t* written = nullptr);
  HRESULT CompleteHeader();
  // Moves the data up by distance bytes. A failure leaves dataInPlace false once any of it has moved.
  HRESULT MoveDataUp(std::uint64_t distance, bool& dataInPlace);
  void Fail(HRESULT hr);

  int descriptor_ = -1;
  WAVEFORMATEX format_{};
  std::uint64_t dataBytes_ = 0;   // whole frames on disk after the header
  HRESULT failure_ = S_OK;
};

}  // namespace sapi
