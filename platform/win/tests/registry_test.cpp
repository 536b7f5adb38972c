/*
 * Tests a registry held inside the process: functions in namespace registry seed it from UTF-8
 * paths and UTF-16 values, and the Windows calls read the same tree back as GBK bytes or UTF-16
 * text. The tree is shared by the whole process, so the fixture seeds one voice and one locale
 * before a test and empties both roots after it. A read opens a key, queries it and closes the
 * handle. A handle has a life of its own and must still be closed when its key has been deleted.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/testing/watchdog.h"

namespace {

// The 8-bit calls take and hand out GBK bytes, written here as escapes; seeding paths are UTF-8.
constexpr const char* ChineseVoiceGbk = "\xD6\xD0\xCE\xC4\xD3\xEF\xD2\xF4";   // 中文语音
constexpr const char* Tokens = "SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty value name stores the key's default value; the next call adds a named value beside
    // it in the same key.
    registry::SetString(HKEY_LOCAL_MACHINE, std::string(Tokens) + "\\Mandarin", "", u"Microsoft Simplified Chinese");
    registry::SetString(HKEY_LOCAL_MACHINE, std::string(Tokens) + "\\Mandarin", "804", u"中文语音");
    registry::SetString(HKEY_USERS, ".DEFAULT\\Control Panel\\International", "Locale", u"00000804");
  }
  void TearDown() override {
    // The empty path clears the whole root, which also takes away keys that a test created itself.
    // Leftovers would upset the exact listing in SubkeysKeepCreationOrder.
    registry::DeleteTree(HKEY_LOCAL_MACHINE, "");
    registry::DeleteTree(HKEY_USERS, "");
  }

  // Uses EXPECT because a failing gtest ASSERT returns without a value, which a function returning
  // HKEY cannot do. After a failed open the test goes on with whatever the call left in key, and
  // closing the handle is the caller's task.
  static HKEY Open(HKEY root, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(root, path, 0, KEY_READ, &key), ERROR_SUCCESS) << path;
    return key;
  }
};

TEST_F(Registry, ValueThatFitsIsReadInTheCodePageWithItsTerminator) {
  HKEY key = Open(HKEY_LOCAL_MACHINE, "software\\MICROSOFT\\speech\\Voices\\tokens\\mandarin");
  ASSERT_NE(key, nullptr);
  BYTE data[64];
  // The marker shows whether the read wrote too far. Four characters of two GBK bytes and a
  // terminator give a size of 9, so data[9] must still be '#'.
  std::memset(data, '#', sizeof data);
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "804", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, std::strlen(ChineseVoiceGbk) + 1);
  // The string is built with an explicit length so that the terminator takes part in the
  // comparison.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(ChineseVoiceGbk) + '\0');
  EXPECT_EQ(data[size], '#');
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, EmptyOrNullValueNameReadsTheDefaultValue) {
  HKEY key = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Mandarin");
  // The cast gives both list elements the type const char*; a bare nullptr beside a literal would
  // leave the loop's element type undeducible.
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    char data[64] = {};
    DWORD size = sizeof data;
    ASSERT_EQ(RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_STREQ(data, "Microsoft Simplified Chinese");
  }
  RegCloseKey(key);
}

TEST_F(Registry, ValueThatDoesNotFitFailsAndTellsTheSizeNeeded) {
  HKEY key = Open(HKEY_USERS, ".DEFAULT\\Control Panel\\International");
  const DWORD needed = 9;   // "00000804" and its terminator
  struct Case {
    DWORD room;
    LONG result;
  };
  // With room for 8 bytes the read is one short: it returns ERROR_MORE_DATA, sets size to 9 and
  // writes nothing. With 9 or 64 it succeeds, and size again comes back as 9, the bytes used and
  // not the room offered.
  for (Case c : {Case{needed - 1, ERROR_MORE_DATA}, Case{needed, ERROR_SUCCESS}, Case{64, ERROR_SUCCESS}}) {
    SCOPED_TRACE(c.room);
    BYTE data[64];
    std::memset(data, '#', sizeof data);
    DWORD size = c.room;
    EXPECT_EQ(RegQueryValueExA(key, "Locale", nullptr, nullptr, data, &size), c.result);
    EXPECT_EQ(size, needed);
    if (c.result != ERROR_SUCCESS) {
      EXPECT_EQ(data[0], '#') << "a failed read leaves the area alone";
    }
  }
  DWORD size = 0;
  // Null data with a size pointer only asks for the size, so a room of 0 is no error here.
  EXPECT_EQ(RegQueryValueExA(key, "Locale", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS) << "size query";
  EXPECT_EQ(size, needed);
  RegCloseKey(key);
}

TEST_F(Registry, FailuresAreNonZero) {
  // Starts non-null so that the null check below proves that the failed open itself cleared it.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x4242), "SOFTWARE", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);

  key = Open(HKEY_USERS, ".DEFAULT\\Control Panel\\International");
  BYTE data[16];
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key, "Locale", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
  // SetUp gave this key only the value Locale, so asking for the default is a miss and not an
  // empty text.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND) << "no default value";
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is recognised as invalid both by a second close and by the query that follows.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "Locale", nullptr, nullptr, data, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_USERS), ERROR_SUCCESS) << "a root cannot be closed but says so quietly";
}

TEST_F(Registry, HandleOfADeletedKeyStaysSafe) {
  HKEY key = Open(HKEY_USERS, ".DEFAULT\\Control Panel\\International");
  HKEY parent = Open(HKEY_USERS, ".default\\control panel");
  // Deleting the parent takes the key below it along while both handles are open. Work through
  // either handle then gives ERROR_KEY_DELETED, whereas a new open by path starts from the root
  // and simply finds nothing.
  registry::DeleteTree(HKEY_USERS, ".DEFAULT\\Control Panel");
  BYTE data[16];
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "Locale", nullptr, nullptr, data, &size), ERROR_KEY_DELETED);
  HKEY child = nullptr;
  EXPECT_EQ(RegOpenKeyExA(parent, "International", 0, KEY_READ, &child), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(HKEY_USERS, ".DEFAULT\\Control Panel", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, SubkeysKeepCreationOrder) {
  // The names are out of alphabetical order, so a sorted listing would fail. Mandarin comes first
  // because SetUp created it.
  for (const char* name : {"Zeta", "alpha", "Mid"}) registry::CreateKey(HKEY_LOCAL_MACHINE, std::string(Tokens) + "\\" + name);
  const std::vector<std::u16string> expected{u"Mandarin", u"Zeta", u"alpha", u"Mid"};

  HKEY tokens = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Speech\\Voices\\Tokens", 0, KEY_READ, &tokens),
            ERROR_SUCCESS);
  std::vector<std::u16string> listed;
  WCHAR name[16];
  DWORD length = 16;
  // On entry length is the room in characters with the terminator; on return it is the name's
  // length without it. It has to go back to 16 for the next call: left at 4 after "Zeta", it would
  // be too small for "alpha", which needs 6, and the loop would end early.
  for (DWORD index = 0; RegEnumKeyExW(tokens, index, name, &length) == ERROR_SUCCESS; ++index, length = 16) {
    listed.emplace_back(name, length);
  }
  EXPECT_EQ(listed, expected);
  length = 8;   // "Mandarin" needs 9 with its terminator
  EXPECT_EQ(RegEnumKeyExW(tokens, 0, name, &length), ERROR_MORE_DATA);
  length = 16;
  // Four subkeys have indexes 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(RegEnumKeyExW(tokens, 4, name, &length), ERROR_NO_MORE_ITEMS);
  RegCloseKey(tokens);
}

TEST_F(Registry, WideReadAndValueReplacement) {
  // Differs from the seeded Locale only in case, so it must reach the same value.
  registry::SetString(HKEY_USERS, ".DEFAULT\\Control Panel\\International", "LOCALE", u"00000409");
  HKEY key = Open(HKEY_USERS, ".DEFAULT\\Control Panel\\International");
  WCHAR data[16] = {};
  DWORD size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"locale", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  // Sizes count bytes even in the wide call: 9 characters of 2 bytes make 18.
  EXPECT_EQ(size, 9 * sizeof(WCHAR));
  EXPECT_EQ(std::u16string(data), u"00000409") << "the value was replaced, not added";
  RegCloseKey(key);
}

TEST_F(Registry, SeedingPathsAreUtf8) {
  registry::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\语音", "名", u"值");
  // The same key name as above, now in GBK bytes. Both spellings must convert to one stored name
  // for the open to succeed.
  HKEY key = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\\xD3\xEF\xD2\xF4");
  char data[8] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, "\xC3\xFB", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  EXPECT_STREQ(data, "\xD6\xB5");
  RegCloseKey(key);
}

TEST_F(Registry, ConcurrentReadersAndWriterAreSafe) {
  Watchdog watchdog;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; !stop; ++i) {
      // Fifty names come round again and again, so the writer first adds keys next to Mandarin and
      // later replaces their values, while the readers walk through the same parent.
      registry::SetString(HKEY_LOCAL_MACHINE, std::string(Tokens) + "\\Voice" + std::to_string(i % 50), "", u"x");
    }
  });
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Mandarin", 0,
                                KEY_READ, &key), ERROR_SUCCESS);
        BYTE data[64];
        DWORD size = sizeof data;
        ASSERT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, data, &size), ERROR_SUCCESS);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
      }
    });
  }
  for (auto& reader : readers) reader.join();
  // The readers are joined first so that the writer keeps changing the tree until they are done.
  // The flag must be set before the writer is joined, because its loop ends on nothing else.
  stop = true;
  writer.join();
}

}  // namespace
