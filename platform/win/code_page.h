#pragma once
// Code-page conversion between 8-bit text and UTF-16. CP_ACP, the system code page, is GBK as Windows has
// it (code page 936: 0x80 is the euro sign, the user-defined areas are the Private Use Area from U+E000),
// converted by table lookups in one pass; a size query is a pass that only counts. Sizes and results
// follow the documented contract: a size query with a zero-sized output, the whole text with its
// terminator for a length of -1, 0 for a buffer that is too small or a result too large for an int,
// never a read past the end of the input.
//
// Malformed input: every byte that does not start a valid character (a lone lead byte at the end, a lead
// byte with an invalid trail byte) becomes U+FFFD, and decoding goes on with the next byte. In
// UTF-8 each malformed sequence becomes one U+FFFD. Flags are accepted and ignored.
#include <string>
#include <string_view>

#include "platform/win/types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_GBK = 936;
constexpr UINT CP_UTF8 = 65001;

// Returns the number of UTF-16 units written (or needed, when cchWideChar is 0); 0 on failure.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* multiByte, int cbMultiByte,
                        WCHAR* wideChar, int cchWideChar);

// Returns the number of bytes written (or needed, when cbMultiByte is 0); 0 on failure. A character that
// the code page lacks becomes defaultChar (the code page's own, "?", when null); *usedDefaultChar tells.
// For CP_UTF8 both must be null, as documented; an unpaired surrogate then becomes U+FFFD.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wideChar, int cchWideChar,
                        char* multiByte, int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar);

// True when the byte leads double-byte characters of the system code page (0x81 to 0xFE in GBK).
BOOL IsDBCSLeadByte(BYTE byte);

// Lower-cases length bytes of system-code-page text in place, one character at a time as the conversion
// reads them: single-byte letters A to Z, double-byte characters as a whole into their lower-case
// double-byte character, never split.
// Returns the number of bytes processed.
DWORD CharLowerBuffA(char* text, DWORD length);

// The same conversions for whole texts held in std::string and std::u16string. Encode uses "?" (U+FFFD
// in UTF-8) for each character the code page lacks. An unknown code page gives an empty result.
namespace code_page {
std::u16string Decode(UINT codePage, std::string_view bytes);
std::string Encode(UINT codePage, std::u16string_view text, bool* usedDefaultChar = nullptr);
}  // namespace code_page
