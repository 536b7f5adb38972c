#pragma once
// Every dialog and message box of the runtime goes through one host: the program's host shows Qt's
// dialogs; tests install a scripted host that answers from a queue and records what was shown, so no
// test waits on a person. A host's calls are modal: they return when the user has answered. Texts are
// GBK bytes, as the runtime's units hold them. No Qt type appears here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.h"

namespace runtime {

// One entry of a file dialog's filter: "description|pattern" in the unit's filter text. A pattern may
// list several globs separated by ';'.
struct FileFilterEntry {
  std::string description;
  std::string pattern;
  bool operator==(const FileFilterEntry&) const = default;
};

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  std::string title;                      // empty: the host's own title
  std::string fileName;                   // proposed name, possibly a full path
  std::vector<FileFilterEntry> filters;   // in the order written
  std::int32_t selectedFilter = 0;        // index into filters
  std::string initialDir;                 // empty: the host's default folder
  std::string defaultExt;                 // as the unit holds it, "*.wav" for instance
  bool overwritePrompt = false;           // save: ask before accepting an existing file
  bool createPrompt = false;              // open: ask before accepting a file that does not exist
  bool fileMustExist = false;             // open: accept only an existing file
  bool pathMustExist = false;             // accept only a name in an existing folder
};

// A font as the font dialog shows and returns it. The weight is on the 1 to 1000 scale (400 normal,
// 700 bold).
struct FontChoice {
  std::string faceName;          // empty: no face preset
  std::int32_t pointSize = 0;    // 0: no size preset
  std::int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Colour colour = 0;
  bool operator==(const FontChoice&) const = default;
};

struct MessageBoxRequest {
  enum class Icon { None, Error };
  std::string title;
  std::string text;
  Icon icon = Icon::None;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The full path confirmed by the user, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) = 0;
  // The confirmed font, or nothing when the dialog was cancelled.
  virtual std::optional<FontChoice> ShowFontDialog(const FontChoice& preset) = 0;
  // A box with one OK button; returns when it is closed. Task-modal: no window of the program takes
  // input meanwhile.
  virtual void ShowMessageBox(const MessageBoxRequest& request) = 0;
};

// Makes host the one every dialog goes through; null brings back the program's Qt host. The caller
// keeps ownership and must install another host before destroying this one.
void InstallDialogHost(DialogHost* host);
DialogHost& CurrentDialogHost();

// The runtime's error box: titled "错误", with the error icon, through the current host.
void ShowErrorBox(std::string_view gbkText);

}  // namespace runtime
