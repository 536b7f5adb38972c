#pragma once
// The tests are written in UTF-8; the reader's texts are GBK bytes.
#include <string>
#include <string_view>

#include "platform/win/code_page.h"

namespace reader_testing {

inline std::string Gbk(std::string_view utf8) {
  return code_page::Encode(CP_GBK, code_page::Decode(CP_UTF8, utf8));
}
inline std::string Utf8(std::string_view gbk) { return code_page::Encode(CP_UTF8, code_page::Decode(CP_GBK, gbk)); }

}  // namespace reader_testing
