/*
 * Gathers what a caller sets on the voice and turns each Speak into a request for the worker. The
 * mutex guards the chosen output and voice, which Speak copies into the request, so a later
 * SetOutput or SetVoice leaves requests already made alone. Rate and volume bypass the mutex and
 * live in the worker's controls. Notification and event calls pass through to the event queue,
 * which the worker is also built on.
 */
#include "platform/sapi/sp_voice.h"

#include "platform/com/guarded_call.h"
#include "platform/sapi/default_audio_output.h"
#include "platform/sapi/sp_object_token.h"
#include "platform/sapi/voice_tokens.h"

namespace sapi {
namespace {

// Keeps the low byte of each character, so it suits ASCII engine ids only. The text must not be
// null.
std::string Narrow(const WCHAR* text) {
  std::string narrow;
  for (; *text != u'\0'; ++text) narrow.push_back(static_cast<char>(*text));
  return narrow;
}

}  // namespace

SpVoice::SpVoice()
    : defaultOutput_(ComPtr<ISpStreamFormat>::Adopt(new DefaultAudioOutput())),
      engineVoice_(MandarinEngineVoice),
      tokenId_(VoiceTokenId(MandarinEngineVoice)),
      worker_(events_) {}

HRESULT SpVoice::QueryInterface(const IID& iid, void** object) {
  return Answer(iid, object, {IID_ISpNotifySource, IID_ISpEventSource, IID_ISpVoice});
}

HRESULT SpVoice::SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam) {
  return com::GuardedCall([&] { return events_.SetNotifyCallback(callback, wParam, lParam); });
}

HRESULT SpVoice::SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) {
  return com::GuardedCall([&] { return events_.SetInterest(eventInterest, queuedInterest); });
}

HRESULT SpVoice::GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) {
  return com::GuardedCall([&] { return events_.GetEvents(count, events, fetched); });
}

HRESULT SpVoice::SetOutput(IUnknown* output, BOOL) {
  return com::GuardedCall([&] {
    // A null output leaves this empty, which selects the default audio output.
    ComPtr<ISpStreamFormat> stream;
    if (output != nullptr && Failed(output->QueryInterface(IID_ISpStreamFormat, stream.PutVoid()))) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    // The default output handed back by GetOutputStream is stored as null too. Otherwise Speak
    // would take it for a stream to save to and pass it to SpeakNow, outside the queue.
    if (stream && dynamic_cast<DefaultAudioOutput*>(stream.Get()) != nullptr) stream.Reset();
    output_ = std::move(stream);
    return S_OK;
  });
}

HRESULT SpVoice::GetOutputStream(ISpStreamFormat** stream) {
  return com::GuardedCall([&] {
    if (stream == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    // Copying the pointer takes a reference of its own, and Detach passes that reference to the
    // caller, who must release it.
    ComPtr<ISpStreamFormat> current = output_ ? output_ : defaultOutput_;
    *stream = current.Detach();
    return S_OK;
  });
}

HRESULT SpVoice::Pause() {
  return com::GuardedCall([&] {
    worker_.Pause();
    return S_OK;
  });
}

HRESULT SpVoice::Resume() {
  return com::GuardedCall([&] {
    worker_.Resume();
    return S_OK;
  });
}

HRESULT SpVoice::SetVoice(ISpObjectToken* token) {
  return com::GuardedCall([&] {
    // A null token selects the Mandarin voice. With a token, both strings are fetched before the
    // lock is taken, so no call into the caller's object runs under the mutex and a failure leaves
    // the old voice whole.
    std::string engineVoice = MandarinEngineVoice;
    std::u16string tokenId = VoiceTokenId(MandarinEngineVoice);
    if (token != nullptr) {
      WCHAR* value = nullptr;
      if (const HRESULT hr = token->GetStringValue(EngineVoiceValue, &value); Failed(hr)) return hr;
      engineVoice = Narrow(value);
      CoTaskMemFree(value);
      WCHAR* id = nullptr;
      if (const HRESULT hr = token->GetId(&id); Failed(hr)) return hr;
      tokenId = id;
      CoTaskMemFree(id);
    }
    std::lock_guard lock(mutex_);
    engineVoice_ = std::move(engineVoice);
    tokenId_ = std::move(tokenId);
    return S_OK;
  });
}

HRESULT SpVoice::GetVoice(ISpObjectToken** token) {
  return com::GuardedCall([&] {
    if (token == nullptr) return E_POINTER;
    // The token is made afresh from the stored id, so it is not the object that SetVoice received.
    std::lock_guard lock(mutex_);
    *token = new SpObjectToken(tokenId_);
    return S_OK;
  });
}

HRESULT SpVoice::Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) {
  return com::GuardedCall([&] {
    SpeakRequest request;
    // Without SPF_ASYNC the call returns only after the speech is over; the flag and the output
    // together decide which path the request takes.
    const bool async = (flags & SPF_ASYNC) != 0;
    // An asynchronous file is only opened here and read on the voice's thread. Everything else is
    // prepared at once: a caller that waits for the speech may as well hear why a file could not be read.
    const HRESULT prepared = async && (flags & SPF_IS_FILENAME) != 0
                                 ? SpokenFile::Open(text, flags, request.file)
                                 : PrepareSpokenText(text, flags, request.segments);
    if (Failed(prepared)) return prepared;
    {
      // Held only for the copies: waiting for speech under this lock would block SetVoice and
      // SetOutput for as long.
      std::lock_guard lock(mutex_);
      request.stream = output_;
      request.voiceId = engineVoice_;
    }
    // Saving to a stream neither waits for the reading on the loudspeakers nor disturbs it.
    if (!async && request.stream) {
      ULONG number = 0;
      // The result comes from the speaking itself, and the stream number is passed on even when
      // that failed.
      const HRESULT hr = worker_.SpeakNow(std::move(request), &number);
      if (streamNumber != nullptr) *streamNumber = number;
      return hr;
    }
    const ULONG number = worker_.Enqueue(std::move(request));
    // Stored before the wait, so the number is already there while a synchronous caller is held.
    if (streamNumber != nullptr) *streamNumber = number;
    if (!async) worker_.WaitFor(number);
    return S_OK;
  });
}

HRESULT SpVoice::SetRate(LONG rate) {
  // Values out of range are refused, not clamped: 11 leaves the current rate as it was.
  if (rate < -10 || rate > 10) return E_INVALIDARG;
  worker_.Controls().rate.store(rate);
  return S_OK;
}

HRESULT SpVoice::GetRate(LONG* rate) {
  if (rate == nullptr) return E_POINTER;
  *rate = worker_.Controls().rate.load();
  return S_OK;
}

HRESULT SpVoice::SetVolume(USHORT volume) {
  if (volume > 100) return E_INVALIDARG;
  worker_.Controls().volume.store(volume);
  return S_OK;
}

HRESULT SpVoice::GetVolume(USHORT* volume) {
  if (volume == nullptr) return E_POINTER;
  *volume = worker_.Controls().volume.load();
  return S_OK;
}

HRESULT SpVoice::WaitUntilDone(ULONG milliseconds) {
  return com::GuardedCall([&] {
    // No timeout means waiting without limit. Running out of time gives S_FALSE, which is a
    // success code, so callers must compare with S_OK to tell the two apart.
    if (milliseconds == INFINITE_WAIT) return worker_.WaitUntilDone(std::nullopt) ? S_OK : S_FALSE;
    return worker_.WaitUntilDone(std::chrono::milliseconds(milliseconds)) ? S_OK : S_FALSE;
  });
}

}  // namespace sapi
