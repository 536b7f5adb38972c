/*
 * Checks the system version and the user's languages, which come from process-wide settings in
 * system_info. While no language is set, the answer is worked out from the locale variables of the
 * environment. The fixture saves those variables before a test, then restores them and resets the
 * settings afterwards, so a test may change both.
 */
#include "platform/win/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class SystemInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : Variables) {
      const char* value = std::getenv(name);
      // The text is copied because a later setenv may invalidate the pointer from getenv. nullopt
      // keeps an unset variable apart from an empty one.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // saved_ was filled in the order of Variables, so one index pairs a name with its old value.
    for (std::size_t i = 0; i < std::size(Variables); ++i) SetVariable(Variables[i], saved_[i]);
    system_info::Reset();
  }
  static void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  static constexpr const char* Variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(SystemInfo, VersionIsWindowsNt51UnlessSet) {
  OSVERSIONINFOA info{};
  // The caller states the record's size before the call, and a size that does not match is
  // refused, as VersionNeedsTheRecordSize shows.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 1u);

  system_info::SetVersion(system_info::Version{VER_PLATFORM_WIN32_WINDOWS, 4, 10});
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_EQ(info.dwMajorVersion, 4u);
  EXPECT_EQ(info.dwMinorVersion, 10u);

  // nullopt makes the call fail rather than fall back to the default version; Reset makes it
  // answer again.
  system_info::SetVersion(std::nullopt);
  EXPECT_FALSE(GetVersionExA(&info));
  system_info::Reset();
  EXPECT_TRUE(GetVersionExA(&info));
}

TEST_F(SystemInfo, VersionNeedsTheRecordSize) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = 156;
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_FALSE(GetVersionExA(nullptr));
}

TEST_F(SystemInfo, LanguageFollowsTheLocaleEnvironment) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    LANGID expected;
  };
  // An identifier holds the language in its low 10 bits and the country variant above them:
  // Chinese is 4 and Hong Kong 3, so zh_HK gives 3 * 1024 + 4 = 0xC04.
  const Case cases[] = {
      {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 0x804},   // LC_ALL wins
      {std::nullopt, "zh_TW.UTF-8", "en_US.UTF-8", 0x404},   // then LC_MESSAGES
      {"", "", "zh_HK.UTF-8", 0xC04},                         // empty variables count as unset
      {std::nullopt, std::nullopt, "en_US", 0x409},
      {std::nullopt, std::nullopt, "en_GB.UTF-8", 0x809},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", 0x407},
      {std::nullopt, std::nullopt, "fr_FR@euro", 0x40C},
      {std::nullopt, std::nullopt, "ja_JP.eucJP", 0x411},
      {std::nullopt, std::nullopt, "zh", 0x804},              // a language alone takes its usual country
      {std::nullopt, std::nullopt, "C.UTF-8", 0x409},
      {std::nullopt, std::nullopt, "xx_YY", 0x409},
      {std::nullopt, std::nullopt, std::nullopt, 0x409},
  };
  for (const auto& c : cases) {
    // All three variables are written or removed for each case, so nothing remains from the case
    // before or from the machine.
    SetVariable("LC_ALL", c.all);
    SetVariable("LC_MESSAGES", c.messages);
    SetVariable("LANG", c.lang);
    SCOPED_TRACE(c.lang.value_or("(unset)"));
    EXPECT_EQ(GetUserDefaultLangID(), c.expected);
    EXPECT_EQ(GetUserDefaultUILanguage(), c.expected);
  }
}

TEST_F(SystemInfo, TestsCanSetTheLanguages) {
  // With English in the environment, the two Chinese identifiers can only come from the settings.
  // They differ from each other to show that the languages are held separately.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  system_info::SetUserDefaultLangID(0x804);
  system_info::SetUserDefaultUILanguage(0x404);
  EXPECT_EQ(GetUserDefaultLangID(), 0x804);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x404);
  system_info::Reset();
  EXPECT_EQ(GetUserDefaultLangID(), 0x409);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x409);
}

}  // namespace
