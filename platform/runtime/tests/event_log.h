#pragma once
// What the test handlers saw, in order (each test starts with an empty log), and GBK texts for the
// definitions that the tests load.
#include <QString>
#include <string>
#include <vector>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime_tests {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline std::string Gbk(const char* utf8) { return runtime::ToGbk(QString::fromUtf8(utf8)); }

}  // namespace runtime_tests
