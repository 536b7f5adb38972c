/*
 * Measures both texts, then copies them back to back into one block of exactly the needed size.
 */
#include "reader/joined_text.h"

#include <cstring>

#include "platform/runtime/runtime.h"

// Neither pointer may be null, since strlen reads both.
char* JoinedText(const char* first, const char* second) {
  const std::size_t firstLength = std::strlen(first);
  const std::size_t secondLength = std::strlen(second);
  auto* joined = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(firstLength + secondLength + 1)));
  std::memcpy(joined, first, firstLength);
  // The extra byte brings the terminator along: "ab" and ".wav" fill 2 + 4 + 1 = 7 bytes.
  std::memcpy(joined + firstLength, second, secondLength + 1);
  return joined;
}
