#include "platform/runtime/commands/text_file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace runtime {

bool ReadUpTo(int descriptor, std::size_t limit, std::string& bytes) {
  // Room for what the file holds is made at once, so a large text is not copied as it grows.
  struct stat status {};
  const off_t position = lseek(descriptor, 0, SEEK_CUR);
  if (fstat(descriptor, &status) == 0 && position >= 0 && status.st_size > position) {
    bytes.reserve(std::min(limit, bytes.size() + static_cast<std::size_t>(status.st_size - position)));
  }
  char buffer[65536];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = read(descriptor, buffer, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

std::string_view CutAtTextEnd(std::string_view bytes) {
  // Most texts hold neither byte: then nothing is cut, and no character need be read.
  if (bytes.find('\0') == std::string_view::npos && bytes.find('\x1A') == std::string_view::npos) return bytes;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0 || byte == 26) break;
    if (byte < 128) {
      ++i;
    } else if (i + 1 < bytes.size() && bytes[i + 1] == '\0') {
      break;
    } else {
      i = std::min(i + 2, bytes.size());
    }
  }
  return bytes.substr(0, i);
}

}  // namespace runtime
