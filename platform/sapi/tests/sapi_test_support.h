/*
 * Carries the fixture and helpers with which the speech tests create COM objects, wait for
 * messages and measure wave files. SapiTest initializes COM before it registers the platform, so a
 * derived fixture calls its SetUp first and its TearDown last. The helpers report a failed call
 * with EXPECT and go on, so a test checks the pointer it gets before using it.
 */
#pragma once
// What the speech platform's tests share: COM and the platform set up, voices and streams made the
// way the speech engine makes them, and wave files read back.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/sapi/sapi.h"
#include "platform/win/messages.h"

class SapiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    ASSERT_GE(sapi::RegisterSpeechPlatform(), 0);
  }
  void TearDown() override { CoUninitialize(); }

  static ComPtr<ISpVoice> MakeVoice() {
    ComPtr<ISpVoice> voice;
    EXPECT_GE(CoCreateInstance(CLSID_SpVoice, nullptr, 7, IID_ISpVoice, voice.PutVoid()), 0);
    return voice;
  }

  // On failure the returned pointer is empty and the code is in result, if the caller passed one;
  // a failed bind does not by itself fail the test.
  static ComPtr<ISpStream> BindFile(const std::u16string& name, const WAVEFORMATEX& format, HRESULT* result = nullptr) {
    ComPtr<ISpStream> stream;
    EXPECT_GE(CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, stream.PutVoid()), 0);
    const HRESULT hr = stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS);
    if (result != nullptr) *result = hr;
    if (hr < 0) stream.Reset();
    return stream;
  }

  // The format that the voice's current output reports.
  static WAVEFORMATEX OutputFormat(ISpVoice& voice) {
    ComPtr<ISpStreamFormat> output;
    EXPECT_GE(voice.GetOutputStream(output.Put()), 0);
    GUID id = GUID_NULL;
    WAVEFORMATEX* format = nullptr;
    EXPECT_GE(output->GetFormat(&id, &format), 0);
    EXPECT_EQ(id, SPDFID_WaveFormatEx);
    // Copied before the release, since the block that GetFormat hands out belongs to the caller
    // and must go back through CoTaskMemFree.
    const WAVEFORMATEX copy = *format;
    CoTaskMemFree(format);
    return copy;
  }

  // Pumps the calling thread's messages until done() holds or the time is up.
  static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero. The limit may be passed by about one wait of 20 ms.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      messages::WaitAndPump(std::chrono::milliseconds(20));
    }
    return true;
  }
};

struct WaveFile {
  bool opened = false;
  SF_INFO info{};
  std::vector<short> samples;
};

inline WaveFile ReadWave(const std::string& path) {
  WaveFile wave;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wave.info);
  if (file == nullptr) return wave;
  wave.opened = true;
  // Samples of the channels are interleaved, so there are frames times channels of them: 500
  // stereo frames give 1000 shorts.
  wave.samples.resize(static_cast<std::size_t>(wave.info.frames * wave.info.channels));
  sf_read_short(file, wave.samples.data(), static_cast<sf_count_t>(wave.samples.size()));
  sf_close(file);
  return wave;
}

inline int Peak(const std::vector<short>& samples) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in a short.
  for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Each char is widened by itself, so this holds for ASCII alone; UTF-8 of more than one byte would
// come out as wrong characters.
inline std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
