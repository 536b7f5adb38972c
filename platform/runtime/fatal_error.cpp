/*
 * Ends the program after a fatal error: the text is composed, shown in a modal box, and clean-up
 * and exit follow once the box closes.
 */
#include "platform/runtime/fatal_error.h"

#include <cstdlib>
#include <exception>

#include "platform/runtime/clean_up.h"
#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/internal/guarded_call.h"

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

// Call only while an exception is being handled, since the bare throw otherwise terminates. An
// exception not derived from std::exception leaves the message empty.
void EndOnEscapedException() {
  QString message;
  try {
    throw;
  } catch (const std::exception& error) {
    message = QString::fromLocal8Bit(error.what());
  } catch (...) {
  }
  EndWithErrorBox(message);
}

}  // namespace runtime
