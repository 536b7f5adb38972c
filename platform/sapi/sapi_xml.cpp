#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/sapi/spoken_text.h"

namespace sapi {
namespace {

// A silence tag cannot hold a voice for longer than this.
constexpr int LongestSilenceMilliseconds = 60'000;
// Scopes nest at most this deep, as XML parsers bound their nesting; deeper scope tags are ignored, and so
// are the closing tags that pair with them.
constexpr std::size_t DeepestNesting = 256;
// An entity's ';' comes at most this many characters after its '&'; a '&' without one that close is text.
constexpr std::size_t FarthestEntityEnd = 10;

struct Tag {
  std::u16string name;   // lower case
  bool closing = false;
  bool selfClosing = false;
  std::vector<std::pair<std::u16string, std::u16string>> attributes;
};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerCase(std::u16string_view text) {
  std::u16string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

// The trailing '/' of an empty tag is taken first, so that a body of a lone '/' is one empty tag.
Tag ParseTag(std::u16string_view body) {
  Tag tag;
  if (!body.empty() && body.back() == u'/') {
    tag.selfClosing = true;
    body.remove_suffix(1);
  }
  std::size_t i = 0;
  auto skipSpace = [&] { while (i < body.size() && IsSpace(body[i])) ++i; };
  skipSpace();
  if (i < body.size() && body[i] == u'/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  while (i < body.size() && !IsSpace(body[i])) ++i;
  tag.name = LowerCase(body.substr(nameStart, i - nameStart));
  while (true) {
    skipSpace();
    const std::size_t keyStart = i;
    while (i < body.size() && body[i] != u'=' && !IsSpace(body[i])) ++i;
    if (i == keyStart) break;
    std::u16string key = LowerCase(body.substr(keyStart, i - keyStart));
    skipSpace();
    if (i >= body.size() || body[i] != u'=') continue;
    ++i;
    skipSpace();
    std::u16string value;
    if (i < body.size() && (body[i] == u'"' || body[i] == u'\'')) {
      const char16_t quote = body[i++];
      const std::size_t end = body.find(quote, i);
      const std::size_t stop = end == std::u16string_view::npos ? body.size() : end;
      value = body.substr(i, stop - i);
      i = stop == body.size() ? stop : stop + 1;
    } else {
      const std::size_t valueStart = i;
      while (i < body.size() && !IsSpace(body[i])) ++i;
      value = body.substr(valueStart, i - valueStart);
    }
    tag.attributes.emplace_back(std::move(key), std::move(value));
  }
  return tag;
}

std::optional<int> NumberAttribute(const Tag& tag, std::u16string_view key) {
  for (const auto& [name, value] : tag.attributes) {
    if (name != key) continue;
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) negative = value[i++] == u'-';
    long long number = 0;
    bool any = false;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
      number = std::min<long long>(number * 10 + (value[i] - u'0'), 1'000'000'000);
      any = true;
    }
    if (!any) return std::nullopt;
    return static_cast<int>(negative ? -number : number);
  }
  return std::nullopt;
}

int ClampLevel(int value) { return std::clamp(value, -10, 10); }

// The tags that open a scope, which their closing tag ends.
constexpr std::array<std::u16string_view, 5> ScopeTags = {u"volume", u"rate", u"pitch", u"emph", u"spell"};

std::optional<std::size_t> ScopeKind(std::u16string_view name) {
  const auto found = std::find(ScopeTags.begin(), ScopeTags.end(), name);
  if (found == ScopeTags.end()) return std::nullopt;
  return static_cast<std::size_t>(found - ScopeTags.begin());
}

// The open scopes, innermost last, each with the prosody from before it. A closing tag with no open scope
// of its name costs nothing, and one that matches removes every scope it looks at, so parsing stays
// linear however the tags nest.
class Scopes {
 public:
  // False, and nothing opened, when the nesting is already at its deepest: the scope is ignored, and so
  // is the next closing tag of its kind.
  bool Open(std::size_t kind, const Prosody& before) {
    if (scopes_.size() == DeepestNesting) {
      ++ignored_[kind];
      return false;
    }
    scopes_.push_back({kind, before});
    ++open_[kind];
    return true;
  }
  // Closes the innermost scope of that kind and every scope inside it; the prosody from before it.
  std::optional<Prosody> Close(std::size_t kind) {
    if (ignored_[kind] > 0) {
      --ignored_[kind];
      return std::nullopt;
    }
    if (open_[kind] == 0) return std::nullopt;
    while (true) {
      const Scope scope = scopes_.back();
      scopes_.pop_back();
      --open_[scope.kind];
      if (scope.kind == kind) return scope.before;
    }
  }

 private:
  struct Scope {
    std::size_t kind;
    Prosody before;
  };
  std::vector<Scope> scopes_;
  std::array<std::size_t, ScopeTags.size()> open_{};
  std::array<std::size_t, ScopeTags.size()> ignored_{};   // scopes opened past the deepest nesting, by kind
};

// Applies a tag to the prosody in force.
void ApplyTag(const Tag& tag, Prosody& prosody, std::vector<Segment>& segments) {
  if (tag.name == u"volume") {
    if (auto level = NumberAttribute(tag, u"level")) prosody.volume = prosody.volume * std::clamp(*level, 0, 100) / 100;
  }
  if (tag.name == u"rate") {
    if (auto absolute = NumberAttribute(tag, u"absspeed")) prosody.rate = ClampLevel(*absolute);
    if (auto relative = NumberAttribute(tag, u"speed")) prosody.rate = ClampLevel(prosody.rate + *relative);
  }
  if (tag.name == u"pitch") {
    if (auto absolute = NumberAttribute(tag, u"absmiddle")) prosody.pitch = ClampLevel(*absolute);
    if (auto relative = NumberAttribute(tag, u"middle")) prosody.pitch = ClampLevel(prosody.pitch + *relative);
  }
  if (tag.name == u"emph") prosody.emphasis = true;
  if (tag.name == u"spell") prosody.spell = true;
  if (tag.name == u"silence") {
    const int milliseconds = std::clamp(NumberAttribute(tag, u"msec").value_or(0), 0, LongestSilenceMilliseconds);
    if (milliseconds > 0) segments.push_back({u"", milliseconds, prosody});
  }
}

// Decodes the entity at text[i] == '&'; advances i past it. An unknown entity stays as written.
char32_t DecodeEntity(std::u16string_view text, std::size_t& i) {
  const std::size_t end = text.substr(0, i + FarthestEntityEnd + 1).find(u';', i);
  if (end == std::u16string_view::npos) {
    ++i;
    return U'&';
  }
  const std::u16string_view name = text.substr(i + 1, end - i - 1);
  char32_t decoded = 0;
  if (name == u"lt") decoded = U'<';
  else if (name == u"gt") decoded = U'>';
  else if (name == u"amp") decoded = U'&';
  else if (name == u"quot") decoded = U'"';
  else if (name == u"apos") decoded = U'\'';
  else if (name.size() > 1 && name[0] == u'#') {
    const bool hex = name[1] == u'x' || name[1] == u'X';
    char32_t value = 0;
    bool valid = name.size() > (hex ? 2u : 1u);
    for (std::size_t k = hex ? 2 : 1; k < name.size() && valid; ++k) {
      const char16_t c = Lower(name[k]);
      int digit = -1;
      if (c >= u'0' && c <= u'9') digit = c - u'0';
      else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
      valid = digit >= 0 && value < 0x110000;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(std::max(digit, 0));
    }
    if (valid && value > 0 && value < 0x110000) decoded = value;
  }
  if (decoded == 0) {
    ++i;
    return U'&';
  }
  i = end + 1;
  return decoded;
}

void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

}  // namespace

std::vector<Segment> ParseSapiXml(std::u16string_view markup) {
  std::vector<Segment> segments;
  Scopes scopes;
  Prosody prosody;
  std::u16string text;
  auto flush = [&] {
    if (text.empty()) return;
    if (!segments.empty() && segments.back().silenceMilliseconds == 0 && segments.back().prosody == prosody) {
      segments.back().text += text;
    } else {
      segments.push_back({std::move(text), 0, prosody});
    }
    text.clear();
  };

  std::size_t i = 0;
  while (i < markup.size()) {
    const char16_t c = markup[i];
    if (c == u'&') {
      AppendCodePoint(text, DecodeEntity(markup, i));
      continue;
    }
    if (c != u'<') {
      text.push_back(c);
      ++i;
      continue;
    }
    if (markup.substr(i, 4) == u"<!--") {
      const std::size_t end = markup.find(u"-->", i + 4);
      if (end == std::u16string_view::npos) break;
      i = end + 3;
      continue;
    }
    const std::size_t close = markup.find(u'>', i);
    // An unterminated tag ends what can be read.
    if (close == std::u16string_view::npos) break;
    const Tag tag = ParseTag(markup.substr(i + 1, close - i - 1));
    i = close + 1;
    if (tag.name.empty() || tag.name[0] == u'?' || tag.name[0] == u'!') continue;
    flush();
    const std::optional<std::size_t> kind = ScopeKind(tag.name);
    if (tag.closing) {
      if (!kind) continue;
      if (const std::optional<Prosody> before = scopes.Close(*kind)) prosody = *before;
      continue;
    }
    const Prosody before = prosody;
    if (kind && !tag.selfClosing && !scopes.Open(*kind, before)) continue;
    ApplyTag(tag, prosody, segments);
  }
  flush();
  return segments;
}

}  // namespace sapi
