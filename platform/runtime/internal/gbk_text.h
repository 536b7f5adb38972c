#pragma once
// GBK bytes to and from Qt's UTF-16, and texts handed out as heap blocks. The one place in the runtime
// where the code page meets QString. Each converts in one pass after a pass that only counts. A text of
// 2 GiB or more, which neither the code page's calls nor a heap block take, gives an empty result.
#include <QString>
#include <string>
#include <string_view>

namespace runtime {

// A byte that starts no GBK character becomes U+FFFD.
QString FromGbk(std::string_view gbk);
// The text as the ANSI text area holds it: as FromGbk, but a byte that starts no GBK character becomes
// "?", as every character that GBK lacks does. Every other character of GBK text is one that GBK holds.
QString FromGbkAsHeld(std::string_view gbk);
// A character that GBK cannot hold becomes "?"; *replaced tells whether any did.
std::string ToGbk(const QString& text, bool* replaced = nullptr);
// A zero-terminated copy of a GBK text address (null reads as empty).
std::string_view GbkView(const char* text);
// A new zero-terminated heap block (AllocateMemory); null when the text is empty or too long.
char* NewHeapText(std::string_view gbk);
// ToGbk with a CR before each LF, straight into a new heap block, as NewHeapText gives it.
char* NewHeapGbkWithCrLf(const QString& text);

}  // namespace runtime
