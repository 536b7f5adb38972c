/*
 * Maps property numbers to the fields of one settings struct, in both directions. Writing a value
 * shows no dialog and raises no event here. Texts are copied in and come out as new heap blocks,
 * while numbers and flags travel in the value itself. Since settings() hands out the same struct
 * by reference, a change made through it is what the next read returns.
 */
#include "platform/runtime/units/common_dialog.h"

#include "platform/runtime/units/property_values.h"

namespace runtime {

CommonDialogUnit::CommonDialogUnit(WindowUnit& window, UnitId unitId)
    : Unit(window, unitId, UnitType::CommonDialog) {}

std::uintptr_t CommonDialogUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  const CommonDialogSettings& s = settings_;
  switch (property) {
    // FromNumber passes through an unsigned 32-bit value, so a negative number is not
    // sign-extended in a 64-bit result: -1 reads as 0xFFFFFFFF.
    case CommonDialogProperty::Type: return FromNumber(s.type);
    case CommonDialogProperty::Title: return HeapText(s.title);
    case CommonDialogProperty::FileName: return HeapText(s.fileName);
    case CommonDialogProperty::Filter: return HeapText(s.filter);
    case CommonDialogProperty::FilterIndex: return FromNumber(s.filterIndex);
    case CommonDialogProperty::InitialDir: return HeapText(s.initialDir);
    case CommonDialogProperty::DefaultExt: return HeapText(s.defaultExt);
    // A flag reads as exactly 1 or 0, whatever nonzero number was written: after writing 5 it
    // reads 1.
    case CommonDialogProperty::OverwritePrompt: return s.overwritePrompt;
    case CommonDialogProperty::CreatePrompt: return s.createPrompt;
    case CommonDialogProperty::FileMustExist: return s.fileMustExist;
    case CommonDialogProperty::PathMustExist: return s.pathMustExist;
    case CommonDialogProperty::NoChangeDir: return s.noChangeDir;
    case CommonDialogProperty::FontColor: return s.fontColor;
    case CommonDialogProperty::FontBold: return s.fontBold;
    case CommonDialogProperty::FontItalic: return s.fontItalic;
    case CommonDialogProperty::FontStrikeOut: return s.fontStrikeOut;
    case CommonDialogProperty::FontUnderline: return s.fontUnderline;
    case CommonDialogProperty::FontName: return HeapText(s.fontName);
    case CommonDialogProperty::FontSize: return FromNumber(s.fontSize);
    default: return Unit::ReadProperty(property, member);
  }
}

void CommonDialogUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                     std::uint32_t valueHigh) {
  CommonDialogSettings& s = settings_;
  // Taken before the property is known. For a text property valueLow is an address, and these two
  // are then left unused.
  const std::int32_t number = NumberValue(valueLow);
  const bool flag = number != 0;
  switch (property) {
    // Stored as it comes, with no check against the types the header lists, and read back
    // unchanged.
    case CommonDialogProperty::Type: s.type = number; break;
    // The assignment copies the bytes out of the view, so the setting does not depend on the
    // caller's text afterwards. A null address stores an empty text.
    case CommonDialogProperty::Title: s.title = TextValue(valueLow); break;
    case CommonDialogProperty::FileName: s.fileName = TextValue(valueLow); break;
    case CommonDialogProperty::Filter: s.filter = TextValue(valueLow); break;
    case CommonDialogProperty::FilterIndex: s.filterIndex = number; break;
    case CommonDialogProperty::InitialDir: s.initialDir = TextValue(valueLow); break;
    case CommonDialogProperty::DefaultExt: s.defaultExt = TextValue(valueLow); break;
    case CommonDialogProperty::OverwritePrompt: s.overwritePrompt = flag; break;
    case CommonDialogProperty::CreatePrompt: s.createPrompt = flag; break;
    case CommonDialogProperty::FileMustExist: s.fileMustExist = flag; break;
    case CommonDialogProperty::PathMustExist: s.pathMustExist = flag; break;
    case CommonDialogProperty::NoChangeDir: s.noChangeDir = flag; break;
    case CommonDialogProperty::FontColor: s.fontColor = static_cast<Colour>(valueLow); break;
    case CommonDialogProperty::FontBold: s.fontBold = flag; break;
    case CommonDialogProperty::FontItalic: s.fontItalic = flag; break;
    case CommonDialogProperty::FontStrikeOut: s.fontStrikeOut = flag; break;
    case CommonDialogProperty::FontUnderline: s.fontUnderline = flag; break;
    case CommonDialogProperty::FontName: s.fontName = TextValue(valueLow); break;
    case CommonDialogProperty::FontSize: s.fontSize = number; break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); break;
  }
}

}  // namespace runtime
