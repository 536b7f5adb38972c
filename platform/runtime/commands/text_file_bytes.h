#pragma once
// What reading a text file makes of the file's bytes, apart from the open-file table: a bounded read from
// a descriptor and the cut where the text ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// Reads at most limit bytes from the current position, appending them; false on a read error.
bool ReadUpTo(int descriptor, std::size_t limit, std::string& bytes);

// The text ends before a zero or Ctrl-Z byte. A byte of 128 or more is the first of a pair, whose
// second byte never ends the text unless it is zero, which ends it before the pair.
std::string_view CutAtTextEnd(std::string_view bytes);

}  // namespace runtime
