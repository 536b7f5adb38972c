#pragma once
// Stands in for the sound device for the whole process while it lives: every sample that a voice plays
// is kept, in order, and nothing waits for real time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace reader_testing {

struct HeardSamples;

class HeardAudio {
 public:
  HeardAudio();
  ~HeardAudio();
  HeardAudio(const HeardAudio&) = delete;
  HeardAudio& operator=(const HeardAudio&) = delete;

  std::vector<std::int16_t> Samples() const;
  std::size_t SampleCount() const;
  void Clear();

 private:
  std::shared_ptr<HeardSamples> store_;   // shared with the sinks, which may outlive this object
};

}  // namespace reader_testing
