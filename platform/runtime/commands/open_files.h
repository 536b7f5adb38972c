#pragma once
// The table of files that OpenFile opened, by number. Numbers start at 1 and are never given out twice
// in a run, so a number kept after CloseFile never names a later file.
#include <string>

namespace runtime {

// True when a file of the table is the file at path (the same file, under whatever name).
bool IsHeldOpen(const std::string& path);

}  // namespace runtime
