#include "platform/runtime/message_pump.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/win/messages.h"

namespace runtime {

void StartMessagePump() {
  // The hook runs on the posting thread; the queued call runs on the user-interface thread.
  messages::SetWakeUpHook([] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { messages::PumpPending(); }, Qt::QueuedConnection);
  });
  messages::PumpPending();
}

void StopMessagePump() { messages::SetWakeUpHook({}); }

}  // namespace runtime
