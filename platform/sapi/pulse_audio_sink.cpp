#include "platform/sapi/pulse_audio_sink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>

#include "platform/sapi/audio_timing.h"
#include "platform/sapi/silent_audio_sink.h"

namespace sapi {
namespace {

class PulseAudioSink final : public AudioSink {
 public:
  PulseAudioSink(pa_simple* connection, const AudioFormat& format) : connection_(connection), format_(format) {}
  ~PulseAudioSink() override { pa_simple_free(connection_); }

  void Write(std::span<const std::int16_t> samples) override {
    if (interrupted_) return;
    if (lost_) {
      lost_->Write(samples);
      return;
    }
    int error = 0;
    if (pa_simple_write(connection_, samples.data(), samples.size_bytes(), &error) < 0) {
      // The server went away: keep the pace of real time so that timing and events stay right.
      lost_ = std::make_unique<SilentAudioSink>(format_);
      lost_->Write(samples);
    }
  }

  // The server may take audio in bursts seconds apart (a null sink does), so a write can wait that
  // long for room; dropping what is buffered makes the room at once. The flush may run while the voice's
  // thread waits in pa_simple_write: each pa_simple call holds the connection's mainloop lock, and a
  // waiting write gives it up until it is signalled. An interruption is for good: a sink serves one
  // request, and only a voice that goes interrupts it.
  void Interrupt() override {
    interrupted_ = true;
    int error = 0;
    pa_simple_flush(connection_, &error);
  }

  void Drain() override {
    if (interrupted_) return;
    if (lost_) {
      lost_->Drain();
      return;
    }
    int error = 0;
    pa_simple_drain(connection_, &error);
  }

 private:
  pa_simple* connection_;
  AudioFormat format_;
  std::unique_ptr<SilentAudioSink> lost_;
  std::atomic<bool> interrupted_{false};
};

}  // namespace

std::unique_ptr<AudioSink> OpenPulseAudioSink(const AudioFormat& format) {
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = static_cast<uint32_t>(format.samplesPerSecond);
  spec.channels = static_cast<uint8_t>(format.channels);
  const auto leadBytes = static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(DeviceLead).count() * pa_bytes_per_second(&spec) /
      1'000'000);
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = leadBytes;
  buffer.prebuf = static_cast<uint32_t>(-1);
  buffer.minreq = static_cast<uint32_t>(-1);
  buffer.fragsize = static_cast<uint32_t>(-1);
  int error = 0;
  pa_simple* connection = pa_simple_new(nullptr, "Velqin reader", PA_STREAM_PLAYBACK, nullptr, "speech", &spec,
                                        nullptr, &buffer, &error);
  if (connection == nullptr) return nullptr;
  return std::make_unique<PulseAudioSink>(connection, format);
}

}  // namespace sapi
