#pragma once
// The EditBox unit, an ANSI text box: a character that GBK cannot hold becomes "?" as it enters, its
// content reads as GBK with CR LF line breaks, and every change of its text, typed or written, raises
// ContentChanged once.
#include <string>

#include "platform/runtime/units/property_values.h"
#include "platform/runtime/units/unit.h"

class QPlainTextEdit;

namespace runtime {

class EditBoxUnit final : public Unit {
 public:
  EditBoxUnit(WindowUnit& window, UnitId unitId, QWidget* parent);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;
  void ApplyDesignValue(const DesignValue& value) override;

 private:
  void NoteEdit(int position, int added);
  void OnTextChanged();
  void ReplaceForeignCharacters();
  void ApplyLook();

  QPlainTextEdit* edit_;
  bool writing_ = false;
  int editStart_ = -1, editEnd_ = -1;   // what the user's edit added, not yet checked
  Colour textColor_ = 0x000000;
  Colour backColor_ = 0xFFFFFF;
  StoredFont font_;
  std::int32_t borderStyle_ = 1;
  bool multiLine_ = false;
  std::int32_t scrollBars_ = 0;
  bool hideSelection_ = true;
};

}  // namespace runtime
