#pragma once
// A small reference-counted object whose destructions the tests count.
#include "platform/com/unknown.h"

constexpr IID IID_ICounter{0x6b1d2f30, 0x1c4e, 0x4a8b, {0x9e, 0x11, 0x27, 0x3a, 0x55, 0x60, 0x7d, 0x01}};

struct ICounter : IUnknown {
  virtual int Value() = 0;

 protected:
  ~ICounter() = default;
};

class TestObject final : public ICounter {
 public:
  explicit TestObject(int& destructions) : destructions_(destructions) {}
  TestObject(const TestObject&) = delete;
  TestObject& operator=(const TestObject&) = delete;

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_ICounter) return E_NOINTERFACE;
    *object = static_cast<ICounter*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    ULONG left = refs_.Drop();
    if (left == 0) delete this;
    return left;
  }
  int Value() override { return 7; }

 private:
  ~TestObject() { ++destructions_; }
  int& destructions_;
  RefCount refs_;
};
