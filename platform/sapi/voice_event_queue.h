#pragma once
// A voice's event queue and its notification. Events are raised on the voice's thread, or on the
// caller's while it speaks to a stream; the callback reaches the thread that registered it only
// through a message window of that thread, and never runs once the queue is gone.
#include <deque>
#include <memory>
#include <mutex>

#include "platform/sapi/sapi.h"
#include "platform/win/messages.h"

namespace sapi {

class VoiceEventQueue {
 public:
  VoiceEventQueue() = default;
  ~VoiceEventQueue();
  VoiceEventQueue(const VoiceEventQueue&) = delete;
  VoiceEventQueue& operator=(const VoiceEventQueue&) = delete;

  HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest);
  HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched);
  // A null callback stops the notification.
  HRESULT SetNotifyCallback(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam);

  // From any thread.
  void Raise(WORD eventId, ULONG streamNumber, ULONGLONG audioOffset);

 private:
  struct Notification;
  void StopNotifying();

  std::mutex mutex_;
  ULONGLONG eventInterest_ = 0;
  ULONGLONG queuedInterest_ = 0;
  std::deque<SPEVENT> queue_;
  HWND window_ = nullptr;
  std::shared_ptr<Notification> notification_;
};

}  // namespace sapi
