/*
 * Writes a registry token for each engine voice, holding its descriptions, attributes and engine
 * id. RegisterVoiceTokens puts the Mandarin voice first and passes the voices one by one to
 * RegisterToken, which looks up the Chinese descriptions and the language id in two fixed tables.
 * KeyName serves both RegisterToken and VoiceTokenId, so the ids given out match the keys written.
 * A key depends only on the voice id, so registering again writes to the same keys.
 */
#include "platform/sapi/voice_tokens.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/win/registry.h"

namespace sapi {
namespace {

constexpr char TokensPath[] = "SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";

struct Descriptions {
  std::u16string english;
  std::u16string chinese;   // empty: the voice has no Chinese description
};

// The Chinese voices, each described by its own name: only Mandarin is "Chinese".
const std::map<std::string, Descriptions>& ChineseVoices() {
  // Keys are engine voice ids with their slashes and must match voice.id exactly. A voice that
  // isn't listed gets an English description made from its engine name.
  static const std::map<std::string, Descriptions> voices{
      {MandarinEngineVoice, {u"Chinese (Mandarin)", u"中文 (普通话)"}},
      {"sit/cmn", {u"Chinese (Mandarin, Latin letters read as English)", u"中文 (普通话，拉丁字母按英文读)"}},
      {"sit/yue", {u"Cantonese", u"粤语"}},
      {"sit/yue-Latn-jyutping", {u"Cantonese (Jyutping)", u"粤语 (粤拼)"}},
      {"sit/hak", {u"Hakka", u"客家话"}},
  };
  return voices;
}

// Windows language ids of the languages that espeak-ng speaks, where one exists.
const std::map<std::string, unsigned>& LanguageIds() {
  static const std::map<std::string, unsigned> ids{
      {"af", 0x436},    {"ar", 0x401},    {"bg", 0x402},    {"ca", 0x403},   {"cmn", 0x804},   {"cs", 0x405},
      {"cy", 0x452},    {"da", 0x406},    {"de", 0x407},    {"el", 0x408},   {"en", 0x809},    {"en-gb", 0x809},
      {"en-us", 0x409}, {"es", 0xC0A},    {"es-419", 0x580A}, {"et", 0x425}, {"eu", 0x42D},    {"fa", 0x429},
      {"fi", 0x40B},    {"fr", 0x40C},    {"fr-fr", 0x40C}, {"fr-be", 0x80C}, {"ga", 0x83C},   {"he", 0x40D},
      {"hi", 0x439},    {"hr", 0x41A},    {"hu", 0x40E},    {"hy", 0x42B},   {"id", 0x421},    {"is", 0x40F},
      {"it", 0x410},    {"ja", 0x411},    {"ka", 0x437},    {"kk", 0x43F},   {"ko", 0x412},    {"lt", 0x427},
      {"lv", 0x426},    {"mk", 0x42F},    {"ms", 0x43E},    {"nb", 0x414},   {"nl", 0x413},    {"pl", 0x415},
      {"pt", 0x816},    {"pt-br", 0x416}, {"ro", 0x418},    {"ru", 0x419},   {"sk", 0x41B},    {"sl", 0x424},
      {"sq", 0x41C},    {"sr", 0x81A},    {"sv", 0x41D},    {"sw", 0x441},   {"ta", 0x449},    {"th", 0x41E},
      {"tr", 0x41F},    {"uk", 0x422},    {"ur", 0x420},    {"vi", 0x42A},   {"yue", 0xC04},
  };
  return ids;
}

// "cmn-latn-pinyin" speaks "cmn"; "en-us" has an id of its own.
std::optional<unsigned> LanguageIdOf(const std::string& language) {
  auto found = LanguageIds().find(language);
  // Tries the part before the first hyphen: "cmn-latn-pinyin" becomes "cmn" and gives 0x804, while
  // "fr-be" was already found whole as 0x80C. Without a hyphen the same text is looked up again
  // and the result is empty.
  if (found == LanguageIds().end()) found = LanguageIds().find(language.substr(0, language.find('-')));
  if (found == LanguageIds().end()) return std::nullopt;
  return found->second;
}

// Turns each byte into one UTF-16 unit, which is a correct conversion for ASCII only.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string KeyName(const std::string& engineVoiceId) {
  std::string name = "espeak-ng-" + engineVoiceId;
  // "sit/yue" becomes "espeak-ng-sit-yue". This can't be reversed, because ids such as
  // "sit/yue-Latn-jyutping" have hyphens of their own.
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

std::u16string EnglishName(const EngineVoice& voice) {
  std::string name = voice.name;
  std::replace(name.begin(), name.end(), '_', ' ');
  return Widen(name);
}

void RegisterToken(const EngineVoice& voice) {
  const std::string path = TokensPath + KeyName(voice.id);
  const auto chinese = ChineseVoices().find(voice.id);
  const Descriptions descriptions =
      chinese != ChineseVoices().end() ? chinese->second : Descriptions{EnglishName(voice), u""};
  registry::SetString(HKEY_LOCAL_MACHINE, path, "", descriptions.english);
  registry::SetString(HKEY_LOCAL_MACHINE, path, "409", descriptions.english);
  // Left out when there is no Chinese text, so that a reader sees a missing value and not an empty
  // description.
  if (!descriptions.chinese.empty()) registry::SetString(HKEY_LOCAL_MACHINE, path, "804", descriptions.chinese);
  // Keeps the id with its slashes, since the key name no longer shows where they were and the
  // engine needs the exact id to select the voice.
  registry::SetString(HKEY_LOCAL_MACHINE, path, EngineVoiceValueName, Widen(voice.id));

  const std::string attributes = path + "\\Attributes";
  // A language found in neither form gets no Language value, but the token is still registered
  // with its other attributes.
  if (const auto language = LanguageIdOf(voice.language)) {
    char hex[16];
    // Upper-case hex without prefix or padding, so 0x40C is stored as "40C", the same form as the
    // value names "409" and "804".
    std::snprintf(hex, sizeof hex, "%X", *language);
    registry::SetString(HKEY_LOCAL_MACHINE, attributes, "Language", Widen(hex));
  }
  registry::SetString(HKEY_LOCAL_MACHINE, attributes, "Gender", voice.female ? u"Female" : u"Male");
  registry::SetString(HKEY_LOCAL_MACHINE, attributes, "Name", descriptions.english);
  registry::SetString(HKEY_LOCAL_MACHINE, attributes, "Vendor", u"espeak-ng");
}

}  // namespace

void RegisterVoiceTokens(const std::vector<EngineVoice>& voices) {
  // The keyword choice takes the first voice that names Chinese, so Mandarin leads.
  std::vector<const EngineVoice*> ordered;
  for (const EngineVoice& voice : voices) {
    // Inserting at the front moves Mandarin ahead wherever it stood, and the other voices keep
    // their relative order. The pointers refer to elements of voices, which outlives this list.
    if (voice.id == MandarinEngineVoice) ordered.insert(ordered.begin(), &voice);
    else ordered.push_back(&voice);
  }
  for (const EngineVoice* voice : ordered) RegisterToken(*voice);
}

std::u16string VoiceTokenId(const std::string& engineVoiceId) {
  // The registry calls take the root as a handle, but a token id is a full path, so the root's
  // name goes in front. "sit/hak" gives an id ending in "\Tokens\espeak-ng-sit-hak".
  return Widen("HKEY_LOCAL_MACHINE\\") + Widen(TokensPath) + Widen(KeyName(engineVoiceId));
}

}  // namespace sapi
