#pragma once
// Fonts of the runtime's records as Qt fonts. A null face, or one longer than 31 bytes, gives "宋体",
// mapped to an installed Song-style CJK face.
#include <QFont>

#include "platform/runtime/runtime.h"

namespace runtime {

QFont FontFromRecord(const FontRecord& record);
QFont FontFromDesign(const DesignFont& font);

}  // namespace runtime
