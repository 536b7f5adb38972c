/*
 * Answers module lookups from an in-memory table instead of loading anything. LoadLibraryW issues
 * a handle for a module the table knows, and GetProcAddress follows that handle to the module's
 * name and from there to the entry point. The functions in the modules namespace change what those
 * lookups find, also for handles already issued. One mutex guards modules and handles together.
 */
#include "platform/win/modules.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/win/system_info.h"

namespace {

constexpr std::u16string_view Kernel32 = u"kernel32.dll";

// Folds only A to Z, so "KERNEL32.DLL" matches "kernel32.dll" while letters outside ASCII must
// match exactly. The table's keys are stored folded, so a name has to pass through here before it
// is looked up.
std::u16string FoldAscii(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) {
    if (unit >= u'A' && unit <= u'Z') unit += u'a' - u'A';
  }
  return folded;
}

using EntryPoints = std::map<std::string, FARPROC, std::less<>>;

std::map<std::u16string, EntryPoints> DefaultModules() {
  return {{std::u16string(Kernel32),
           {{"GetUserDefaultUILanguage", reinterpret_cast<FARPROC>(&GetUserDefaultUILanguage)}}}};
}

// Handles name their module; a handle outlives a module removed meanwhile and then finds nothing in it.
struct ModuleTable {
  std::mutex mutex;
  std::map<std::u16string, EntryPoints> modules = DefaultModules();
  std::map<std::uintptr_t, std::u16string> handles;
  std::uintptr_t nextHandle = 1;
};

// Lives until the process ends, so that static destructors of other layers and threads still running at
// exit may call in.
ModuleTable& Table() {
  static ModuleTable& table = *new ModuleTable;
  return table;
}

// A name that is not a text but an ordinal (a number below 0x10000) finds nothing.
bool IsOrdinal(const char* name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

}  // namespace

HMODULE LoadLibraryW(const WCHAR* name) {
  if (!name) return nullptr;
  std::u16string key = FoldAscii(name);
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (!table.modules.contains(key)) return nullptr;
  // Each load gets a handle of its own, even for the same module, so there is no reference count
  // and FreeLibrary ends just the one handle.
  std::uintptr_t handle = table.nextHandle++;
  table.handles.emplace(handle, std::move(key));
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  // Must come before name is read as text. A null name counts as ordinal 0 and is turned away here
  // too.
  if (IsOrdinal(name)) return nullptr;
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto handle = table.handles.find(reinterpret_cast<std::uintptr_t>(module));
  if (handle == table.handles.end()) return nullptr;
  auto found = table.modules.find(handle->second);
  if (found == table.modules.end()) return nullptr;
  auto entry = found->second.find(std::string_view(name));
  return entry == found->second.end() ? nullptr : entry->second;
}

BOOL FreeLibrary(HMODULE module) {
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  return table.handles.erase(reinterpret_cast<std::uintptr_t>(module)) == 1 ? TRUE : FALSE;
}

namespace modules {

void SetEntryPoint(std::u16string_view module, std::string_view name, FARPROC entry) {
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The subscript creates a module that is not there yet, which makes its name loadable; an entry
  // that exists is replaced.
  table.modules[FoldAscii(module)].insert_or_assign(std::string(name), entry);
}

void RemoveEntryPoint(std::u16string_view module, std::string_view name) {
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.modules.find(FoldAscii(module));
  if (found == table.modules.end()) return;
  auto entry = found->second.find(name);
  // The module stays even when its last entry goes, so LoadLibraryW still finds it.
  if (entry != found->second.end()) found->second.erase(entry);
}

void RemoveModule(std::u16string_view module) {
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.modules.erase(FoldAscii(module));
}

void Reset() {
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Handles stay as they are: one for "kernel32.dll" finds the default entry again, one for a
  // module dropped here finds nothing.
  table.modules = DefaultModules();
}

}  // namespace modules
