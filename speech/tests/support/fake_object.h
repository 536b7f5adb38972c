/*
 * Counts references for a fake COM object, which deletes itself when the count reaches zero, and
 * gives the same pointer for each interface it answers to.
 */
#pragma once
// Reference counting and interface lookup for the fakes.
#include <initializer_list>

#include "platform/com/unknown.h"

template <class Interface>
class FakeObject : public Interface {
 public:
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~FakeObject() = default;
  HRESULT Answer(const IID& iid, void** object, std::initializer_list<IID> interfaces) {
    for (const IID& known : interfaces) {
      // IUnknown matches on the first entry, so an empty list refuses even that.
      if (known == iid || iid == IID_IUnknown) {
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
      }
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

 private:
  RefCount refs_;
};
