/*
 * Runs on the calling thread and hands silences straight to the listener, while text is cut by
 * NextTextPiece, encoded by EngineText and synthesised before the next piece begins.
 */
#include "platform/sapi/segment_synthesis.h"

#include <string>

namespace sapi {

bool SynthesizeSegments(SpeechEngine& engine, const std::vector<Segment>& segments, std::string_view voiceId,
                        SynthesisListener& listener, std::stop_token stop) {
  for (const Segment& segment : segments) {
    if (stop.stop_requested()) return false;
    if (segment.silenceMilliseconds > 0) {
      if (!listener.Silence(segment.silenceMilliseconds)) return false;
      continue;
    }
    const std::u16string_view all = segment.text;
    for (std::size_t start = 0; start < all.size();) {
      if (stop.stop_requested() || !listener.BeginPiece()) return false;
      const TextPiece piece = NextTextPiece(all, start);
      const std::string text = EngineText(all.substr(start, piece.end - start), segment.prosody.spell);
      start = piece.end;
      // Carries the listener's refusal out of the callback, so that EndPiece still runs before the
      // walk ends.
      bool going = true;
      // A prosody pitch of -10 to 10 becomes 0 to 100 for the engine: 4 gives 50 + 5 * 4 = 70.
      const SynthesisRequest synthesis{text, voiceId, 50 + 5 * segment.prosody.pitch, piece.endsSentence};
      engine.Synthesize(
          synthesis,
          [&](std::span<const std::int16_t> samples) { return going = listener.Samples(samples, segment.prosody); },
          stop);
      listener.EndPiece();
      if (!going) return false;
    }
  }
  return !stop.stop_requested();
}

}  // namespace sapi
