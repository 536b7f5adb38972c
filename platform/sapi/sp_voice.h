#pragma once
// SpVoice: a voice with its own request queue and thread, its event queue and its output.
#include <mutex>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/sapi/sapi.h"
#include "platform/sapi/voice_event_queue.h"
#include "platform/sapi/voice_worker.h"

namespace sapi {

class SpVoice final : public com::ComObject<ISpVoice> {
 public:
  SpVoice();
  HRESULT QueryInterface(const IID& iid, void** object) override;

  HRESULT SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam) override;
  HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) override;
  HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override;

  HRESULT SetOutput(IUnknown* output, BOOL allowFormatChanges) override;
  HRESULT GetOutputStream(ISpStreamFormat** stream) override;
  HRESULT Pause() override;
  HRESULT Resume() override;
  HRESULT SetVoice(ISpObjectToken* token) override;
  HRESULT GetVoice(ISpObjectToken** token) override;
  HRESULT Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) override;
  HRESULT SetRate(LONG rate) override;
  HRESULT GetRate(LONG* rate) override;
  HRESULT SetVolume(USHORT volume) override;
  HRESULT GetVolume(USHORT* volume) override;
  HRESULT WaitUntilDone(ULONG milliseconds) override;

 private:
  ~SpVoice() override = default;

  std::mutex mutex_;
  ComPtr<ISpStreamFormat> defaultOutput_;
  ComPtr<ISpStreamFormat> output_;   // null: the default audio output
  std::string engineVoice_;
  std::u16string tokenId_;
  VoiceEventQueue events_;
  // Last, so that its thread stops before the rest goes.
  VoiceWorker worker_;
};

}  // namespace sapi
