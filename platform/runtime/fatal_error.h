#pragma once
// The runtime's fatal path: the error box titled "错误", then the clean-up, then exit code -1.
#include <QString>
#include <optional>

namespace runtime {

// The box's text: "运行时出错!", an empty line, then "错误代码：" with the code when known and
// "错误信息：" with the message.
QString ErrorBoxText(const QString& message, std::optional<int> code = std::nullopt);

[[noreturn]] void EndWithErrorBox(const QString& message, std::optional<int> code = std::nullopt);

}  // namespace runtime
