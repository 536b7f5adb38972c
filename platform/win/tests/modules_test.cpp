/*
 * Runs the module loader through the Windows calls: a name goes into LoadLibraryW, the handle it
 * returns goes into GetProcAddress, and FreeLibrary ends that handle. The table of modules and
 * entry points is shared by the whole process, and the interface-language entry answers from a
 * setting in system_info. The fixture therefore resets both after a test; otherwise an entry
 * removed in one test would still be absent in the next.
 */
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include "platform/win/system_info.h"

namespace {

using LanguageQuery = LANGID (*)();

class Modules : public ::testing::Test {
 protected:
  void TearDown() override {
    modules::Reset();
    system_info::Reset();
  }
};

TEST_F(Modules, Kernel32OffersTheUserInterfaceLanguage) {
  system_info::SetUserDefaultUILanguage(0x804);
  for (const char16_t* name : {u"kernel32.dll", u"KERNEL32.DLL", u"Kernel32.Dll"}) {
    HMODULE module = LoadLibraryW(name);
    ASSERT_NE(module, nullptr);
    auto query = reinterpret_cast<LanguageQuery>(GetProcAddress(module, "GetUserDefaultUILanguage"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query(), 0x804);
    // One letter longer than a Windows function name, so a lookup that compared only the start of
    // a name would fail here.
    EXPECT_EQ(GetProcAddress(module, "GetUserDefaultLangIDX"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST_F(Modules, EachLoadIsItsOwnHandleUntilFreed) {
  HMODULE first = LoadLibraryW(u"kernel32.dll");
  HMODULE second = LoadLibraryW(u"kernel32.dll");
  ASSERT_NE(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddress(first, "GetUserDefaultUILanguage"), nullptr);
  EXPECT_NE(GetProcAddress(second, "GetUserDefaultUILanguage"), nullptr);
  EXPECT_TRUE(FreeLibrary(second));
}

TEST_F(Modules, UnknownNamesAndOrdinalsFindNothing) {
  EXPECT_EQ(LoadLibraryW(u"user32.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  HMODULE module = LoadLibraryW(u"kernel32.dll");
  EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
  // Windows lets a small number stand in the name argument. 42 is no readable address, so the call
  // must turn it down before reading it as text.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<const char*>(42)), nullptr) << "an ordinal is not a text";
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x777), "GetUserDefaultUILanguage"), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  FreeLibrary(module);
}

TEST_F(Modules, TestsCanChangeTheTable) {
  // Module names match without regard to case, so this removes the entry from the module loaded
  // next as kernel32.dll. The module itself stays loadable.
  modules::RemoveEntryPoint(u"KERNEL32.dll", "GetUserDefaultUILanguage");
  HMODULE module = LoadLibraryW(u"kernel32.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "GetUserDefaultUILanguage"), nullptr);
  FreeLibrary(module);

  modules::RemoveModule(u"kernel32.dll");
  EXPECT_EQ(LoadLibraryW(u"kernel32.dll"), nullptr);

  // The plus sign turns the captureless lambda into a plain function pointer; reinterpret_cast
  // cannot make a FARPROC from a closure object.
  auto answer = +[]() -> LANGID { return 0x411; };
  modules::SetEntryPoint(u"Extra.dll", "Answer", reinterpret_cast<FARPROC>(answer));
  module = LoadLibraryW(u"extra.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(reinterpret_cast<LanguageQuery>(GetProcAddress(module, "Answer"))(), 0x411);
  FreeLibrary(module);

  modules::Reset();
  module = LoadLibraryW(u"kernel32.dll");
  EXPECT_NE(GetProcAddress(module, "GetUserDefaultUILanguage"), nullptr);
  FreeLibrary(module);
  EXPECT_EQ(LoadLibraryW(u"extra.dll"), nullptr);
}

}  // namespace
