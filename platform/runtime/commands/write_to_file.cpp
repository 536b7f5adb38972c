#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/commands/file_paths.h"
#include "platform/runtime/commands/open_files.h"

namespace runtime {
namespace {

// The bytes of a byte-set argument; null is the empty set, a malformed block is none at all.
std::optional<std::string_view> ByteSetArgument(const ArgumentRecord& record) {
  const auto* header = static_cast<const ByteSetHeader*>(RecordAddress(record));
  if (header == nullptr) return std::string_view{};
  if (header->one != 1 || header->length < 0) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(header + 1), static_cast<std::size_t>(header->length));
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

// The file is the command's alone while it writes: a file that OpenFile holds, or a read-only one, is
// refused, as is any name that is not a regular file or a device that takes writes.
void CoreWriteToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetBoolResult(result, false);
  const std::string path = FileSystemPath(TextArgument(ArgumentAt(count, arguments, 0)));
  const std::optional<std::string_view> bytes = ByteSetArgument(ArgumentAt(count, arguments, 1));
  if (path.empty() || !bytes || IsReadOnlyFile(path) || IsHeldOpen(path)) return;
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return;
  struct stat status {};
  const bool writable = fstat(descriptor, &status) == 0 && (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode));
  const bool written = writable && WriteAll(descriptor, *bytes);
  const bool closed = close(descriptor) == 0;
  SetBoolResult(result, written && closed);
}

void CoreToBytes(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetAddressResult(result, nullptr, DataType::ByteSet);
  const std::string_view text = TextArgument(ArgumentAt(count, arguments, 0));
  if (text.empty() || text.size() > std::numeric_limits<std::int32_t>::max() - sizeof(ByteSetHeader)) return;
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(sizeof(ByteSetHeader) + text.size())));
  const ByteSetHeader header{1, static_cast<std::int32_t>(text.size())};
  std::memcpy(block, &header, sizeof header);
  std::memcpy(block + sizeof header, text.data(), text.size());
  SetAddressResult(result, block, DataType::ByteSet);
}

}  // namespace runtime
