#pragma once
// File names as the reader writes them (GBK) turned into the bytes the file system takes, and the
// read-only rule of the file commands.
#include <string>
#include <string_view>

namespace runtime {

std::string FileSystemPath(std::string_view gbkName);
// A file none of whose write permission bits is set counts as read-only for every user, root too,
// as a read-only file does on the system the programs were written for.
bool IsReadOnlyFile(const std::string& path);

}  // namespace runtime
