#include "platform/win/messages.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Message {
  std::uint64_t serial;
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Set for a message sent from another thread, which waits for the result.
  std::shared_ptr<std::promise<LRESULT>> reply;
};

// The queue of one thread; windows keep their owner's queue alive, so a post never finds it gone.
struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Message> messages;
  std::uint64_t nextSerial = 1;
  bool closed = false;   // its thread has ended: nothing will be delivered any more
  // Held while the hook runs, so that once SetWakeUpHook returns no call of the old hook is under way.
  // Recursive, so that a hook may itself post.
  std::recursive_mutex hookMutex;
  std::function<void()> wakeUpHook;
};

// Closes the queue when its thread ends, so that senders waiting on it are let go and posts fail.
struct QueueOwner {
  std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
  QueueOwner() = default;
  QueueOwner(const QueueOwner&) = delete;
  QueueOwner& operator=(const QueueOwner&) = delete;
  ~QueueOwner() {
    {
      std::lock_guard hookLock(queue->hookMutex);
      queue->wakeUpHook = nullptr;
    }
    std::deque<Message> dropped;
    std::lock_guard lock(queue->mutex);
    queue->closed = true;
    dropped.swap(queue->messages);
  }
};

const std::shared_ptr<ThreadQueue>& CurrentQueue() {
  thread_local QueueOwner owner;
  return owner.queue;
}

struct Window {
  WNDPROC procedure;
  std::thread::id owner;
  std::shared_ptr<ThreadQueue> queue;
};

// Handles are serial numbers, never reused, so a destroyed window's handle stays invalid for good.
struct WindowTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<Window>> windows;
  std::uintptr_t nextHandle = 1;
};

// Lives until the process ends, so that static destructors of other layers and threads still running at
// exit may call in.
WindowTable& Windows() {
  static WindowTable& table = *new WindowTable;
  return table;
}

std::shared_ptr<Window> FindWindow(HWND handle) {
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  auto found = table.windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == table.windows.end() ? nullptr : found->second;
}

bool Enqueue(const Window& window, Message message) {
  ThreadQueue& queue = *window.queue;
  {
    std::lock_guard lock(queue.mutex);
    if (queue.closed) return false;
    message.serial = queue.nextSerial++;
    queue.messages.push_back(std::move(message));
  }
  queue.arrived.notify_all();
  std::lock_guard hookLock(queue.hookMutex);
  // A copy, since the hook may replace itself while it runs.
  if (std::function<void()> hook = queue.wakeUpHook) hook();
  return true;
}

// Delivers one message; a window destroyed since it was queued gets nothing and the sender gets 0.
bool Deliver(const Message& message) {
  std::shared_ptr<Window> window = FindWindow(message.window);
  LRESULT result = window ? window->procedure(message.window, message.message, message.wParam, message.lParam) : 0;
  if (message.reply) message.reply->set_value(result);
  return window != nullptr;
}

}  // namespace

HWND CreateMessageWindow(WNDPROC procedure) {
  if (!procedure) return nullptr;
  auto window = std::make_shared<Window>(Window{std::move(procedure), std::this_thread::get_id(), CurrentQueue()});
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  std::uintptr_t handle = table.nextHandle++;
  table.windows.emplace(handle, std::move(window));
  return reinterpret_cast<HWND>(handle);
}

BOOL DestroyWindow(HWND window) {
  std::shared_ptr<Window> destroyed;   // released after the lock, in case the procedure owns windows
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  auto found = table.windows.find(reinterpret_cast<std::uintptr_t>(window));
  if (found == table.windows.end()) return FALSE;
  destroyed = std::move(found->second);
  table.windows.erase(found);
  return TRUE;
}

BOOL IsWindow(HWND window) { return FindWindow(window) ? TRUE : FALSE; }

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> window = FindWindow(handle);
  if (!window) return 0;
  if (window->owner == std::this_thread::get_id()) return window->procedure(handle, message, wParam, lParam);
  auto reply = std::make_shared<std::promise<LRESULT>>();
  std::future<LRESULT> result = reply->get_future();
  if (!Enqueue(*window, Message{0, handle, message, wParam, lParam, std::move(reply)})) return 0;
  try {
    return result.get();
  } catch (const std::future_error&) {
    return 0;   // the owner's queue went away with its thread before delivering the message
  }
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> window = FindWindow(handle);
  if (!window) return FALSE;
  return Enqueue(*window, Message{0, handle, message, wParam, lParam, nullptr}) ? TRUE : FALSE;
}

namespace messages {

int PumpPending() {
  ThreadQueue& queue = *CurrentQueue();
  std::uint64_t last;
  {
    std::lock_guard lock(queue.mutex);
    last = queue.nextSerial - 1;
  }
  // One message at a time, so that a procedure that pumps again (a nested loop) keeps the order.
  int delivered = 0;
  for (;;) {
    Message message;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.messages.empty() || queue.messages.front().serial > last) break;
      message = std::move(queue.messages.front());
      queue.messages.pop_front();
    }
    if (Deliver(message)) ++delivered;
  }
  return delivered;
}

int WaitAndPump(std::chrono::milliseconds timeout) {
  ThreadQueue& queue = *CurrentQueue();
  {
    std::unique_lock lock(queue.mutex);
    queue.arrived.wait_for(lock, timeout, [&] { return !queue.messages.empty(); });
  }
  return PumpPending();
}

void SetWakeUpHook(std::function<void()> hook) {
  ThreadQueue& queue = *CurrentQueue();
  std::lock_guard lock(queue.hookMutex);
  queue.wakeUpHook = std::move(hook);
}

}  // namespace messages
