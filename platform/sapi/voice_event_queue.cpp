/*
 * Filters raised events by interest, stores the wanted ones for GetEvents and tells the client
 * through a posted window message. The message handler runs the registered callback, so Raise
 * never calls it directly. One mutex guards the masks, the queue and the current window. Setting a
 * callback first tears down the previous notification.
 */
#include "platform/sapi/voice_event_queue.h"

#include <atomic>
#include <utility>

namespace sapi {
namespace {

constexpr UINT NotifyMessage = 0x8000 + 0x5A1;
// The interest bits that only check that the mask was made on purpose.
constexpr ULONGLONG EventBits = ~SPFEI_FLAGCHECK;

}  // namespace

struct VoiceEventQueue::Notification {
  std::atomic<bool> live{true};
  SPNOTIFYCALLBACK* callback;
  WPARAM wParam;
  LPARAM lParam;
};

VoiceEventQueue::~VoiceEventQueue() { StopNotifying(); }

HRESULT VoiceEventQueue::SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) {
  // Queued events must be a subset of the events of interest: masks of 1 and 3 fail because bit 2
  // is queued only. The check comes before the flag bits are dropped, so it covers them too.
  if ((queuedInterest & ~eventInterest) != 0) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  eventInterest_ = eventInterest & EventBits;
  queuedInterest_ = queuedInterest & EventBits;
  return S_OK;
}

HRESULT VoiceEventQueue::GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) {
  if (events == nullptr && count > 0) return E_POINTER;
  std::lock_guard lock(mutex_);
  ULONG taken = 0;
  while (taken < count && !queue_.empty()) {
    events[taken++] = queue_.front();
    queue_.pop_front();
  }
  if (fetched != nullptr) *fetched = taken;
  return taken == count ? S_OK : S_FALSE;
}

HRESULT VoiceEventQueue::SetNotifyCallback(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam) {
  StopNotifying();
  if (callback == nullptr) return S_OK;
  auto notification = std::make_shared<Notification>();
  notification->callback = callback;
  notification->wParam = wParam;
  notification->lParam = lParam;
  // The handler shares ownership of the notification and does not capture the queue, so a late
  // message still finds valid memory.
  HWND window = CreateMessageWindow([notification](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == NotifyMessage && notification->live.load()) {
      notification->callback(notification->wParam, notification->lParam);
    }
    return 0;
  });
  if (window == nullptr) return E_FAIL;
  std::lock_guard lock(mutex_);
  window_ = window;
  notification_ = std::move(notification);
  return S_OK;
}

void VoiceEventQueue::StopNotifying() {
  HWND window = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Cleared before the window goes, so that a message already posted no longer reaches the
    // callback.
    if (notification_) notification_->live.store(false);
    notification_.reset();
    window = std::exchange(window_, nullptr);
  }
  // Done after the lock is released, so that no window code runs while mutex_ is held.
  if (window != nullptr) DestroyWindow(window);
}

void VoiceEventQueue::Raise(WORD eventId, ULONG streamNumber, ULONGLONG audioOffset) {
  std::lock_guard lock(mutex_);
  const ULONGLONG bit = SpeventBit(eventId);
  if ((eventInterest_ & bit) == 0) return;
  // An event that is of interest but not queued still posts a notification; it just leaves nothing
  // for GetEvents.
  if ((queuedInterest_ & bit) != 0) {
    SPEVENT event{};
    event.eEventId = eventId;
    event.ulStreamNum = streamNumber;
    event.ullAudioStreamOffset = audioOffset;
    queue_.push_back(event);
  }
  if (window_ != nullptr) PostMessageA(window_, NotifyMessage, 0, 0);
}

}  // namespace sapi
