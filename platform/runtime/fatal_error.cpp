#include "platform/runtime/fatal_error.h"

#include <cstdlib>

#include "platform/runtime/clean_up.h"
#include "platform/runtime/dialog_host.h"
#include "platform/runtime/gbk_text.h"

namespace runtime {

QString ErrorBoxText(const QString& message, std::optional<int> code) {
  QString text = QStringLiteral("运行时出错!\n");
  if (code.has_value()) text += QStringLiteral("\n错误代码：%1").arg(*code);
  if (!message.isEmpty()) text += QStringLiteral("\n错误信息：") + message;
  return text;
}

void EndWithErrorBox(const QString& message, std::optional<int> code) {
  ShowErrorBox(ToGbk(ErrorBoxText(message, code)));
  RunCleanUp();
  std::exit(-1);
}

}  // namespace runtime
