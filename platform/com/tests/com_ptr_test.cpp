/*
 * Checks when ComPtr takes, shares and gives up references by counting how often a TestObject is
 * destroyed. Each object reports to a counter local to its test, so the counter is declared before
 * the pointers that hold the object. Adopt takes over the reference that a new object starts with,
 * whereas Share adds one.
 */
#include "platform/com/com_ptr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/com/tests/test_object.h"

namespace {

TEST(ComPtr, ReleasesExactlyOnceOnEveryPath) {
  int destructions = 0;
  {
    auto held = ComPtr<ICounter>::Adopt(new TestObject(destructions));
    EXPECT_EQ(held->Value(), 7);
  }
  EXPECT_EQ(destructions, 1) << "scope exit";

  destructions = 0;
  auto leaveEarly = [&](bool early) {
    auto held = ComPtr<ICounter>::Adopt(new TestObject(destructions));
    if (early) return 1;
    return held->Value();
  };
  leaveEarly(true);
  leaveEarly(false);
  EXPECT_EQ(destructions, 2) << "early and normal return";

  destructions = 0;
  EXPECT_THROW(
      {
        auto held = ComPtr<ICounter>::Adopt(new TestObject(destructions));
        throw std::runtime_error("unwinding");
      },
      std::runtime_error);
  EXPECT_EQ(destructions, 1) << "exception";
}

TEST(ComPtr, CopiesShareAndTheLastOneReleases) {
  int destructions = 0;
  auto first = ComPtr<ICounter>::Adopt(new TestObject(destructions));
  {
    ComPtr<ICounter> copy = first;
    ComPtr<ICounter> assigned;
    assigned = copy;
    EXPECT_EQ(first->AddRef(), 4u) << "three holders and this probe";
    // Gives the probe's reference back; with it outstanding, the count could not reach zero at the
    // end of the test.
    first->Release();
  }
  EXPECT_EQ(destructions, 0);
  ComPtr<ICounter> moved = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_EQ(destructions, 0);
  moved = ComPtr<ICounter>();
  EXPECT_EQ(destructions, 1) << "assignment releases what was held";
}

TEST(ComPtr, ShareAddsItsOwnReference) {
  int destructions = 0;
  auto* raw = new TestObject(destructions);
  {
    auto shared = ComPtr<ICounter>::Share(raw);
  }
  EXPECT_EQ(destructions, 0);
  // The reference from creation still belongs to the test, so this Release brings the count to 0
  // and destroys the object.
  EXPECT_EQ(raw->Release(), 0u);
  EXPECT_EQ(destructions, 1);
}

TEST(ComPtr, PutReleasesTheOldObjectAndDetachHandsTheReferenceOver) {
  int destructions = 0;
  auto held = ComPtr<ICounter>::Adopt(new TestObject(destructions));
  int otherDestructions = 0;
  auto* other = new TestObject(otherDestructions);
  ASSERT_EQ(other->QueryInterface(IID_ICounter, held.PutVoid()), S_OK);
  // QueryInterface added a reference for held, so this drops only the one from creation and the
  // object lives on.
  other->Release();
  EXPECT_EQ(destructions, 1) << "Put released the first object";
  EXPECT_EQ(otherDestructions, 0);

  ICounter* detached = held.Detach();
  EXPECT_FALSE(held);
  // After Detach the pointer is empty, so Reset has nothing to release and detached carries the
  // only reference.
  held.Reset();
  EXPECT_EQ(otherDestructions, 0);
  detached->Release();
  EXPECT_EQ(otherDestructions, 1);
}

}  // namespace
