#pragma once
// The sound server through PulseAudio's simple API: blocking writes into a short server-side buffer.
#include <memory>

#include "platform/sapi/audio_output.h"

namespace sapi {

// Null when no server answers.
std::unique_ptr<AudioSink> OpenPulseAudioSink(const AudioFormat& format);

}  // namespace sapi
