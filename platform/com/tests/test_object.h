/*
 * ICounter adds one method to IUnknown, and TestObject implements it on com::ComObject, which does
 * the counting, while its destructor reports to the test's counter.
 */
#pragma once
// A small reference-counted object whose destructions the tests count.
#include "platform/com/com_object.h"

constexpr IID IID_ICounter{0x6b1d2f30, 0x1c4e, 0x4a8b, {0x9e, 0x11, 0x27, 0x3a, 0x55, 0x60, 0x7d, 0x01}};

struct ICounter : IUnknown {
  virtual int Value() = 0;

 protected:
  ~ICounter() = default;
};

class TestObject final : public com::ComObject<ICounter> {
 public:
  // Keeps a reference to the caller's counter, which must therefore outlive the object.
  explicit TestObject(int& destructions) : destructions_(destructions) {}

  HRESULT QueryInterface(const IID& iid, void** object) override { return Answer(iid, object, {IID_ICounter}); }
  int Value() override { return 7; }

 private:
  ~TestObject() override { ++destructions_; }
  int& destructions_;
};
