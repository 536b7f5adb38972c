/*
 * Counts initialisations separately for each thread; a surplus CoUninitialize leaves the count at
 * zero.
 */
#include "platform/com/com_runtime.h"

namespace {

thread_local int initializations = 0;

}  // namespace

HRESULT CoInitialize(void*) { return ++initializations == 1 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (initializations > 0) --initializations;
}

int CoInitializeCount() { return initializations; }
