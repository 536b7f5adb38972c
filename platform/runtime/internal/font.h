#pragma once
// Fonts of the runtime's records as Qt fonts. A null face, or one longer than 31 bytes, gives "宋体",
// mapped to an installed Song-style CJK face; every font falls back to a CJK face for characters its
// own face lacks, so Chinese always renders.
#include <QFont>

#include "platform/runtime/runtime.h"

namespace runtime {

constexpr std::int32_t DefaultUserInterfacePoints = 9;

// The font of every unit without a font of its own, and the application's font: a CJK face whose
// Latin letters and digits are half as wide as a Chinese character, at 9 points for the screen's
// vertical resolution (12 pixels at 96 dots per inch), made the same way as a record's size.
QFont DefaultUserInterfaceFont();

// Size in points made into a pixel height for the screen's vertical resolution (0 or less: the
// default height); bold is weight 700. The angle is not applied: units draw level text.
QFont FontFromRecord(const FontRecord& record);
// Height in pixels (0: default), weight (0: default), styles; an empty face is the default face of
// the character set, a CJK sans face for GB2312.
QFont FontFromDesign(const DesignFont& font);

}  // namespace runtime
