#include <cstring>
#include <map>
#include <mutex>

#include "platform/com/com_runtime.h"
#include "platform/com/guarded_call.h"

namespace {

// Any strict order serves the table; GUID has no padding, so its bytes order it.
static_assert(sizeof(GUID) == 16);
struct GuidOrder {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

struct ClassTable {
  std::mutex mutex;
  std::map<CLSID, com::ClassFactory, GuidOrder> factories;
};

// Lives until the process ends, so that static destructors of other layers and threads still running at
// exit may call in.
ClassTable& Classes() {
  static ClassTable& table = *new ClassTable;
  return table;
}

constexpr DWORD ServerContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD classContext, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (CoInitializeCount() == 0) return CO_E_NOTINITIALIZED;
  if ((classContext & ServerContexts) == 0) return E_INVALIDARG;
  if (outer) return CLASS_E_NOAGGREGATION;
  const HRESULT result = com::GuardedCall([&] {
    com::ClassFactory factory;
    {
      ClassTable& table = Classes();
      std::lock_guard lock(table.mutex);
      auto found = table.factories.find(clsid);
      if (found == table.factories.end()) return REGDB_E_CLASSNOTREG;
      factory = found->second;
    }
    return factory(iid, object);
  });
  if (Failed(result)) *object = nullptr;
  return result;
}

namespace com {

void RegisterClass(const CLSID& clsid, ClassFactory factory) {
  ClassTable& table = Classes();
  std::lock_guard lock(table.mutex);
  if (factory) table.factories.insert_or_assign(clsid, std::move(factory));
  else table.factories.erase(clsid);
}

void UnregisterClass(const CLSID& clsid) {
  ClassTable& table = Classes();
  std::lock_guard lock(table.mutex);
  table.factories.erase(clsid);
}

}  // namespace com
