#pragma once
// The CommonDialog unit: a store of the dialog's settings by property index. It has no widget; the
// dialogs themselves are shown by OpenCommonDialog, which reads and writes these settings.
#include <string>

#include "platform/runtime/units/unit.h"

namespace runtime {

// Texts are GBK bytes, as the reader writes them.
struct CommonDialogSettings {
  std::int32_t type = 0;   // 0 open, 1 save, 2 font
  std::string title;
  std::string fileName;
  std::string filter;      // "description|pattern|description|pattern", a trailing bar allowed
  std::int32_t filterIndex = 0;
  std::string initialDir;
  std::string defaultExt;
  bool overwritePrompt = false;
  bool createPrompt = false;
  bool fileMustExist = false;
  bool pathMustExist = false;
  bool noChangeDir = false;
  Colour fontColor = 0;
  bool fontBold = false;
  bool fontItalic = false;
  bool fontStrikeOut = false;
  bool fontUnderline = false;
  std::string fontName;
  std::int32_t fontSize = 0;   // points
};

class CommonDialogUnit final : public Unit {
 public:
  CommonDialogUnit(WindowUnit& window, UnitId unitId);
  CommonDialogSettings& settings() { return settings_; }

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;

 private:
  CommonDialogSettings settings_;
};

}  // namespace runtime
