#pragma once
// Fake classes of the speech platform, registered in place of the real ones for as long as the
// FakeSpeechPlatform lives. They record what the engine asks of them, count every call, and fail on
// request, so a test can show what reached the platform and what did not.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sapi/sapi.h"

struct FakeVoiceLog {
  ULONGLONG eventInterest = 0;
  ULONGLONG queuedInterest = 0;
  SPNOTIFYCALLBACK* callback = nullptr;
  WPARAM callbackWParam = 0;
  std::vector<std::u16string> selectedTokens;   // ids handed to SetVoice, accepted or not
  struct Request { std::u16string text; bool nullText; DWORD flags; bool toFile; };
  std::vector<Request> requests;
  std::vector<ULONG> waits;
  std::vector<LONG> rates;
  std::vector<USHORT> volumes;
  int pauses = 0;
  int resumes = 0;
  std::vector<bool> outputIsFile;   // one entry per SetOutput
  std::deque<WORD> queuedEvents;    // each accepted asynchronous request queues a start and an end
  bool released = false;            // the last reference went
};

struct FakeBinding {
  std::u16string fileName;
  SPFILEMODE mode;
  GUID formatId;
  std::optional<WAVEFORMATEX> waveFormat;
  ULONGLONG eventInterest;
};

class FakeSpeechPlatform {
 public:
  struct Token {
    std::u16string id;
    std::map<std::u16string, std::u16string> values;   // "" names the key's default value
  };

  FakeSpeechPlatform();
  ~FakeSpeechPlatform();
  FakeSpeechPlatform(const FakeSpeechPlatform&) = delete;
  FakeSpeechPlatform& operator=(const FakeSpeechPlatform&) = delete;

  // What the fakes answer.
  std::vector<Token> tokens;
  HRESULT createVoiceResult = S_OK;
  HRESULT setIdResult = S_OK;
  HRESULT enumTokensResult = S_OK;
  HRESULT setVoiceResult = S_OK;
  HRESULT speakResult = S_OK;
  HRESULT bindResult = S_OK;
  bool outputMissing = false;   // GetOutputStream hands out nothing
  bool callsThrow = false;      // every method call throws std::bad_alloc

  // What the engine did.
  int calls = 0;   // creations and method calls on every fake, reference counting aside
  std::vector<std::u16string> categoryIds;
  std::vector<FakeBinding> bindings;
  int liveStreams = 0;   // file streams not yet released
  std::vector<bool> streamReleases;   // one per Release of a stream, true for a file stream
  std::vector<std::unique_ptr<FakeVoiceLog>> voices;   // one per voice made, oldest first

  FakeVoiceLog& LastVoice() { return *voices.back(); }
  // Counts one method call.
  void Count();
  // Runs the callback that the engine registered with the last voice, as the platform's pump would.
  void Notify();
  // The default output's format, which a file stream must take over.
  static WAVEFORMATEX DefaultFormat();
};
