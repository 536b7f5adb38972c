#pragma once
// The reference counting and interface lookup that every object of this layer shares. Each object
// implements one interface chain, so IUnknown appears once.
#include <initializer_list>

#include "platform/com/unknown.h"

namespace sapi {

template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() = default;

  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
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
  RefCount refs_;
};

// The factory that com::RegisterClass takes: a new object, asked for the interface.
template <class Object>
HRESULT CreateAndQuery(const IID& iid, void** object) {
  auto* created = new Object();
  const HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

}  // namespace sapi
