#pragma once
// The engine's audio for the loudspeakers, rendered ahead at full speed while what came before it
// plays. One thread renders into it, piece by piece; another takes the audio out as the device asks for
// it. At most one piece waits rendered beyond the one playing, so memory stays bounded by the piece
// length, and the engine is never held while the device or a pause keeps the player waiting.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "platform/sapi/segment_synthesis.h"
#include "platform/sapi/spoken_text.h"

namespace sapi {

struct RenderedAudio {
  std::vector<std::int16_t> samples;
  Prosody prosody;
  int silenceMilliseconds = 0;   // a silence instead of samples
};

class RenderedAudioQueue {
 public:
  // The rendering side; stop ends its waits.
  class Writer final : public SynthesisListener {
   public:
    Writer(RenderedAudioQueue& queue, std::stop_token stop) : queue_(queue), stop_(std::move(stop)) {}
    bool BeginPiece() override;
    bool Samples(std::span<const std::int16_t> samples, const Prosody& prosody) override;
    void EndPiece() override;
    bool Silence(int milliseconds) override;

   private:
    RenderedAudioQueue& queue_;
    std::stop_token stop_;
  };

  // Nothing more will be rendered.
  void Close();
  // The next audio in order; nothing once the queue is closed and empty, or when stopped.
  std::optional<RenderedAudio> Next(std::stop_token stop);

 private:
  struct Entry {
    RenderedAudio audio;
    bool endsPiece = false;
  };
  void Push(Entry entry);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<Entry> entries_;
  int unplayedPieces_ = 0;   // begun and not yet taken out to their end
  bool closed_ = false;
};

}  // namespace sapi
