#pragma once
// GBK bytes to and from Qt's UTF-16, and texts handed out as heap blocks. The one place in the runtime
// where the code page meets QString.
#include <QString>
#include <string>
#include <string_view>

namespace runtime {

QString FromGbk(std::string_view gbk);
// A character that GBK cannot hold becomes "?".
std::string ToGbk(const QString& text);
// A zero-terminated copy of a GBK text address (null reads as empty).
std::string_view GbkView(const char* text);
// A new zero-terminated heap block (AllocateMemory); null when the text is empty.
char* NewHeapText(std::string_view gbk);

}  // namespace runtime
