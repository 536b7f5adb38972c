/*
 * Exercises the COM runtime functions: creating objects by class id, initialisation counted per
 * thread, BSTR strings and task memory. The ClassTable tests run between a CoInitialize and its
 * CoUninitialize, with a factory registered that counts its calls and the destructions of its
 * objects. The remaining tests need no registered class and manage their own state. Initialisation
 * counts and registrations outlast a single test, so each test has to undo what it adds.
 */
#include "platform/com/com_runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/com/com_ptr.h"
#include "platform/com/tests/test_object.h"
#include "platform/win/testing/watchdog.h"

namespace {

constexpr CLSID CLSID_TestObject{0x0c7e3a51, 0x82d4, 0x4f19, {0xa0, 0x3b, 0x6e, 0x21, 0x90, 0x44, 0xc8, 0x12}};
// Differs from CLSID_TestObject in the first field alone, so a lookup that ignored that field
// would wrongly find the class.
constexpr CLSID CLSID_Missing{0x0c7e3a52, 0x82d4, 0x4f19, {0xa0, 0x3b, 0x6e, 0x21, 0x90, 0x44, 0xc8, 0x12}};
constexpr IID IID_Other{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44}};

// Registers the factory afresh for each test and takes it out again afterwards. The factory
// captures this fixture, so it must not stay registered once the fixture is gone.
class ClassTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    com::RegisterClass(CLSID_TestObject, [this](const IID& iid, void** object) {
      ++factoryCalls;
      auto* created = new TestObject(destructions);
      HRESULT result = created->QueryInterface(iid, object);
      // A successful QueryInterface holds a reference for the caller, so dropping the one from
      // creation leaves exactly one. After a failed one, this Release destroys the object.
      created->Release();
      return result;
    });
  }
  void TearDown() override {
    com::UnregisterClass(CLSID_TestObject);
    CoUninitialize();
    EXPECT_EQ(CoInitializeCount(), 0);
  }

  int destructions = 0;
  int factoryCalls = 0;
};

TEST_F(ClassTable, CreatesARegisteredClassWithOneReference) {
  ComPtr<ICounter> counter;
  ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, 7, IID_ICounter, counter.PutVoid()), S_OK);
  EXPECT_EQ(counter->Value(), 7);
  // A count of 2 after the probe's AddRef means that creation left one reference; the Release
  // restores that, so Reset destroys the object.
  EXPECT_EQ(counter->AddRef(), 2u);
  counter->Release();
  counter.Reset();
  EXPECT_EQ(destructions, 1);
}

TEST_F(ClassTable, FailuresLeaveNoObjectAndNoReference) {
  struct Case {
    const char* what;
    CLSID clsid;
    bool outer;
    DWORD context;
    IID iid;
    HRESULT expected;
  };
  const Case cases[] = {
      {"unknown class", CLSID_Missing, false, CLSCTX_ALL, IID_ICounter, REGDB_E_CLASSNOTREG},
      {"outer object", CLSID_TestObject, true, CLSCTX_ALL, IID_ICounter, CLASS_E_NOAGGREGATION},
      {"no server context", CLSID_TestObject, false, 0, IID_ICounter, E_INVALIDARG},
      {"interface not offered", CLSID_TestObject, false, CLSCTX_INPROC_SERVER, IID_Other, E_NOINTERFACE},
  };
  int outerDestructions = 0;
  auto* outer = new TestObject(outerDestructions);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a non-null value, so the check for null proves that each failure clears the
    // output.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CoCreateInstance(c.clsid, c.outer ? outer : nullptr, c.context, c.iid, &object), c.expected);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(factoryCalls, 1) << "only the unoffered interface reached the factory";
  EXPECT_EQ(destructions, 1) << "and its object went at once";
  EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_ALL, IID_ICounter, nullptr), E_POINTER);
  outer->Release();
}

TEST_F(ClassTable, UnregisteredClassIsGone) {
  com::UnregisterClass(CLSID_TestObject);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_ALL, IID_ICounter, &object), REGDB_E_CLASSNOTREG);
  // Registering an empty factory has the same effect as no registration: creation reports an
  // unknown class.
  com::RegisterClass(CLSID_TestObject, nullptr);
  EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_ALL, IID_ICounter, &object), REGDB_E_CLASSNOTREG);
}

// The outer factory calls CoCreateInstance while its own creation is still running, so the class
// table must not hold a plain lock during a factory call.
TEST_F(ClassTable, FactoryMayCreateObjectsItself) {
  constexpr CLSID CLSID_Outer{0x0c7e3a53, 0x82d4, 0x4f19, {0xa0, 0x3b, 0x6e, 0x21, 0x90, 0x44, 0xc8, 0x12}};
  com::RegisterClass(CLSID_Outer, [](const IID& iid, void** object) {
    return CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, iid, object);
  });
  ComPtr<ICounter> counter;
  EXPECT_EQ(CoCreateInstance(CLSID_Outer, nullptr, CLSCTX_ALL, IID_ICounter, counter.PutVoid()), S_OK);
  EXPECT_TRUE(counter);
  com::UnregisterClass(CLSID_Outer);
}

TEST(ComInitialization, CountsPerThread) {
  Watchdog watchdog;
  EXPECT_EQ(CoInitializeCount(), 0);
  void* object = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(CoCreateInstance(CLSID_Missing, nullptr, CLSCTX_ALL, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);

  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A repeated call on the same thread gives S_FALSE but still counts, so it needs a
  // CoUninitialize of its own.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(CoInitializeCount(), 2);
  std::thread other([] {
    EXPECT_EQ(CoInitializeCount(), 0) << "another thread starts uninitialised";
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
  });
  other.join();
  EXPECT_EQ(CoInitializeCount(), 2);
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();   // one too many does nothing
  EXPECT_EQ(CoInitializeCount(), 0);
  // S_OK again, as on a fresh thread: the surplus call above left the count at 0.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

TEST(Bstr, LengthPrefixTextAndTerminator) {
  BSTR text = SysAllocString(u"中文");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 2u);
  std::uint32_t prefix = 0;
  // The prefix occupies the four bytes before the first character; two UTF-16 units of two bytes
  // each make 4.
  std::memcpy(&prefix, reinterpret_cast<char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 4u) << "the prefix counts bytes";
  // Reads one unit past the length, as the terminator is stored but not counted.
  EXPECT_EQ(std::u16string(text, 3), std::u16string(u"中文") + u'\0');
  SysFreeString(text);
}

TEST(Bstr, ExplicitLengthsAndNulls) {
  const WCHAR withZero[] = {u'a', u'\0', u'b'};
  // With an explicit length the zero in the middle is kept as text; a search for the terminator
  // would stop after one character.
  BSTR text = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(std::u16string(text, 4), std::u16string(u"a\0b\0", 4));
  SysFreeString(text);

  // A null source still gives a string of the requested length, filled with zeros: two characters
  // and the terminator are the three units compared.
  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(std::u16string(blank, 3), std::u16string(3, u'\0'));
  SysFreeString(blank);

  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  // Twice 0xFFFFFFFF is 8589934590 bytes, more than the 4294967295 that a 32-bit prefix can
  // express.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr) << "a length the prefix cannot hold";
}

TEST(TaskMemory, EveryRequestGetsABlockToFree) {
  void* empty = CoTaskMemAlloc(0);
  EXPECT_NE(empty, nullptr);
  CoTaskMemFree(empty);
  auto* block = static_cast<char*>(CoTaskMemAlloc(64));
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, 64);
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}

}  // namespace
