/*
 * Runs the open, save or font dialog of a common dialog unit. The unit's settings are turned into
 * a request for the current dialog host, and a confirmed choice is written back to the unit. The
 * unit is looked up by its ids both before and after the dialog, and the result starts as false
 * and becomes true only once a choice has been stored.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/internal/dialog_host.h"
#include "platform/runtime/units/common_dialog.h"
#include "platform/runtime/units/unit_registry.h"

namespace runtime {
namespace {

constexpr std::int32_t OpenType = 0, SaveType = 1, FontType = 2;
constexpr std::int32_t BoldWeight = 700, NormalWeight = 400;

// "description|pattern|description|pattern", a trailing bar allowed; an entry without a pattern is
// dropped.
std::vector<FileFilterEntry> ParseFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The comparison includes the size itself, so an empty last part is still taken: "a|b|" gives
  // "a", "b" and "". After that start exceeds the size and the loop ends.
  while (start <= filter.size()) {
    const std::size_t bar = std::min(filter.find('|', start), filter.size());
    parts.emplace_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<FileFilterEntry> entries;
  // Takes the parts in pairs and ignores an odd one at the end, such as the empty part behind a
  // trailing bar.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i + 1].empty()) entries.push_back({parts[i], parts[i + 1]});
  }
  return entries;
}

FileDialogRequest FileRequestFrom(const CommonDialogSettings& settings) {
  FileDialogRequest request;
  // Called for the open and save types only, so whatever is not SaveType means open.
  request.kind = settings.type == SaveType ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
  request.title = settings.title;
  request.fileName = settings.fileName;
  request.filters = ParseFilter(settings.filter);
  // The index counts entries from 1; 0 selects the first.
  const auto entries = static_cast<std::int32_t>(request.filters.size());
  // Checked against the entries that ParseFilter kept: with three of them, index 2 becomes 1,
  // while 4 or a negative index falls back to 0.
  request.selectedFilter = settings.filterIndex >= 1 && settings.filterIndex <= entries ? settings.filterIndex - 1 : 0;
  request.initialDir = settings.initialDir;
  request.defaultExt = settings.defaultExt;
  request.overwritePrompt = settings.overwritePrompt;
  request.createPrompt = settings.createPrompt;
  request.fileMustExist = settings.fileMustExist;
  request.pathMustExist = settings.pathMustExist;
  return request;
}

FontChoice FontPresetFrom(const CommonDialogSettings& settings) {
  FontChoice preset;
  preset.faceName = settings.fontName;
  preset.pointSize = settings.fontSize;
  preset.weight = settings.fontBold ? BoldWeight : NormalWeight;
  preset.italic = settings.fontItalic;
  preset.underline = settings.fontUnderline;
  preset.strikeOut = settings.fontStrikeOut;
  preset.colour = settings.fontColor;
  return preset;
}

void StoreFontChoice(const FontChoice& choice, CommonDialogSettings& settings) {
  settings.fontName = choice.faceName;
  settings.fontSize = choice.pointSize;
  // The unit stores bold as yes or no, so the exact weight is lost: 600 becomes not bold, and 900
  // becomes bold and is offered as 700 next time.
  settings.fontBold = choice.weight >= BoldWeight;
  settings.fontItalic = choice.italic;
  settings.fontUnderline = choice.underline;
  settings.fontStrikeOut = choice.strikeOut;
  settings.fontColor = choice.colour;
}

}  // namespace

// Shows the dialog that CommonDialog.Type selects. Only a confirmed dialog changes the unit, and only
// if the unit still exists when the dialog closes: its window may be destroyed meanwhile.
void CoreOpenCommonDialog(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetBoolResult(result, false);
  const ArgumentRecord& unit = ArgumentAt(count, arguments, 0);
  const WindowId windowId = WindowArgument(unit);
  const UnitId unitId = UnitArgument(unit);
  const CommonDialogSettings* settings = FindCommonDialogSettings(windowId, unitId);
  if (settings == nullptr) return;

  // A type other than these three shows no dialog and leaves the result false.
  if (settings->type == OpenType || settings->type == SaveType) {
    const std::optional<std::string> path = CurrentDialogHost().ShowFileDialog(FileRequestFrom(*settings));
    // From here on the earlier settings pointer must not be used, as the unit it points into may
    // have gone while the dialog was open.
    CommonDialogSettings* after = FindCommonDialogSettings(windowId, unitId);
    // A cancelled dialog and an empty path both leave the stored file name as it was.
    if (!path || path->empty() || after == nullptr) return;
    after->fileName = *path;
    SetBoolResult(result, true);
  } else if (settings->type == FontType) {
    const std::optional<FontChoice> choice = CurrentDialogHost().ShowFontDialog(FontPresetFrom(*settings));
    CommonDialogSettings* after = FindCommonDialogSettings(windowId, unitId);
    // The choice is dropped when the dialog was cancelled or there is no longer a unit to store it
    // in.
    if (!choice || after == nullptr) return;
    StoreFontChoice(*choice, *after);
    SetBoolResult(result, true);
  }
}

}  // namespace runtime
