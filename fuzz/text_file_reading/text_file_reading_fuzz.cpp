// Reading a text file as the runtime's ReadText does: the input's first two bytes give the length asked
// for (0: to the end), the rest is the file, held in memory behind a real descriptor. The text handed
// out is a prefix of the file, within the length, without a zero byte.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/commands/text_file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t asked = data[0] | std::size_t{data[1]} << 8;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
  const int descriptor = memfd_create("text-file", MFD_CLOEXEC);
  if (descriptor < 0) std::abort();
  if (write(descriptor, file.data(), file.size()) != static_cast<ssize_t>(file.size()) ||
      lseek(descriptor, 0, SEEK_SET) != 0) {
    std::abort();
  }
  const std::size_t limit = asked == 0 ? file.size() + 1 : asked;
  std::string bytes;
  if (!runtime::ReadUpTo(descriptor, limit, bytes)) std::abort();
  close(descriptor);
  if (bytes.size() > limit || file.substr(0, bytes.size()) != bytes) std::abort();
  const std::string_view text = runtime::CutAtTextEnd(bytes);
  if (text.size() > bytes.size() || text.find('\0') != std::string_view::npos) std::abort();
  return 0;
}
