/*
 * Exercises message windows on one thread and across two. A window belongs to the thread that
 * created it: posted messages wait until that thread pumps, while a send hands back the
 * procedure's result. Deliveries are observed through a Recorder or a capturing lambda. Tests that
 * start a thread or wait for a timeout open with a Watchdog, so a lost message ends the process
 * instead of hanging it.
 */
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/testing/watchdog.h"

namespace {

using namespace std::chrono_literals;

// Records what a window's procedure received, and on which thread.
struct Recorder {
  // The three vectors grow together, so the same index in each describes one message. They need no
  // lock, because the procedure runs on the thread that pumps and later checks them.
  std::vector<UINT> messages;
  std::vector<WPARAM> parameters;
  std::vector<std::thread::id> threads;

  // The procedure captures this, so the Recorder must stay in place for as long as its window can
  // receive messages.
  WNDPROC Procedure(LRESULT result = 0) {
    return [this, result](HWND, UINT message, WPARAM wParam, LPARAM) {
      messages.push_back(message);
      parameters.push_back(wParam);
      threads.push_back(std::this_thread::get_id());
      return result;
    };
  }
};

// Pumps the calling thread's queue until done() holds; the watchdog ends a test that never gets there.
template <class Done>
void PumpUntil(Done done) {
  while (!done()) messages::WaitAndPump(50ms);
}

TEST(Messages, SendToAWindowOfTheSameThreadRunsItsProcedureAtOnce) {
  Recorder recorder;
  HWND window = CreateMessageWindow(recorder.Procedure(42));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageA(window, 0x8075, 1, 0), 42);
  EXPECT_EQ(recorder.messages, std::vector<UINT>{0x8075});
  EXPECT_EQ(recorder.parameters, std::vector<WPARAM>{1});
  EXPECT_EQ(messages::PumpPending(), 0) << "a sent message is not queued";
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(Messages, PostsFromAnotherThreadArriveInOrderOnTheWindowsThread) {
  Watchdog watchdog;
  Recorder recorder;
  HWND window = CreateMessageWindow(recorder.Procedure());
  // The hook runs on the posting thread, hence the atomic counter and the mutex around
  // hookThreads.
  std::atomic<int> wakeUps{0};
  std::mutex hookThreadsMutex;
  std::vector<std::thread::id> hookThreads;
  messages::SetWakeUpHook([&] {
    ++wakeUps;
    std::lock_guard lock(hookThreadsMutex);
    hookThreads.push_back(std::this_thread::get_id());
  });
  constexpr int Count = 200;
  std::thread poster([window] {
    // A failed ASSERT_TRUE leaves only this lambda; the pump below would then wait for the missing
    // messages until the watchdog steps in.
    for (int i = 0; i < Count; ++i) ASSERT_TRUE(PostMessageA(window, 0x8075, static_cast<WPARAM>(i), 0));
  });
  // Taken before join, since a joined thread no longer reports its id.
  std::thread::id posterId = poster.get_id();
  PumpUntil([&] { return recorder.messages.size() == Count; });
  // After the join every post has returned, so the counter and hookThreads are final and can be
  // read without the mutex.
  poster.join();
  messages::SetWakeUpHook(nullptr);

  std::vector<WPARAM> expected(Count);
  for (int i = 0; i < Count; ++i) expected[i] = static_cast<WPARAM>(i);
  EXPECT_EQ(recorder.parameters, expected);
  for (auto id : recorder.threads) ASSERT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(wakeUps, Count);
  for (auto id : hookThreads) ASSERT_EQ(id, posterId) << "the hook runs on the posting thread";
  DestroyWindow(window);
}

TEST(Messages, ClearedWakeUpHookIsNeverCalledAgain) {
  Watchdog watchdog;
  HWND window = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  auto* wakeUps = new int(0);   // freed right after the hook is cleared; a late call would touch freed memory
  messages::SetWakeUpHook([wakeUps] { ++*wakeUps; });
  std::atomic<bool> stop{false};
  std::thread poster([&] {
    while (!stop) PostMessageA(window, 1, 0, 0);
  });
  // Each pump may deliver several messages, so the total can pass 100. By then the hook has run,
  // which the check on the counter needs.
  for (int delivered = 0; delivered < 100; delivered += messages::PumpPending()) std::this_thread::yield();
  // The poster is still running and the counter is freed just below, so this call must not return
  // while the hook is executing.
  messages::SetWakeUpHook(nullptr);
  EXPECT_GT(*wakeUps, 0);
  delete wakeUps;
  // Gives the poster time to go on posting after the delete, so that a late hook call would have a
  // chance to happen.
  std::this_thread::sleep_for(10ms);
  stop = true;
  poster.join();
  DestroyWindow(window);
  // Clears whatever is still queued for the destroyed window, so that later tests on this thread
  // start with an empty queue.
  messages::PumpPending();
}

TEST(Messages, MessagesForADestroyedWindowAreDropped) {
  Recorder recorder;
  HWND window = CreateMessageWindow(recorder.Procedure());
  ASSERT_TRUE(PostMessageA(window, 1, 0, 0));
  ASSERT_TRUE(PostMessageA(window, 2, 0, 0));
  EXPECT_TRUE(DestroyWindow(window));
  // The return value counts deliveries, so the two dropped messages add nothing to it.
  EXPECT_EQ(messages::PumpPending(), 0);
  EXPECT_TRUE(recorder.messages.empty());

  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_FALSE(PostMessageA(window, 3, 0, 0));
  EXPECT_EQ(SendMessageA(window, 3, 0, 0), 0);
  HWND next = CreateMessageWindow(recorder.Procedure());
  EXPECT_NE(next, window) << "handles are not reused";
  EXPECT_FALSE(IsWindow(window));
  DestroyWindow(next);
}

TEST(Messages, AWindowDestroyedByItsOwnProcedureGetsNothingMore) {
  std::vector<UINT> received;
  HWND window = CreateMessageWindow([&](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
    received.push_back(message);
    DestroyWindow(self);
    return 0;
  });
  PostMessageA(window, 1, 0, 0);
  PostMessageA(window, 2, 0, 0);
  // Message 2 was already queued when the procedure destroyed the window during message 1, yet it
  // must be neither delivered nor counted.
  EXPECT_EQ(messages::PumpPending(), 1);
  EXPECT_EQ(received, std::vector<UINT>{1});
}

TEST(Messages, NestedPumpKeepsTheOrder) {
  std::vector<UINT> received;
  HWND window = CreateMessageWindow([&](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
    received.push_back(message);
    if (message == 1) {
      // At this point 2 is waiting and 3 joins behind it, so the nested pump must deliver 2 before
      // 3. Had the outer pump already taken 2 out of the queue, the order would become 1, 3, 2.
      PostMessageA(self, 3, 0, 0);
      messages::PumpPending();   // a nested loop, as a modal window runs
    }
    return 0;
  });
  PostMessageA(window, 1, 0, 0);
  PostMessageA(window, 2, 0, 0);
  messages::PumpPending();
  EXPECT_EQ(received, (std::vector<UINT>{1, 2, 3}));
  DestroyWindow(window);
}

TEST(Messages, PumpDeliversOnlyWhatWasQueuedWhenItStarted) {
  int delivered = 0;
  HWND window = CreateMessageWindow([&](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
    ++delivered;
    PostMessageA(self, message, 0, 0);   // reposts itself forever
    return 0;
  });
  PostMessageA(window, 1, 0, 0);
  // The message reposted during this call waits for the next one; without that bound the pump
  // would never return.
  EXPECT_EQ(messages::PumpPending(), 1);
  EXPECT_EQ(messages::PumpPending(), 1);
  EXPECT_EQ(delivered, 2);
  DestroyWindow(window);
  EXPECT_EQ(messages::PumpPending(), 0);
}

TEST(Messages, SendFromAnotherThreadWaitsForTheWindowsThread) {
  Watchdog watchdog;
  Recorder recorder;
  HWND window = CreateMessageWindow(recorder.Procedure(7));
  // The value -1 stands for no result yet, which works because the procedure returns 7.
  std::atomic<LRESULT> result{-1};
  std::thread sender([&] { result = SendMessageA(window, 5, 9, 0); });
  // Pumping has to come before the join: the sender is blocked until this thread runs the
  // procedure, so joining first would leave both waiting.
  PumpUntil([&] { return result != -1; });
  sender.join();
  EXPECT_EQ(result, 7);
  EXPECT_EQ(recorder.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  DestroyWindow(window);
}

TEST(Messages, AWindowWhoseThreadEndedTakesNoMessages) {
  Watchdog watchdog;
  HWND window = nullptr;
  std::thread owner([&] { window = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; }); });
  owner.join();
  // The window outlives its thread and goes only when DestroyWindow is called, here from a thread
  // that did not create it.
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(PostMessageA(window, 1, 0, 0));
  EXPECT_EQ(SendMessageA(window, 1, 0, 0), 0) << "no thread is left to run the procedure";
  EXPECT_TRUE(DestroyWindow(window));
}

TEST(Messages, WaitAndPumpReturnsAfterTheTimeoutWhenNothingCame) {
  Watchdog watchdog;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(messages::WaitAndPump(30ms), 0);
  // Only the lower bound is checked, as a busy machine may wake the thread late; the watchdog
  // covers a wait that never ends.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
  EXPECT_EQ(CreateMessageWindow(nullptr), nullptr);
}

}  // namespace
