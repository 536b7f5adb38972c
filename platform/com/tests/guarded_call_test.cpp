/*
 * Checks that GuardedCall passes a body's result through and turns what it throws into a failure
 * code, and that CoCreateInstance reports a throwing factory the same way.
 */
#include "platform/com/guarded_call.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/com/com_runtime.h"

namespace {

TEST(GuardedCall, GivesTheBodysResultOrTheFailureForWhatItThrew) {
  EXPECT_EQ(com::GuardedCall([] { return S_FALSE; }), S_FALSE);
  // The return type is spelled out because a lambda that only throws would otherwise be deduced to
  // return void.
  EXPECT_EQ(com::GuardedCall([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(com::GuardedCall([]() -> HRESULT { throw std::out_of_range("x"); }), E_FAIL);
  // An int does not derive from std::exception, so only a catch-all handler turns it into E_FAIL.
  EXPECT_EQ(com::GuardedCall([]() -> HRESULT { throw 7; }), E_FAIL);
}

TEST(GuardedCall, AFactoryThatThrowsIsAFailedCreation) {
  constexpr CLSID Throwing{0x0c7e3a53, 0x82d4, 0x4f19, {0xa0, 0x3b, 0x6e, 0x21, 0x90, 0x44, 0xc8, 0x12}};
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  // Writes a non-null output before throwing, so the null check below proves that a failed
  // creation clears it.
  com::RegisterClass(Throwing, [](const IID&, void** object) -> HRESULT {
    *object = object;   // a factory that fails half-way
    throw std::bad_alloc();
  });
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(Throwing, nullptr, CLSCTX_ALL, IID_IUnknown, &object), E_OUTOFMEMORY);
  EXPECT_EQ(object, nullptr);
  com::UnregisterClass(Throwing);
  CoUninitialize();
}

}  // namespace
