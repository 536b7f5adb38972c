#pragma once
// Window handles with window procedures and a message queue per thread, the way other threads reach
// the user-interface thread. SendMessageA to a window of the calling thread runs its procedure before it
// returns; PostMessageA from any thread queues the message for the window's thread, which delivers it
// when that thread pumps (the runtime's event loop does, through the wake-up hook). Messages for a window
// destroyed meanwhile are dropped. Handles are never reused, so IsWindow stays false for a destroyed one.
// Procedures run on the window's thread only. SendMessageA from another thread queues the message and
// blocks until the window's thread pumps it (0 when the window or that thread goes away first); the
// sender does not pump its own queue meanwhile, so two threads must not send to each other.
#include <chrono>
#include <functional>

#include "platform/win/types.h"

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Makes a window owned by the calling thread; null for an empty procedure.
HWND CreateMessageWindow(WNDPROC procedure);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE for an unknown window or one whose thread has ended.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace messages {
// Delivers every message queued for the calling thread so far, oldest first; returns how many.
int PumpPending();
// Waits up to timeout for a message to the calling thread, then pumps; returns how many were delivered.
int WaitAndPump(std::chrono::milliseconds timeout);
// Called, on the posting thread, whenever a message is queued for the calling thread's queue; the
// runtime uses it to schedule PumpPending on its event loop. Replaces the hook; an empty function clears it.
// Once this returns, the old hook is no longer running on any thread. Calls of the hook are serialised, and
// a hook must not wait for the window's thread (a queued wake-up is the way).
void SetWakeUpHook(std::function<void()> hook);
}  // namespace messages
