/*
 * Keeps one process-wide map from the numbers handed to the program to open descriptors, with the
 * commands that work through it. Opening checks the file before it adds an entry, reading
 * continues from the descriptor's own position, and closing takes the entry out. The counter
 * beside the map only moves forward, and emptying the map does not reset it.
 */
#include "platform/runtime/commands/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <map>
#include <string>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/commands/file_paths.h"
#include "platform/runtime/commands/text_file_bytes.h"
#include "platform/runtime/internal/gbk_text.h"

namespace runtime {
namespace {

struct OpenFileTable {
  std::map<std::int32_t, int> descriptors;
  std::int32_t nextNumber = 1;
};

OpenFileTable& Table() {
  static OpenFileTable table;
  return table;
}

// Only regular files: a device or a pipe could be read forever.
int OpenExistingForReadAndWrite(const std::string& path) {
  if (path.empty() || IsReadOnlyFile(path)) return -1;
  // The kind of file is known only after opening, so O_NONBLOCK keeps the open itself from waiting
  // on a device or pipe. Line by line below, fstat then judges the very file that was opened, and
  // the flag is cleared again.
  const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

// Compares device and inode numbers, so a symbolic or hard link to a held file matches too. A path
// that stat cannot reach counts as not held.
bool IsHeldOpen(const std::string& path) {
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return false;
  for (const auto& [number, descriptor] : Table().descriptors) {
    struct stat held {};
    if (fstat(descriptor, &held) == 0 && held.st_dev == target.st_dev && held.st_ino == target.st_ino) return true;
  }
  return false;
}

// Only the default way is offered: an existing file, read and write, shared. A given mode or share
// is refused rather than taken for the default.
void CoreOpenFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  // Set first, so that each early return reports failure; 0 can never be a file's number.
  SetIntResult(result, 0);
  if (!IsOmitted(ArgumentAt(count, arguments, 1)) || !IsOmitted(ArgumentAt(count, arguments, 2))) return;
  OpenFileTable& table = Table();
  // Stops before the increment below could overflow, so the last number given out is 2147483646.
  if (table.nextNumber == std::numeric_limits<std::int32_t>::max()) return;
  const int descriptor = OpenExistingForReadAndWrite(FileSystemPath(TextArgument(ArgumentAt(count, arguments, 0))));
  if (descriptor < 0) return;
  const std::int32_t number = table.nextNumber++;
  table.descriptors[number] = descriptor;
  SetIntResult(result, number);
}

// Reads to the end, or at most the given length.
void CoreReadText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetAddressResult(result, nullptr, DataType::Text);
  const auto found = Table().descriptors.find(IntArgument(ArgumentAt(count, arguments, 0)));
  if (found == Table().descriptors.end()) return;
  const ArgumentRecord& length = ArgumentAt(count, arguments, 1);
  std::size_t limit = std::numeric_limits<std::int32_t>::max() - 1;   // a heap block holds the text and a zero
  if (!IsOmitted(length)) {
    if (IntArgument(length) <= 0) return;
    limit = static_cast<std::size_t>(IntArgument(length));
  }
  std::string bytes;
  // After a read error the result stays null, even if some bytes had arrived.
  if (!ReadUpTo(found->second, limit, bytes)) return;
  SetAddressResult(result, NewHeapText(CutAtTextEnd(bytes)), DataType::Text);
}

void CoreCloseFile(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  auto& descriptors = Table().descriptors;
  const auto found = descriptors.find(IntArgument(ArgumentAt(count, arguments, 0)));
  if (found == descriptors.end()) return;
  close(found->second);
  // The system may reuse a closed descriptor, so its entry must not outlive it.
  descriptors.erase(found);
}

void CloseAllFiles() {
  for (const auto& [number, descriptor] : Table().descriptors) close(descriptor);
  Table().descriptors.clear();
}

}  // namespace runtime
