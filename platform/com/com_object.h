#pragma once
// The reference counting and interface lookup that every object and every fake shares. An object starts
// with one reference, its creator's, and deletes itself when the last one is released.
#include <atomic>
#include <initializer_list>

#include "platform/com/unknown.h"

namespace com {

// Interface is the chain that Answer hands out; More are further interfaces of an object that answers
// them in a QueryInterface of its own.
template <class Interface, class... More>
class ComObject : public Interface, public More... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() = default;

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Answers IUnknown and every id of the chain that the object implements.
  HRESULT Answer(const IID& iid, void** object, std::initializer_list<IID> chain) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown) {
      bool known = false;
      for (const IID& id : chain) known = known || id == iid;
      if (!known) return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

// Hands a new object's one reference over as the interface asked for.
template <class Object>
HRESULT HandOver(Object* made, const IID& iid, void** object) {
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

// The factory that com::RegisterClass takes: a new object, asked for the interface.
template <class Object>
HRESULT CreateAndQuery(const IID& iid, void** object) {
  return HandOver(new Object(), iid, object);
}

}  // namespace com
