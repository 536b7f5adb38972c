/*
 * Checks the speech voice tokens through their COM interfaces, from the registry entries up to the
 * phonemes that espeak-ng prints. Tokens() enumerates the Voices category into a list of ids and
 * tokens, and the tests read descriptions and attributes from it through Value(). The list keeps
 * the enumeration order, because several tests depend on which token comes first. Other tests
 * cover category errors, repeated registration and the engine voice id stored in a token.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sapi/tests/sapi_test_support.h"
#include "platform/win/code_page.h"

namespace {

struct Token {
  std::u16string id;
  ComPtr<ISpObjectToken> token;
};

// Copies the string before freeing the COM allocation. A null pointer becomes empty text, because
// a std::u16string can't be built from null; pass result to see why nothing came back.
std::u16string Value(ISpDataKey* key, const WCHAR* name, HRESULT* result = nullptr) {
  WCHAR* value = nullptr;
  const HRESULT hr = key->GetStringValue(name, &value);
  if (result != nullptr) *result = hr;
  std::u16string text = value != nullptr ? value : u"";
  CoTaskMemFree(value);
  return text;
}

std::string Utf8(const std::u16string& text) {
  // A UTF-16 unit needs at most three UTF-8 bytes, and the extra byte is for the terminator, which
  // the length of -1 includes in the conversion. For u"中文" that is 2 * 3 + 1 = 7 bytes, all
  // written, and the resize below drops the terminator to leave 6.
  std::string out(text.size() * 3 + 1, '\0');
  const int written = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
  return out;
}

class VoiceTokensTest : public SapiTest {
 protected:
  std::vector<Token> Tokens() {
    ComPtr<ISpObjectTokenCategory> category;
    // ASSERT macros can't be used in a function that returns a value, so failures here are
    // recorded without stopping it.
    EXPECT_GE(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, 7, IID_ISpObjectTokenCategory, category.PutVoid()), 0);
    EXPECT_EQ(category->SetId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices", FALSE), S_OK);
    ComPtr<IEnumSpObjectTokens> tokens;
    EXPECT_EQ(category->EnumTokens(u"", u"", tokens.Put()), S_OK);
    std::vector<Token> list;
    while (true) {
      ComPtr<ISpObjectToken> token;
      // Next returns S_FALSE once no token is left, and that ends the loop.
      if (tokens->Next(1, token.Put(), nullptr) != S_OK) break;
      WCHAR* id = nullptr;
      EXPECT_GE(token->GetId(&id), 0);
      // The entry holds its own copy of the id, so the original can be freed straight after.
      list.push_back({id, token});
      CoTaskMemFree(id);
    }
    return list;
  }

  // The first token whose description in that language contains the text.
  int FirstDescribedWith(const std::vector<Token>& tokens, const WCHAR* language, const std::u16string& text) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (Value(tokens[i].token.Get(), language).find(text) != std::u16string::npos) return static_cast<int>(i);
    }
    return -1;
  }
};

// The plain sit/cmn voice also has "Chinese" and "中文" in its descriptions, so index 0 in both
// languages depends on the pinyin voice being registered ahead of it.
TEST_F(VoiceTokensTest, MandarinLeadsAndIsTheFirstToNameChineseInEitherLanguage) {
  const auto tokens = Tokens();
  ASSERT_GT(tokens.size(), 50u);   // every voice that espeak-ng offers
  const Token& first = tokens.front();
  EXPECT_EQ(first.id, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\espeak-ng-sit-cmn-Latn-pinyin");
  EXPECT_NE(Value(first.token.Get(), u"409").find(u"Chinese"), std::u16string::npos);
  EXPECT_NE(Value(first.token.Get(), nullptr).find(u"Chinese"), std::u16string::npos);
  EXPECT_NE(Value(first.token.Get(), u"804").find(u"中文"), std::u16string::npos);
  EXPECT_EQ(FirstDescribedWith(tokens, u"409", u"Chinese"), 0);
  EXPECT_EQ(FirstDescribedWith(tokens, u"804", u"中文"), 0);
}

TEST_F(VoiceTokensTest, CantoneseAndHakkaGoByTheirOwnNames) {
  const auto tokens = Tokens();
  const struct {
    std::u16string key;
    std::u16string english;
    std::u16string chinese;
  } expected[] = {{u"espeak-ng-sit-yue", u"Cantonese", u"粤语"}, {u"espeak-ng-sit-hak", u"Hakka", u"客家话"}};
  for (const auto& voice : expected) {
    // The backslash makes the key match the whole last part of the id. Matching at the end keeps
    // espeak-ng-sit-yue-Latn-jyutping from being taken for espeak-ng-sit-yue.
    const auto found = std::find_if(tokens.begin(), tokens.end(), [&](const Token& t) { return t.id.ends_with(u"\\" + voice.key); });
    ASSERT_NE(found, tokens.end()) << Utf8(voice.key);
    EXPECT_EQ(Value(found->token.Get(), u"409"), voice.english);
    EXPECT_EQ(Value(found->token.Get(), u"804"), voice.chinese);
  }
}

TEST_F(VoiceTokensTest, NoDescriptionNamesAnotherVendorAndNoMbrolaVoiceIsListed) {
  for (const Token& token : Tokens()) {
    // The cast gives the list a single element type; a bare nullptr next to string literals would
    // not compile. Voices without a Chinese description give empty text for 804, which passes.
    for (const WCHAR* language : {static_cast<const WCHAR*>(nullptr), u"409", u"804"}) {
      const std::u16string description = Value(token.token.Get(), language);
      EXPECT_EQ(description.find(u"Microsoft"), std::u16string::npos) << Utf8(description);
    }
    // Key names have hyphens in place of the slashes of engine ids, so an "mb/" part would show up
    // as "-mb-".
    EXPECT_EQ(token.id.find(u"-mb-"), std::u16string::npos) << Utf8(token.id);
  }
}

TEST_F(VoiceTokensTest, TokensCarryAttributesAndMissingValuesAreNotFound) {
  const auto tokens = Tokens();
  ASSERT_FALSE(tokens.empty());
  HRESULT result = S_OK;
  // Registration writes language descriptions under 409 and 804 only, so 40C must be reported as
  // missing and not answered with another language's text.
  Value(tokens.front().token.Get(), u"40C", &result);
  EXPECT_EQ(result, SPERR_NOT_FOUND);

  // Attributes are a subkey of the token, reachable as a data key of its own.
  ComPtr<ISpObjectTokenCategory> category;
  ASSERT_GE(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, 7, IID_ISpObjectTokenCategory, category.PutVoid()), 0);
  ASSERT_EQ(category->SetId((tokens.front().id + u"\\Attributes").c_str(), FALSE), S_OK);
  // The language "cmn-latn-pinyin" falls back to "cmn", whose id 0x804 is stored as hex digits
  // without a prefix.
  EXPECT_EQ(Value(category.Get(), u"Language"), u"804");
  EXPECT_EQ(Value(category.Get(), u"Gender"), u"Male");
  EXPECT_EQ(Value(category.Get(), u"Vendor"), u"espeak-ng");
  EXPECT_EQ(Value(category.Get(), u"Name"), u"Chinese (Mandarin)");
}

TEST_F(VoiceTokensTest, CategoryFailuresAreResults) {
  ComPtr<ISpObjectTokenCategory> category;
  ASSERT_GE(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, 7, IID_ISpObjectTokenCategory, category.PutVoid()), 0);
  ComPtr<IEnumSpObjectTokens> tokens;
  EXPECT_LT(category->EnumTokens(u"", u"", tokens.Put()), 0);   // no id yet
  // With FALSE a missing key is an error, while TRUE creates it, as the SetId call for Made shows.
  // An unknown root fails even with TRUE.
  EXPECT_EQ(category->SetId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Nowhere", FALSE), SPERR_NOT_FOUND);
  EXPECT_LT(category->SetId(u"NOT_A_ROOT\\Key", TRUE), 0);
  EXPECT_EQ(category->SetId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Made", TRUE), S_OK);
  ASSERT_EQ(category->EnumTokens(u"", u"", tokens.Put()), S_OK);
  ComPtr<ISpObjectToken> token;
  // Starts at a value other than zero, so the check below proves that Next wrote the count even
  // though it had nothing to hand out.
  ULONG fetched = 7;
  EXPECT_EQ(tokens->Next(1, token.Put(), &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
}

TEST_F(VoiceTokensTest, RegisteringAgainKeepsOneTokenPerVoiceInTheSameOrder) {
  const auto before = Tokens();
  ASSERT_GE(sapi::RegisterSpeechPlatform(), 0);
  const auto after = Tokens();
  // Must stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].id, after[i].id);
}

// The plain Mandarin voice of espeak-ng 1.51 reads its own pinyin with English rules; the token's
// voice must not.
TEST_F(VoiceTokensTest, MandarinTokenSpeaksPinyinAsPinyin) {
  const std::u16string engineVoice = Value(Tokens().front().token.Get(), u"EngineVoice");
  // With an empty id, the -v option would take the text as its voice name.
  ASSERT_FALSE(engineVoice.empty());
  // -q suppresses the sound and -x prints phoneme mnemonics. Error output is merged in, so a
  // failed run shows its message in the test log.
  const std::string command = "espeak-ng -q -x -v " + Utf8(engineVoice) + " 北京 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string phonemes;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) phonemes += buffer;
  pclose(pipe);
  EXPECT_EQ(phonemes.find("(en)"), std::string::npos) << phonemes;
  // Also catches a command that printed nothing useful, which the check for the "(en)" language
  // switch alone would let through.
  EXPECT_NE(phonemes.find("p'ei"), std::string::npos) << phonemes;
}

}  // namespace
