/*
 * Turns a caller's text or file into segments, and later cuts and encodes segment text for the
 * engine. Direct text and file contents meet in PrepareContent, which decides between markup and
 * plain text. A file passes through SpokenFile, whose Open checks it and whose Read consumes it,
 * so the two steps can run at different times and on different threads. NextTextPiece and
 * EngineText serve the synthesis loop, one piece after another.
 */
#include "platform/sapi/spoken_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/sapi/failure.h"
#include "platform/sapi/sapi.h"
#include "platform/win/code_page.h"

namespace sapi {
namespace {

// Only the first character after white space counts, so plain text that opens with '<' is taken
// for markup unless the flags forbid it.
bool LooksLikeMarkup(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u" \t\r\n");
  return first != std::u16string_view::npos && text[first] == u'<';
}

std::u16string DecodeFileText(std::string_view bytes) {
  // The bytes FF FE mark little-endian UTF-16: 2D 4E after them becomes 0x4E2D. A last odd byte is
  // dropped. Without the mark the bytes are read in the ANSI code page.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string text;
    text.reserve((bytes.size() - 2) / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
  }
  return code_page::Decode(CP_ACP, bytes);
}

std::string FilePath(const WCHAR* name) { return code_page::Encode(CP_UTF8, name); }

void PrepareContent(std::u16string content, DWORD flags, std::vector<Segment>& segments) {
  // SPF_IS_XML wins if both flags are set; the text is examined only when neither is.
  const bool markup = (flags & SPF_IS_XML) != 0 || ((flags & SPF_IS_NOT_XML) == 0 && LooksLikeMarkup(content));
  segments.clear();
  if (markup) {
    segments = ParseSapiXml(content);
  } else if (!content.empty()) {
    // Plain text becomes one segment with default prosody, and empty text gives none.
    segments.push_back({std::move(content), 0, {}});
  }
}

}  // namespace

// The source is left with -1, so just one object closes the descriptor.
SpokenFile::SpokenFile(SpokenFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), flags_(other.flags_) {}

SpokenFile& SpokenFile::operator=(SpokenFile&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    flags_ = other.flags_;
  }
  return *this;
}

SpokenFile::~SpokenFile() { Close(); }

void SpokenFile::Close() {
  // The member is reset as the descriptor is closed, so a repeated Close does nothing and cannot
  // hit a number the system has since reused.
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

HRESULT SpokenFile::Open(const WCHAR* name, DWORD flags, SpokenFile& file) {
  // Whatever the object held is given up first, so after a failed Open it holds no file.
  file.Close();
  if (name == nullptr) return E_POINTER;
  const std::string path = FilePath(name);
  if (path.empty()) return ToHresult(Failure::InvalidName);
  // Not blocking: opening a pipe for reading would otherwise wait for a writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // errno is read at once, before another call can change it.
  if (descriptor < 0) return HresultFromErrno(errno);
  struct stat status {};
  HRESULT hr = S_OK;
  if (fstat(descriptor, &status) != 0) hr = ToHresult(Failure::ReadFault);
  else if (!S_ISREG(status.st_mode)) hr = ToHresult(Failure::AccessDenied);
  else if (static_cast<std::uintmax_t>(status.st_size) > LongestSpokenFile) hr = ToHresult(Failure::FileTooLarge);
  // From here a refused file must be closed by hand, as the object takes over the descriptor only
  // on success.
  if (Failed(hr)) {
    close(descriptor);
    return hr;
  }
  file.descriptor_ = descriptor;
  file.flags_ = flags;
  return S_OK;
}

HRESULT SpokenFile::Read(std::vector<Segment>& segments) {
  // With no file open this succeeds and leaves the segments alone, so a request that was given
  // ready segments keeps them.
  if (descriptor_ < 0) return S_OK;
  // The file may have grown since it was opened: one byte past the bound shows that it is too long.
  std::string bytes;
  struct stat status {};
  // The size only serves to reserve memory; the loop below relies on what it really reads.
  if (fstat(descriptor_, &status) == 0 && status.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), LongestSpokenFile + 1));
  }
  char buffer[64 * 1024];
  while (bytes.size() <= LongestSpokenFile) {
    // The last read is cut so that the total never exceeds the bound by more than one byte.
    const std::size_t wanted = std::min(sizeof buffer, LongestSpokenFile + 1 - bytes.size());
    const ssize_t got = read(descriptor_, buffer, wanted);
    // A signal interrupted the read before any data came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Close();
      return ToHresult(Failure::ReadFault);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  Close();
  if (bytes.size() > LongestSpokenFile) return ToHresult(Failure::FileTooLarge);
  PrepareFileText(bytes, flags_, segments);
  return S_OK;
}

void PrepareFileText(std::string_view bytes, DWORD flags, std::vector<Segment>& segments) {
  PrepareContent(DecodeFileText(bytes), flags, segments);
}

HRESULT PrepareSpokenText(const WCHAR* text, DWORD flags, std::vector<Segment>& segments) {
  if (text == nullptr) return E_POINTER;
  if ((flags & SPF_IS_FILENAME) != 0) {
    SpokenFile file;
    if (const HRESULT hr = SpokenFile::Open(text, flags, file); Failed(hr)) return hr;
    // The file is opened and read in one go here, so the caller gets errors of either step.
    return file.Read(segments);
  }
  PrepareContent(text, flags, segments);
  return S_OK;
}

// Returns where the piece ends and whether a sentence ends there with more text to follow. The
// start must lie within the text.
TextPiece NextTextPiece(std::u16string_view text, std::size_t start) {
  // A piece for the loudspeakers is held in memory while the one before it plays: 300 characters of
  // Mandarin are about two minutes of audio, 5 MB.
  constexpr std::size_t Shortest = 100;
  constexpr std::size_t Longest = 300;
  constexpr std::u16string_view SentenceEnds = u"。！？；.!?;\n";
  if (text.size() - start <= Shortest) return {text.size(), false};
  // The search begins 100 characters in, so short sentences are joined. With 400 characters and
  // full stops at 40 and 120, the first piece ends at 121.
  const std::size_t found = text.find_first_of(SentenceEnds, start + Shortest);
  if (found != std::u16string_view::npos && found < start + Longest) return {found + 1, found + 1 < text.size()};
  // No sentence ends in reach, so the piece is cut at 300 characters, without a sentence pause.
  std::size_t end = std::min(text.size(), start + Longest);
  // Never between the halves of a surrogate pair.
  if (end < text.size() && text[end] >= 0xDC00 && text[end] <= 0xDFFF) --end;
  return {end, false};
}

std::string EngineText(std::u16string_view text, bool spell) {
  if (!spell) return code_page::Encode(CP_UTF8, text);
  // Spelt text reaches the engine one character at a time, each followed by a space.
  std::u16string spaced;
  spaced.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    spaced.push_back(text[i]);
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    // Both halves of a surrogate pair stay together, as a space between them would leave two
    // invalid halves. "ab" becomes "a b ".
    if (pair) spaced.push_back(text[++i]);
    spaced.push_back(u' ');
  }
  return code_page::Encode(CP_UTF8, spaced);
}

}  // namespace sapi
