#pragma once
// A voice's own thread: it speaks the queued requests one after another. Requests to the default
// audio output play at the pace of the sound device and stop while the voice is paused; the engine
// renders them ahead a piece at a time and is free while they play. Requests to a stream render at full
// speed, queued or at once on the caller's thread. Destroying the worker stops what is speaking and
// joins the thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/sapi/renderer.h"
#include "platform/sapi/sapi.h"
#include "platform/sapi/spoken_text.h"
#include "platform/sapi/voice_event_queue.h"

namespace sapi {

struct SpeakRequest {
  std::vector<Segment> segments;
  SpokenFile file;                  // read into segments on the voice's thread
  ComPtr<ISpStreamFormat> stream;   // null: the default audio output
  std::string voiceId;
  ULONG streamNumber = 0;           // given by Enqueue
};

class VoiceWorker {
 public:
  explicit VoiceWorker(VoiceEventQueue& events);
  ~VoiceWorker();
  VoiceWorker(const VoiceWorker&) = delete;
  VoiceWorker& operator=(const VoiceWorker&) = delete;

  // Returns the request's stream number.
  ULONG Enqueue(SpeakRequest request);
  // Speaks a request to a stream on the calling thread, beside the queue and whatever it plays or
  // holds paused. Returns once the stream has it all, or the first failure of the stream's writes.
  HRESULT SpeakNow(SpeakRequest request, ULONG* streamNumber);
  // True when every request has been spoken; no limit without one.
  bool WaitUntilDone(std::optional<std::chrono::milliseconds> limit);
  void WaitFor(ULONG streamNumber);
  void Pause();
  void Resume();
  VoiceControls& Controls() { return controls_; }

 private:
  void Run(std::stop_token stop);
  void Speak(const SpeakRequest& request, std::stop_token stop);
  HRESULT SpeakToStream(const SpeakRequest& request, std::stop_token stop);
  void SpeakToDevice(const SpeakRequest& request, std::stop_token stop);
  // False when the worker is stopping.
  bool WaitWhilePaused(std::stop_token stop);
  friend class DeviceTarget;

  VoiceEventQueue& events_;
  VoiceControls controls_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<SpeakRequest> queue_;
  ULONG nextStreamNumber_ = 1;
  ULONG finished_ = 0;
  bool busy_ = false;
  bool paused_ = false;
  // Last, so that it stops and joins before the state it uses goes.
  std::jthread thread_;
};

}  // namespace sapi
