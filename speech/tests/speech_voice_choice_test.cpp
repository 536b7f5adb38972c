// Choosing a voice among the installed ones, and the interface language its description is read in.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/win/modules.h"
#include "platform/win/registry.h"
#include "platform/win/system_info.h"
#include "speech/tests/support/fake_speech_platform.h"
#include "speech/tests/support/test_runtime.h"
#include "speech/user_language.h"
#include "speech/voice_choice.h"

namespace {
using namespace speech_test;

// Select runs SelectVoice over a faked token list and returns the result together with the tokens
// handed to the voice, which tells a missing match from a refused one. A token can hold one
// description per language, keyed by the language number in hexadecimal, and a default one; this
// helper makes a token with just the default. The later tests call the parts beneath that choice
// directly: writing and parsing hexadecimal numbers, and finding the interface language from the
// system version, an entry point or the registry.
FakeSpeechPlatform::Token Described(std::u16string id, std::u16string description) {
  return {std::move(id), {{u"", std::move(description)}}};
}

class VoiceChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system and module fakes are shared by all tests of the program, so they are reset before
    // and after each one.
    system_info::Reset();
    modules::Reset();
    Call(CreateVoice, object);
    platform.LastVoice().selectedTokens.clear();
  }
  void TearDown() override {
    Call(DestroyVoice, object);
    system_info::Reset();
    modules::Reset();
  }
  // The result of selecting, and the tokens handed to the voice meanwhile.
  std::pair<std::uint32_t, std::vector<std::u16string>> Select(const char* name) {
    platform.LastVoice().selectedTokens.clear();
    const std::uint32_t result = Call(SelectVoice, object, {Text(name)}).valueLow;
    return {result, platform.LastVoice().selectedTokens};
  }

  FakeSpeechPlatform platform;
  SpeechObject object;
};

using Selected = std::pair<std::uint32_t, std::vector<std::u16string>>;
// A failed search gives result 0 and hands no token to the voice.
const Selected Nothing{0, {}};
Selected Candidate() { return {1, {u"candidate"}}; }

TEST_F(VoiceChoice, WithoutANameTheFirstVoiceNamingChineseIsChosen) {
  const struct {
    std::u16string description;
    bool matches;
  } cases[] = {
      {u"Microsoft Simplified Chinese", true},
      {u"CHINESE (Mandarin)", true},
      {u"ChInEsE", true},
      {u"普通话 中文女声", true},
      {u"Chin ese", false},
      {u"English", false},
      // The bytes of 中文 in GBK straddle the characters 爸形你 and do not count.
      {u"爸形你", false},
      {u"", false},
  };
  for (const auto& [description, matches] : cases) {
    // The unsuitable first voice forces the search to go on to the second. The keyword is found
    // anywhere in the description, and Chinese in any mix of upper and lower case.
    platform.tokens = {Described(u"first", u"English"), Described(u"candidate", description)};
    EXPECT_EQ(Select(nullptr), matches ? Candidate() : Nothing)
        << std::string(description.begin(), description.end());
  }
}

TEST_F(VoiceChoice, ANameMatchesOnlyTheExactDescription) {
  // Unlike the keyword search, a given name must equal the whole description: a change of case, a
  // trailing space or an added word makes it fail.
  const struct {
    const char* name;
    std::u16string description;
    bool matches;
  } cases[] = {
      {"Microsoft Simplified Chinese", u"Microsoft Simplified Chinese", true},
      {"Microsoft Simplified Chinese", u"microsoft simplified chinese", false},
      {"Microsoft Simplified Chinese", u"Microsoft Simplified Chinese ", false},
      {"Microsoft Simplified Chinese", u"Microsoft Simplified Chinese Voice", false},
      {"\xD6\xD0\xCE\xC4", u"中文", true},   // GBK
      {"", u"", true},
      {"", u"Chinese", false},   // the empty name is a name, not the keyword search
  };
  for (const auto& [name, description, matches] : cases) {
    platform.tokens = {Described(u"candidate", description)};
    EXPECT_EQ(Select(name), matches ? Candidate() : Nothing) << name;
  }
}

TEST_F(VoiceChoice, TheFirstMatchDecidesEvenWhenTheVoiceRefusesIt) {
  platform.tokens = {Described(u"one", u"Chinese one"), Described(u"two", u"Chinese two")};
  EXPECT_EQ(Select(nullptr), (Selected{1, {u"one"}}));
  platform.setVoiceResult = E_FAIL;
  // The voice was offered the first match and refused it; the second, which also fits, is not
  // tried in its place.
  EXPECT_EQ(Select(nullptr), (Selected{0, {u"one"}}));
}

TEST_F(VoiceChoice, DescriptionsAreReadInTheInterfaceLanguageElseFromTheDefault) {
  // From NT 5 on the language is asked of the system, which answers 0x804 here, so descriptions
  // are looked up under 804.
  system_info::SetVersion(system_info::Version{VER_PLATFORM_WIN32_NT, 5, 1});
  system_info::SetUserDefaultUILanguage(0x804);
  platform.tokens = {
      {u"neither", {{u"409", u"Chinese"}}},
      {u"localised", {{u"804", u"\u4E2D\u6587"}, {u"", u"Mandarin"}}},
      {u"default", {{u"", u"Cantonese"}}},
  };
  EXPECT_EQ(Select("\xD6\xD0\xCE\xC4"), (Selected{1, {u"localised"}}));
  // This token has a description for 804, which hides its default one, so the default can't be
  // matched.
  EXPECT_EQ(Select("Mandarin"), Nothing);
  EXPECT_EQ(Select("Cantonese"), (Selected{1, {u"default"}}));
  // The first token has a description for 409 and no default, so under 804 it has nothing to
  // match.
  EXPECT_EQ(Select("Chinese"), Nothing);
}

TEST_F(VoiceChoice, WithoutVoicesOrCategoryNothingIsChosen) {
  platform.tokens = {};
  EXPECT_EQ(Select(nullptr), Nothing);

  platform.tokens = {Described(u"zh", u"Chinese")};
  for (const HRESULT failure : {SPERR_NOT_FOUND, E_FAIL}) {
    platform.setIdResult = failure;
    EXPECT_EQ(Select(nullptr), Nothing);
  }
  platform.setIdResult = S_OK;
  // S_FALSE counts as a success code, so a plain check for failure would carry on without any
  // tokens.
  platform.enumTokensResult = S_FALSE;
  EXPECT_EQ(Select(nullptr), Nothing);
  EXPECT_EQ(platform.categoryIds.back(), u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices");
}

TEST(LangIdToHexText, SpellsUpperCaseHexadecimalWithoutLeadingZeros) {
  const std::pair<std::uint32_t, std::u16string> cases[] = {
      {0, u"0"}, {0x409, u"409"}, {0xC04, u"C04"}, {0x804, u"804"}, {0xFFFFFFFF, u"FFFFFFFF"}};
  for (const auto& [value, text] : cases) {
    // Eight digits for a full 32-bit value and the terminator need nine places, so ten are enough.
    WCHAR buffer[10];
    // The filler makes sure that the terminator comes from the function and not from a zeroed
    // buffer.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    LangIdToHexText(buffer, value);
    EXPECT_EQ(std::u16string(buffer), text);
  }
}

TEST(ParseHexNumber, ReadsWhatTheRegistryHoldsAndClamps) {
  // Leading blanks, a sign and 0x are skipped, and reading ends at the first character that is no
  // hexadecimal digit, so an embedded null gives 0x804 and not 0x8049. Without digits the number
  // is 0. Values beyond 32 bits are clamped: -80000001 is one below INT32_MIN and becomes
  // INT32_MIN.
  const std::pair<std::string_view, std::int32_t> cases[] = {
      {"00000804", 0x804}, {"  0x40d", 0x40D}, {"-1", -1},        {"+1F zz", 0x1F},
      {"", 0},             {"zz", 0},          {"0x", 0},         {"7FFFFFFFF", INT32_MAX},
      {"-80000001", INT32_MIN},
      {std::string_view("804\0" "9", 5), 0x804},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseHexNumber(text), value) << text;
  // An area filled to its end without a terminator.
  EXPECT_EQ(ParseHexNumber(std::string(32, 'A')), INT32_MAX);
}

class UserUiLanguage : public ::testing::Test {
 protected:
  // Differs from the interface language 0x804 set below, so the result shows which source
  // answered.
  static constexpr LANGID Fallback = 0x0C04;
  void SetUp() override {
    system_info::Reset();
    modules::Reset();
    system_info::SetUserDefaultLangID(Fallback);
    system_info::SetUserDefaultUILanguage(0x804);
    // Removes registry values left by an earlier test, which would otherwise be read as the
    // locale.
    registry::DeleteTree(HKEY_USERS, ".DEFAULT\\Control Panel");
  }
  void TearDown() override {
    system_info::Reset();
    modules::Reset();
    registry::DeleteTree(HKEY_USERS, ".DEFAULT\\Control Panel");
  }
  static void Version(DWORD platformId, DWORD major) {
    system_info::SetVersion(system_info::Version{platformId, major, 0});
  }
};

// Plays a system function that has no language to report.
LANGID ReturnsZero() { return 0; }

TEST_F(UserUiLanguage, NtFiveAndLaterAskTheSystem) {
  Version(VER_PLATFORM_WIN32_NT, 6);
  EXPECT_EQ(GetUserUiLanguage(), 0x804);

  // The steps take away more each time: the function answers 0, then it is missing, then its whole
  // module is. All three end in the fallback, and TearDown restores the fakes.
  modules::SetEntryPoint(u"kernel32.dll", "GetUserDefaultUILanguage", reinterpret_cast<FARPROC>(&ReturnsZero));
  EXPECT_EQ(GetUserUiLanguage(), Fallback);
  modules::RemoveEntryPoint(u"kernel32.dll", "GetUserDefaultUILanguage");
  EXPECT_EQ(GetUserUiLanguage(), Fallback);
  modules::RemoveModule(u"kernel32.dll");
  EXPECT_EQ(GetUserUiLanguage(), Fallback);
}

TEST_F(UserUiLanguage, NtBeforeFiveReadsTheLocaleAndShowsComplexScriptsInEnglish) {
  Version(VER_PLATFORM_WIN32_NT, 4);
  // The languages 0x401, 0x40D and 0x41E are replaced by English, 0x409, while 0x804 is kept. Text
  // without a usable number ends in the fallback, as does 10000, whose low 16 bits are zero.
  const std::pair<std::u16string, LANGID> cases[] = {
      {u"00000401", 0x409}, {u"0000040D", 0x409}, {u"0000041e", 0x409}, {u"00000804", 0x804},
      {u"", Fallback},     {u"locale", Fallback}, {u"10000", Fallback},
      {std::u16string(64, u'4'), Fallback},   // does not fit the 64-byte area
  };
  for (const auto& [value, language] : cases) {
    registry::SetString(HKEY_USERS, ".DEFAULT\\Control Panel\\International", "Locale", value);
    EXPECT_EQ(GetUserUiLanguage(), language) << std::string(value.begin(), value.end());
  }
  // Now the key itself is gone, not just its value unusable, and the fallback still applies.
  registry::DeleteTree(HKEY_USERS, ".DEFAULT\\Control Panel\\International");
  EXPECT_EQ(GetUserUiLanguage(), Fallback);
}

TEST_F(UserUiLanguage, OtherPlatformsReadTheResourceLocaleAndMapNothing) {
  Version(VER_PLATFORM_WIN32_WINDOWS, 4);
  // Here 0x401 is returned as it stands, without the change to English made on NT. The 31 zeros
  // parse to 0 and so fall back; it is the entry ending in 0411 that shows a text of this length
  // is really read.
  const std::pair<std::u16string, LANGID> cases[] = {
      {u"00000804", 0x804},
      {u"00000401", 0x401},
      {std::u16string(31, u'0'), Fallback},
      {std::u16string(27, u'0') + u"0411", 0x411},   // 31 characters still fit
      {std::u16string(32, u'0'), Fallback},         // 32 do not
  };
  for (const auto& [value, language] : cases) {
    registry::SetString(HKEY_USERS, ".Default\\Control Panel\\desktop\\ResourceLocale", "", value);
    EXPECT_EQ(GetUserUiLanguage(), language) << std::string(value.begin(), value.end());
  }
}

TEST_F(UserUiLanguage, AFailingVersionQueryFallsBack) {
  // Without a version neither the system nor the registry is consulted, so the 0x804 set in SetUp
  // is not returned.
  system_info::SetVersion(std::nullopt);
  EXPECT_EQ(GetUserUiLanguage(), Fallback);
}
}  // namespace
