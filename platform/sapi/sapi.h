#pragma once
// The speech platform's interfaces, ids and constants, as the speech engine calls them. Objects are made
// with CoCreateInstance once RegisterSpeechPlatform has run. Ids keep their published values.
//
// Behind them, espeak-ng speaks. Each voice plays its requests one after another on a thread of its
// own; the default audio output plays at the pace of the sound device (or of real time where there is
// none), a stream set with SetOutput takes audio as fast as it renders. A synchronous Speak to a stream
// is spoken at once on the caller's thread, beside whatever the loudspeakers play or hold paused. Rate
// and volume reach speech that is already playing; Pause holds the loudspeakers, not streams.
// Notifications reach the registering thread only through its window messages. audio_output.h lets
// tests replace the device.
//
// Not provided: only the interfaces and methods below exist, and only the start and the end of each
// input stream are raised as events. Speak reads SPF_ASYNC, SPF_IS_FILENAME, SPF_IS_XML and
// SPF_IS_NOT_XML and ignores other flags. Markup reads volume, rate, pitch, emph, spell and silence and
// the five named entities and numeric ones; other tags are skipped and their text is spoken. BindToFile
// writes PCM wave files with SPFM_CREATE_ALWAYS alone and ignores its event interest; SetOutput ignores
// allowFormatChanges; EnumTokens chooses no tokens by attribute; the default audio output takes no Write.
#include <cstdint>

#include "platform/com/com_runtime.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"
#include "platform/win/types.h"

#pragma pack(push, 2)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
constexpr WORD WAVE_FORMAT_PCM = 1;

// One event of a voice's queue; the event id leads the record.
struct SPEVENT {
  WORD eEventId;
  WORD elParamType;
  ULONG ulStreamNum;
  ULONGLONG ullAudioStreamOffset;
  WPARAM wParam;
  LPARAM lParam;
};

using SPNOTIFYCALLBACK = void(WPARAM wParam, LPARAM lParam);

// Speak flags.
constexpr DWORD SPF_DEFAULT = 0;
constexpr DWORD SPF_ASYNC = 1;
constexpr DWORD SPF_IS_FILENAME = 4;
constexpr DWORD SPF_IS_XML = 8;
constexpr DWORD SPF_IS_NOT_XML = 16;

// Event ids and interest bits.
constexpr WORD SPEI_START_INPUT_STREAM = 1;
constexpr WORD SPEI_END_INPUT_STREAM = 2;
constexpr ULONGLONG SpeventBit(int id) { return ULONGLONG{1} << id; }
constexpr ULONGLONG SPFEI_FLAGCHECK = SpeventBit(30) | SpeventBit(33);
constexpr ULONGLONG SPFEI_ALL_EVENTS = 0xEFFFFFFFFFFFFFFFull;

enum SPFILEMODE : DWORD { SPFM_OPEN_READONLY = 0, SPFM_OPEN_READWRITE = 1, SPFM_CREATE = 2, SPFM_CREATE_ALWAYS = 3 };

constexpr ULONG INFINITE_WAIT = 0xFFFFFFFF;

constexpr HRESULT SPERR_NOT_FOUND = MakeHresult(0x8004503A);
constexpr HRESULT SPERR_UNINITIALIZED = MakeHresult(0x80045001);
constexpr HRESULT SPERR_STREAM_CLOSED = MakeHresult(0x80045024);

constexpr GUID SPDFID_Text{0x7CEEF9F9, 0x3D13, 0x11D2, {0x9E, 0xE7, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
constexpr GUID SPDFID_WaveFormatEx{0xC31ADBAE, 0x527F, 0x4FF5, {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};

constexpr CLSID CLSID_SpVoice{0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
constexpr CLSID CLSID_SpStream{0x715D9C59, 0x4442, 0x11D2, {0x96, 0x05, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
constexpr CLSID CLSID_SpObjectTokenCategory{0xA910187F, 0x0C7A, 0x45AC, {0x92, 0xCC, 0x59, 0xED, 0xAF, 0xB7, 0x7B, 0x53}};

constexpr IID IID_ISpNotifySource{0x5EFF4AEF, 0x8487, 0x11D2, {0x96, 0x1C, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
constexpr IID IID_ISpEventSource{0xBE7A9CCE, 0x5F9E, 0x11D2, {0x96, 0x0F, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28}};
constexpr IID IID_ISpVoice{0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};
constexpr IID IID_ISpStreamFormat{0xBED530BE, 0x2606, 0x4F4D, {0xA1, 0xC0, 0x54, 0xC5, 0xCD, 0xA5, 0x56, 0x6F}};
constexpr IID IID_ISpStream{0x12E3CCA9, 0x7518, 0x44C5, {0xA5, 0xE7, 0xBA, 0x5A, 0x79, 0xCB, 0x92, 0x9E}};
constexpr IID IID_ISpDataKey{0x14056581, 0xE16C, 0x11D2, {0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0}};
constexpr IID IID_ISpObjectToken{0x14056589, 0xE16C, 0x11D2, {0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0}};
constexpr IID IID_ISpObjectTokenCategory{0x2D3D3845, 0x39AF, 0x4850, {0xBB, 0xF9, 0x40, 0xB4, 0x97, 0x80, 0x01, 0x1D}};
constexpr IID IID_IEnumSpObjectTokens{0x06B64F9E, 0x7FDA, 0x11D2, {0xB4, 0xF2, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};

// A stream of audio or text in a known format. Audio goes in through Write.
struct ISpStreamFormat : IUnknown {
  virtual HRESULT Write(const void* data, ULONG size, ULONG* written) = 0;
  // *waveFormat is a block from CoTaskMemAlloc that the caller frees (null for non-wave formats).
  virtual HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) = 0;
};

struct ISpStream : ISpStreamFormat {
  virtual HRESULT BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId,
                             const WAVEFORMATEX* waveFormat, ULONGLONG eventInterest) = 0;
  virtual HRESULT Close() = 0;
};

struct ISpDataKey : IUnknown {
  // A null or empty name reads the key's default value. *value is CoTaskMemAlloc'd; SPERR_NOT_FOUND
  // when the value is missing.
  virtual HRESULT GetStringValue(const WCHAR* valueName, WCHAR** value) = 0;
};

struct ISpObjectToken : ISpDataKey {
  virtual HRESULT GetId(WCHAR** tokenId) = 0;   // CoTaskMemAlloc'd
};

struct IEnumSpObjectTokens : IUnknown {
  // S_OK when count tokens were handed out, S_FALSE when fewer (none at the end).
  virtual HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT GetCount(ULONG* count) = 0;
};

struct ISpObjectTokenCategory : ISpDataKey {
  virtual HRESULT SetId(const WCHAR* categoryId, BOOL createIfNotExist) = 0;
  virtual HRESULT EnumTokens(const WCHAR* requiredAttributes, const WCHAR* optionalAttributes,
                             IEnumSpObjectTokens** tokens) = 0;
};

struct ISpNotifySource : IUnknown {
  // The callback runs on the thread that registered it, from that thread's message pump.
  virtual HRESULT SetNotifyCallbackFunction(SPNOTIFYCALLBACK* callback, WPARAM wParam, LPARAM lParam) = 0;
};

struct ISpEventSource : ISpNotifySource {
  virtual HRESULT SetInterest(ULONGLONG eventInterest, ULONGLONG queuedInterest) = 0;
  // S_OK when count events were fetched, S_FALSE when fewer.
  virtual HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) = 0;
};

struct ISpVoice : ISpEventSource {
  // output: an ISpStreamFormat (a file stream, or any stream of the caller's), or null for the default
  // audio output.
  virtual HRESULT SetOutput(IUnknown* output, BOOL allowFormatChanges) = 0;
  virtual HRESULT GetOutputStream(ISpStreamFormat** stream) = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Resume() = 0;
  virtual HRESULT SetVoice(ISpObjectToken* token) = 0;
  virtual HRESULT GetVoice(ISpObjectToken** token) = 0;
  virtual HRESULT Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) = 0;
  virtual HRESULT SetRate(LONG rate) = 0;
  virtual HRESULT GetRate(LONG* rate) = 0;
  virtual HRESULT SetVolume(USHORT volume) = 0;
  virtual HRESULT GetVolume(USHORT* volume) = 0;
  // S_OK when the voice finished, S_FALSE when the time ran out.
  virtual HRESULT WaitUntilDone(ULONG milliseconds) = 0;
};

namespace sapi {
// Registers the classes with the COM class table and every voice that the engine offers as a token
// under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens. Safe to call more than once.
HRESULT RegisterSpeechPlatform();
}  // namespace sapi
