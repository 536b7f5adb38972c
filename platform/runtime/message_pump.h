#pragma once
// The platform message queue of the user-interface thread, drained by the Qt event loop: each message
// queued wakes the loop, which delivers everything pending.
namespace runtime {

void StartMessagePump();
void StopMessagePump();

}  // namespace runtime
