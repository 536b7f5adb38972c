/*
 * Builds fakes around one FakeSpeechPlatform: its constructor registers factories for voices,
 * token categories and file streams, and each object made keeps a plain reference to the platform,
 * which must therefore outlive it. A category hands out an enumerator, which turns the platform's
 * token list into token objects. Interface methods other than reference counting and lookup call
 * Count before anything else, so a call that throws leaves nothing behind but the count.
 */
#include "speech/tests/support/fake_speech_platform.h"

#include <cstring>
#include <new>

#include "platform/com/com_ptr.h"
#include "platform/com/com_object.h"

namespace {
// Copies into task memory because the receiver frees it with CoTaskMemFree. The extra unit carries
// the terminator: a text of 3 units takes 4, or 8 bytes.
WCHAR* TaskCopy(const std::u16string& text) {
  auto* copy = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return copy;
}

// The default output, or a file stream once bound.
class FakeStream final : public com::ComObject<ISpStream> {
 public:
  // File streams alone are counted, so the default output that each voice makes does not show up
  // in liveStreams.
  FakeStream(FakeSpeechPlatform& platform, bool isFile) : platform_(platform), isFile_(isFile) {
    if (isFile_) ++platform_.liveStreams;
  }
  ~FakeStream() override {
    if (isFile_) --platform_.liveStreams;
  }
  bool IsFile() const { return isFile_; }
  // Recorded first, since the base may delete the stream, and isFile_ with it. References held by
  // a FakeVoice are recorded like those of the engine.
  ULONG Release() override {
    platform_.streamReleases.push_back(isFile_);
    return ComObject::Release();
  }

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return Answer(iid, object, {IID_ISpStreamFormat, IID_ISpStream});
  }
  HRESULT Write(const void*, ULONG size, ULONG* written) override {
    platform_.Count();
    if (written) *written = size;
    return S_OK;
  }
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) override {
    platform_.Count();
    *formatId = SPDFID_WaveFormatEx;
    *waveFormat = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    **waveFormat = FakeSpeechPlatform::DefaultFormat();
    return S_OK;
  }
  HRESULT BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId, const WAVEFORMATEX* waveFormat,
                     ULONGLONG eventInterest) override {
    platform_.Count();
    // Kept even when bindResult is a failure. A null name becomes an empty one and a null wave
    // format stays absent, but formatId must point to a value.
    platform_.bindings.push_back({fileName ? fileName : u"", mode, *formatId,
                                  waveFormat ? std::optional(*waveFormat) : std::nullopt, eventInterest});
    return platform_.bindResult;
  }
  HRESULT Close() override {
    platform_.Count();
    return S_OK;
  }

 private:
  FakeSpeechPlatform& platform_;
  bool isFile_;
};

class FakeVoice final : public com::ComObject<ISpVoice> {
 public:
  FakeVoice(FakeSpeechPlatform& platform, FakeVoiceLog& log)
      : platform_(platform), log_(log), defaultOutput_(ComPtr<FakeStream>::Adopt(new FakeStream(platform, false))),
        output_(defaultOutput_) {}
  ~FakeVoice() override { log_.released = true; }

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return Answer(iid, object, {IID_ISpNotifySource, IID_ISpEventSource, IID_ISpVoice});
  }
  HRESULT SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM) override {
    platform_.Count();
    log_.callback = callback;
    log_.callbackWParam = wParam;
    return S_OK;
  }
  // The masks are only recorded; Speak queues its two events whatever they say.
  HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) override {
    platform_.Count();
    log_.eventInterest = eventInterest;
    log_.queuedInterest = queuedInterest;
    return S_OK;
  }
  // Takes the oldest events first and returns S_OK only when the whole count was met. With two
  // events queued, a request for three gives two, fetched = 2 and S_FALSE.
  HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override {
    platform_.Count();
    ULONG given = 0;
    for (; given < count && !log_.queuedEvents.empty(); ++given) {
      events[given] = SPEVENT{};
      events[given].eEventId = log_.queuedEvents.front();
      log_.queuedEvents.pop_front();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT SetOutput(IUnknown* output, BOOL) override {
    platform_.Count();
    // Only streams of the fakes are ever handed in.
    output_ = output ? ComPtr<FakeStream>::Share(static_cast<FakeStream*>(output)) : defaultOutput_;
    log_.outputIsFile.push_back(output_->IsFile());
    return S_OK;
  }
  HRESULT GetOutputStream(ISpStreamFormat** stream) override {
    platform_.Count();
    if (platform_.outputMissing) {
      *stream = nullptr;
      return E_FAIL;
    }
    output_->AddRef();
    *stream = output_.Get();
    return S_OK;
  }
  HRESULT Pause() override {
    platform_.Count();
    ++log_.pauses;
    return S_OK;
  }
  HRESULT Resume() override {
    platform_.Count();
    ++log_.resumes;
    return S_OK;
  }
  // Asking a FakeToken for its id is itself counted, so one SetVoice adds two to calls.
  HRESULT SetVoice(ISpObjectToken* token) override {
    platform_.Count();
    WCHAR* id = nullptr;
    token->GetId(&id);
    log_.selectedTokens.push_back(id);
    CoTaskMemFree(id);
    return platform_.setVoiceResult;
  }
  HRESULT GetVoice(ISpObjectToken** token) override {
    platform_.Count();
    *token = nullptr;
    return E_NOTIMPL;
  }
  HRESULT Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) override {
    platform_.Count();
    // A refused request is logged and numbered too; numbers follow the log, so the first request
    // gets 1.
    log_.requests.push_back({text ? text : u"", text == nullptr, flags, output_->IsFile()});
    if (streamNumber) *streamNumber = static_cast<ULONG>(log_.requests.size());
    // The events only wait in the log for GetEvents; no callback runs until Notify is called.
    if (Succeeded(platform_.speakResult) && (flags & SPF_ASYNC)) {
      log_.queuedEvents.push_back(SPEI_START_INPUT_STREAM);
      log_.queuedEvents.push_back(SPEI_END_INPUT_STREAM);
    }
    return platform_.speakResult;
  }
  HRESULT SetRate(LONG rate) override {
    platform_.Count();
    log_.rates.push_back(rate);
    return S_OK;
  }
  HRESULT GetRate(LONG* rate) override {
    platform_.Count();
    *rate = log_.rates.empty() ? 0 : log_.rates.back();
    return S_OK;
  }
  HRESULT SetVolume(USHORT volume) override {
    platform_.Count();
    log_.volumes.push_back(volume);
    return S_OK;
  }
  HRESULT GetVolume(USHORT* volume) override {
    platform_.Count();
    *volume = log_.volumes.empty() ? 100 : log_.volumes.back();
    return S_OK;
  }
  // Returns at once and leaves queued events in place, whatever the timeout.
  HRESULT WaitUntilDone(ULONG milliseconds) override {
    platform_.Count();
    log_.waits.push_back(milliseconds);
    return S_OK;
  }

 private:
  FakeSpeechPlatform& platform_;
  FakeVoiceLog& log_;
  // Must stay declared before output_, which is initialised as a copy of it.
  ComPtr<FakeStream> defaultOutput_;
  ComPtr<FakeStream> output_;
};

class FakeToken final : public com::ComObject<ISpObjectToken> {
 public:
  FakeToken(FakeSpeechPlatform& platform, FakeSpeechPlatform::Token token) : platform_(platform), token_(std::move(token)) {}
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return Answer(iid, object, {IID_ISpDataKey, IID_ISpObjectToken});
  }
  HRESULT GetStringValue(const WCHAR* valueName, WCHAR** value) override {
    platform_.Count();
    *value = nullptr;
    // A null name looks up the default value, which is how the fallback in GetVoiceDescription
    // reaches it. A miss leaves the null written above.
    const auto found = token_.values.find(valueName ? valueName : u"");
    if (found == token_.values.end()) return SPERR_NOT_FOUND;
    *value = TaskCopy(found->second);
    return S_OK;
  }
  HRESULT GetId(WCHAR** tokenId) override {
    platform_.Count();
    *tokenId = TaskCopy(token_.id);
    return S_OK;
  }

 private:
  FakeSpeechPlatform& platform_;
  // A copy, so the token keeps its values if the platform's list changes later.
  FakeSpeechPlatform::Token token_;
};

class FakeTokenEnumerator final : public com::ComObject<IEnumSpObjectTokens> {
 public:
  explicit FakeTokenEnumerator(FakeSpeechPlatform& platform) : platform_(platform) {}
  HRESULT QueryInterface(const IID& iid, void** object) override { return Answer(iid, object, {IID_IEnumSpObjectTokens}); }
  HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override {
    platform_.Count();
    ULONG given = 0;
    // Reads the platform's list as it stands at the call and makes a new object for each token.
    // With two tokens, fetching one at a time gives S_OK, S_OK, then S_FALSE.
    for (; given < count && next_ < platform_.tokens.size(); ++given, ++next_)
      tokens[given] = new FakeToken(platform_, platform_.tokens[next_]);
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    platform_.Count();
    next_ = 0;
    return S_OK;
  }
  HRESULT GetCount(ULONG* count) override {
    platform_.Count();
    *count = static_cast<ULONG>(platform_.tokens.size());
    return S_OK;
  }

 private:
  FakeSpeechPlatform& platform_;
  std::size_t next_ = 0;
};

class FakeCategory final : public com::ComObject<ISpObjectTokenCategory> {
 public:
  explicit FakeCategory(FakeSpeechPlatform& platform) : platform_(platform) {}
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return Answer(iid, object, {IID_ISpDataKey, IID_ISpObjectTokenCategory});
  }
  HRESULT GetStringValue(const WCHAR*, WCHAR** value) override {
    platform_.Count();
    *value = nullptr;
    return SPERR_NOT_FOUND;
  }
  HRESULT SetId(const WCHAR* categoryId, BOOL) override {
    platform_.Count();
    platform_.categoryIds.push_back(categoryId);
    return platform_.setIdResult;
  }
  // The filters are ignored, and an enumerator is handed out with any result, so S_FALSE can
  // arrive together with a usable one, which EnumerateVoices must turn down.
  HRESULT EnumTokens(const WCHAR*, const WCHAR*, IEnumSpObjectTokens** tokens) override {
    platform_.Count();
    *tokens = new FakeTokenEnumerator(platform_);
    return platform_.enumTokensResult;
  }

 private:
  FakeSpeechPlatform& platform_;
};

}  // namespace

// The factories capture this, so they must be unregistered before the platform goes. They raise
// calls directly, not through Count, so callsThrow does not stop a creation.
FakeSpeechPlatform::FakeSpeechPlatform() {
  com::RegisterClass(CLSID_SpVoice, [this](const IID& iid, void** object) {
    ++calls;
    // A refused creation is counted but adds no log, so LastVoice still means the one before.
    if (Failed(createVoiceResult)) {
      *object = nullptr;
      return createVoiceResult;
    }
    // The log comes first because the voice keeps a reference to it. Each log has its own
    // allocation, so that reference holds when the vector grows.
    voices.push_back(std::make_unique<FakeVoiceLog>());
    return com::HandOver(new FakeVoice(*this, *voices.back()), iid, object);
  });
  com::RegisterClass(CLSID_SpObjectTokenCategory, [this](const IID& iid, void** object) {
    ++calls;
    return com::HandOver(new FakeCategory(*this), iid, object);
  });
  com::RegisterClass(CLSID_SpStream, [this](const IID& iid, void** object) {
    ++calls;
    return com::HandOver(new FakeStream(*this, true), iid, object);
  });
}

FakeSpeechPlatform::~FakeSpeechPlatform() {
  com::UnregisterClass(CLSID_SpVoice);
  com::UnregisterClass(CLSID_SpObjectTokenCategory);
  com::UnregisterClass(CLSID_SpStream);
}

void FakeSpeechPlatform::Count() {
  ++calls;
  if (callsThrow) throw std::bad_alloc();
}

// At least one voice must have been made. Without a registered callback nothing happens.
void FakeSpeechPlatform::Notify() {
  const FakeVoiceLog& voice = LastVoice();
  if (voice.callback) voice.callback(voice.callbackWParam, 0);
}

// One channel of 16 bits makes blocks of 2 bytes, and 22050 of them a second make 44100 bytes.
WAVEFORMATEX FakeSpeechPlatform::DefaultFormat() { return {WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0}; }
