/*
 * Allocates, measures and frees strings whose pointer leads to the text, four bytes into the heap
 * block. The length sits in front of that pointer, so zeros inside the text do not shorten it.
 * Freeing steps back to the block's start, so only pointers allocated here may be passed in.
 */
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "platform/com/com_runtime.h"

namespace {

using LengthPrefix = std::uint32_t;   // the text's length in bytes, just before the text

char* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - sizeof(LengthPrefix); }

}  // namespace

BSTR SysAllocString(const WCHAR* text) {
  if (!text) return nullptr;
  std::size_t length = std::char_traits<WCHAR>::length(text);
  if (length > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
  // The prefix counts bytes in 32 bits, so at most 2147483647 two-byte units fit; longer requests
  // give null.
  constexpr std::size_t MaxLength = std::numeric_limits<LengthPrefix>::max() / sizeof(WCHAR);
  if (length > MaxLength) return nullptr;
  std::size_t bytes = std::size_t{length} * sizeof(WCHAR);
  auto* block = new (std::nothrow) char[sizeof(LengthPrefix) + bytes + sizeof(WCHAR)];
  if (!block) return nullptr;
  auto prefix = static_cast<LengthPrefix>(bytes);
  std::memcpy(block, &prefix, sizeof prefix);
  char* body = block + sizeof(LengthPrefix);
  if (text) std::memcpy(body, text, bytes);
  else std::memset(body, 0, bytes);
  std::memset(body + bytes, 0, sizeof(WCHAR));
  return reinterpret_cast<BSTR>(body);
}

void SysFreeString(BSTR text) {
  if (text) delete[] BlockOf(text);
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  LengthPrefix bytes;
  std::memcpy(&bytes, BlockOf(text), sizeof bytes);
  return bytes / sizeof(WCHAR);
}
