#pragma once
// Walks a request's segments in the order they are spoken: silences as they are, text a piece at a
// time through the engine, each piece's samples with its segment's prosody.
#include <cstdint>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "platform/sapi/speech_engine.h"
#include "platform/sapi/spoken_text.h"

namespace sapi {

class SynthesisListener {
 public:
  virtual ~SynthesisListener() = default;
  // Called before the engine is asked for a piece, so a wait here does not hold the engine. False stops.
  virtual bool BeginPiece() { return true; }
  // One chunk of the piece; false stops.
  virtual bool Samples(std::span<const std::int16_t> samples, const Prosody& prosody) = 0;
  virtual void EndPiece() {}
  // False stops.
  virtual bool Silence(int milliseconds) = 0;
};

// True when every segment went to the listener, false when it or a stop cut the walk short.
bool SynthesizeSegments(SpeechEngine& engine, const std::vector<Segment>& segments, std::string_view voiceId,
                        SynthesisListener& listener, std::stop_token stop);

}  // namespace sapi
