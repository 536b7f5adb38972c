#pragma once
// What a request speaks: runs of text, each with its own prosody, and silences, made from plain text,
// SAPI XML or a file's content.
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/win/types.h"

namespace sapi {

struct Prosody {
  int volume = 100;   // percent of the voice's volume
  int rate = 0;       // added to the voice's rate
  int pitch = 0;      // -10..10 around the voice's own
  bool emphasis = false;
  bool spell = false;
  friend bool operator==(const Prosody&, const Prosody&) = default;
};

struct Segment {
  std::u16string text;      // empty for a silence
  int silenceMilliseconds = 0;
  Prosody prosody;
};

// Parses SAPI XML. Unknown tags are skipped; broken markup yields what could be read before it.
std::vector<Segment> ParseSapiXml(std::u16string_view markup);

// The segments of a Speak call, reading the named file for SPF_IS_FILENAME. Text that begins with "<"
// is markup unless SPF_IS_NOT_XML says otherwise.
HRESULT PrepareSpokenText(const WCHAR* text, DWORD flags, std::vector<Segment>& segments);

// The segments of a file's bytes: UTF-16 after its byte order mark, otherwise the system code page.
void PrepareFileText(std::string_view bytes, DWORD flags, std::vector<Segment>& segments);

// A longer file is refused. It is the bound of the runtime's text reading (a text and its zero in a block of
// 32-bit size), repeated here because neither layer may include the other.
constexpr std::size_t LongestSpokenFile = 0x7FFF'FFFE;

// A file to be spoken, opened by the caller and read later by whoever speaks it, so that an asynchronous
// Speak returns without waiting on the disk. Only a regular file of at most LongestSpokenFile bytes opens:
// a folder, a pipe or a device gives a failure at once instead of a read that blocks or never ends.
class SpokenFile {
 public:
  SpokenFile() = default;
  SpokenFile(SpokenFile&& other) noexcept;
  SpokenFile& operator=(SpokenFile&& other) noexcept;
  ~SpokenFile();

  static HRESULT Open(const WCHAR* name, DWORD flags, SpokenFile& file);
  explicit operator bool() const { return descriptor_ >= 0; }
  // Reads the file's text into segments and closes it; nothing to do without a file.
  HRESULT Read(std::vector<Segment>& segments);

 private:
  void Close();

  int descriptor_ = -1;
  DWORD flags_ = 0;
};

// Long text goes to the engine a piece at a time, so that the first sound does not wait for all of it
// to be prepared. A piece ends after a sentence once it is long enough, or at the longest length.
struct TextPiece {
  std::size_t end;       // one past the piece
  bool endsSentence;     // the engine should pause after it as after any sentence
};
TextPiece NextTextPiece(std::u16string_view text, std::size_t start);

// The text as the engine takes it: UTF-8, with a blank between characters when spelled. Unpaired
// surrogates become U+FFFD.
std::string EngineText(std::u16string_view text, bool spell);

}  // namespace sapi
