/*
 * Passes rendered audio from one thread to another through a locked deque, with a marker entry
 * closing each piece. BeginPiece is where the writer waits for room; Next counts a piece as played
 * when it takes the marker.
 */
#include "platform/sapi/rendered_audio_queue.h"

namespace sapi {

bool RenderedAudioQueue::Writer::BeginPiece() {
  std::unique_lock lock(queue_.mutex_);
  // The piece playing and one more.
  if (!queue_.changed_.wait(lock, stop_, [&] { return queue_.unplayedPieces_ < 2; })) return false;
  ++queue_.unplayedPieces_;
  return true;
}

bool RenderedAudioQueue::Writer::Samples(std::span<const std::int16_t> samples, const Prosody& prosody) {
  // Copies the samples, since the span only borrows them.
  queue_.Push({{{samples.begin(), samples.end()}, prosody, 0}, false});
  return !stop_.stop_requested();
}

void RenderedAudioQueue::Writer::EndPiece() { queue_.Push({{}, true}); }

bool RenderedAudioQueue::Writer::Silence(int milliseconds) {
  queue_.Push({{{}, {}, milliseconds}, false});
  return !stop_.stop_requested();
}

void RenderedAudioQueue::Push(Entry entry) {
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  changed_.notify_all();
}

void RenderedAudioQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

std::optional<RenderedAudio> RenderedAudioQueue::Next(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    if (!changed_.wait(lock, stop, [&] { return !entries_.empty() || closed_; })) return std::nullopt;
    // A closed queue gets here only once its remaining audio has been taken.
    if (entries_.empty()) return std::nullopt;
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    if (!entry.endsPiece) return std::move(entry.audio);
    // The marker comes up only when the player asks again after the piece's last audio; that lets
    // a waiting BeginPiece go on.
    --unplayedPieces_;
    changed_.notify_all();
  }
}

}  // namespace sapi
