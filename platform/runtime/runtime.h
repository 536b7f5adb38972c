#pragma once
// The runtime of the development system, as the reader sees it: the heap, window definitions as data,
// the loading of windows and the dispatch of their events to the reader's handlers, unit properties by
// index, the core commands, the support-library table and the clean-up at the end of the program.
// Everything runs on the one user-interface thread. Texts in and out are GBK bytes; a text handed out
// is a new heap block (null when empty) that the receiver frees with FreeMemory. No Qt type appears here.
//
// What it leaves out:
// - Events: only those of namespace Event are raised. Keys, double clicks, mouse moves, buttons other
//   than the left one on a unit and focus changes raise nothing.
// - Properties stored and read back but without effect: MousePointer (the cursor never changes), a
//   font's Angle (text is never rotated) and the common dialog's NoChangeDir (no dialog changes the
//   current directory). Tag is the program's own data.
// - The message loops have no idle work: between events nothing runs. A message posted to a platform
//   window, from any thread, wakes the loop, which delivers it next; the widgets of destroyed windows
//   are deleted once the outermost running handler has returned.
// - CloseDatabase does nothing, since no command opens a database.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/library/library.h"

// ---- Heap --------------------------------------------------------------------------------------
// Never returns null: exhaustion shows the error box with "分配 %d 字节内存失败!" and ends the program.
void* AllocateMemory(std::int32_t size);
void FreeMemory(void* block);   // null does nothing

// ---- Values ------------------------------------------------------------------------------------
using WindowId = std::uint32_t;
using UnitId = std::uint32_t;
using UnitTypeId = std::uint32_t;
using Colour = std::uint32_t;   // 0x00BBGGRR; DefaultColour draws in the system's button-face colour
constexpr Colour DefaultColour = 0xFF000000;

// The runtime's byte-string block: 32-bit 1, 32-bit length, then the bytes.
struct ByteSetHeader {
  std::int32_t one;
  std::int32_t length;
};

namespace UnitType {
constexpr UnitTypeId Window = 0x10001;
constexpr UnitTypeId Menu = 0x10003;
constexpr UnitTypeId EditBox = 0x10005;
constexpr UnitTypeId GroupBox = 0x10009;
constexpr UnitTypeId Label = 0x1000a;
constexpr UnitTypeId Button = 0x1000b;
constexpr UnitTypeId SliderBar = 0x10014;
constexpr UnitTypeId LinkLabel = 0x1001d;
constexpr UnitTypeId CommonDialog = 0x1001f;
constexpr UnitTypeId Timer = 0x10020;
constexpr UnitTypeId PictureButton = 0x30001;
constexpr UnitTypeId TransparentLabel = 0x50005;
}  // namespace UnitType

// ---- Property indexes (0 to 7 common, then each kind's own) ------------------------------------
namespace CommonProperty {
constexpr std::int32_t Left = 0, Top = 1, Width = 2, Height = 3, Tag = 4, Visible = 5, Disable = 6,
                       MousePointer = 7;
}
namespace WindowProperty {
constexpr std::int32_t BorderStyle = 8, Caption = 9, ControlBox = 10, MaxButton = 11, MinButton = 12,
                       BackColor = 13, BackPicture = 14, PictureMode = 15, EscapeCloses = 16,
                       Placement = 18;
}
namespace EditBoxProperty {
constexpr std::int32_t Content = 8, BorderStyle = 9, TextColor = 10, BackColor = 11, Font = 12,
                       MultiLine = 13, ScrollBars = 14, HideSelection = 15;
}
namespace LabelProperty {
constexpr std::int32_t Caption = 8, BorderStyle = 9, TextColor = 10, BackColor = 11;
}
namespace ButtonProperty {
constexpr std::int32_t Caption = 8;
}
namespace GroupBoxProperty {
constexpr std::int32_t Caption = 8;
}
namespace SliderBarProperty {
constexpr std::int32_t PageSize = 15, LineSize = 16, MinPosition = 17, MaxPosition = 18, Position = 19;
}
namespace TimerProperty {
constexpr std::int32_t Interval = 8;
}
namespace LinkLabelProperty {
constexpr std::int32_t Caption = 8, Address = 9;
}
namespace CommonDialogProperty {
constexpr std::int32_t Type = 8, Title = 9, FileName = 10, Filter = 11, FilterIndex = 12, InitialDir = 13,
                       DefaultExt = 14, OverwritePrompt = 15, CreatePrompt = 16, FileMustExist = 17,
                       PathMustExist = 18, NoChangeDir = 19, FontColor = 20, FontBold = 21,
                       FontItalic = 22, FontStrikeOut = 23, FontUnderline = 24, FontName = 25,
                       FontSize = 26;
}
namespace PictureButtonProperty {
constexpr std::int32_t PicOut = 8;   // ByteSet: an icon or bitmap file
}
namespace TransparentLabelProperty {
constexpr std::int32_t Caption = 8, TextColor = 9, Font = 10;   // Font: a DesignFont design value
}

// The value of a unit's font property: seven 32-bit fields, the face name pointer-sized.
struct FontRecord {
  std::int32_t Angle;
  std::int32_t Bold;
  std::int32_t Italic;
  std::int32_t StrikeOut;
  std::int32_t Underline;
  std::int32_t PointSize;
  const char* FaceName;   // GBK; null or longer than 31 bytes gives "宋体"
};

// ---- Events ------------------------------------------------------------------------------------
namespace Event {
constexpr std::int32_t Created = 0, MayClose = 1, Moved = 3, Resized = 4, TrayEvent = 9;   // window
constexpr std::int32_t Clicked = 0;           // Button, PictureButton, menu item
constexpr std::int32_t PositionChanged = 0;   // SliderBar
constexpr std::int32_t Tick = 0;              // Timer
constexpr std::int32_t ContentChanged = 0;    // EditBox
constexpr std::int32_t Notified = 0;          // Label: SpeechEventMessage (wParam, lParam)
constexpr std::int32_t LeftButtonDown = -1;   // every unit: x, y, key state
}  // namespace Event

// A handler bound to an event: no arguments, or the event's 32-bit integer arguments.
class EventHandler {
 public:
  using NoArguments = void (*)();
  using OneInt = void (*)(std::int32_t);
  using ThreeInts = void (*)(std::int32_t, std::int32_t, std::int32_t);
  constexpr EventHandler(NoArguments f) : none_(f) {}
  constexpr EventHandler(OneInt f) : one_(f) {}
  constexpr EventHandler(ThreeInts f) : three_(f) {}
  // Calls the handler with as many of the event's arguments as it takes (missing ones are 0).
  void Invoke(std::span<const std::int32_t> arguments) const;
  constexpr bool bound() const { return none_ != nullptr || one_ != nullptr || three_ != nullptr; }

 private:
  NoArguments none_ = nullptr;
  OneInt one_ = nullptr;
  ThreeInts three_ = nullptr;
};

// ---- Window definitions ------------------------------------------------------------------------
// A font given in the definition: character height in pixels, weight, styles, character set, face
// (empty: the system's default face for the character set).
struct DesignFont {
  std::int32_t heightPixels;
  std::int32_t weight;
  bool italic;
  bool underline;
  bool strikeOut;
  std::uint8_t charSet;
  std::string_view faceName;
};

// One design value of a window or unit, by property index.
struct DesignValue {
  enum class Kind { Number, Text, Bytes, Font };
  std::int32_t property;
  Kind kind;
  std::int64_t number = 0;
  std::string_view bytes = {};   // Text: GBK; Bytes: a whole file (picture, icon)
  DesignFont font = {};
};
constexpr DesignValue NumberValue(std::int32_t property, std::int64_t n) {
  return {property, DesignValue::Kind::Number, n};
}
constexpr DesignValue TextValue(std::int32_t property, std::string_view gbk) {
  return {property, DesignValue::Kind::Text, 0, gbk};
}
constexpr DesignValue BytesValue(std::int32_t property, std::string_view bytes) {
  return {property, DesignValue::Kind::Bytes, 0, bytes};
}
constexpr DesignValue FontValue(std::int32_t property, DesignFont font) {
  return {property, DesignValue::Kind::Font, 0, {}, font};
}

struct UnitDefinition {
  std::string_view name;   // GBK
  UnitId unitId;
  UnitTypeId unitTypeId;
  UnitId parentId;         // 0: the window's client area; otherwise a unit of the same window
  std::int32_t left, top, width, height;
  bool visible;
  bool disabled;
  std::span<const DesignValue> values;
};

// Menu items in stored order: a top-level item, or an item of the top-level item before it. The
// caption is also the item's name. A hidden top-level item serves only as a pop-up menu.
struct MenuItemDefinition {
  std::string_view caption;   // GBK
  UnitId unitId;
  bool topLevel;
  bool hidden;
};

// (unit, event number) of this window -> handler; the window's own events use its own UnitId.
struct EventBinding {
  UnitId unitId;
  std::int32_t event;
  EventHandler handler;
};

struct WindowDefinition {
  std::string_view name;
  WindowId windowId;
  UnitId unitId;   // the window addressed as its own unit
  std::int32_t left, top, width, height;   // outer size
  bool visible;
  bool disabled;
  std::span<const DesignValue> values;
  std::span<const UnitDefinition> units;   // stored order: stacking and Tab order
  std::span<const MenuItemDefinition> menu;
  std::span<const EventBinding> bindings;
};

// What the process entry hands the runtime: the windows and the support libraries, by number from 1.
struct ProgramDefinition {
  std::span<const WindowDefinition> windows;
  std::span<const LibraryDescriptor* const> libraries;
};

// The runtime's own libraries, for the process entry to name in the table.
const LibraryDescriptor* CoreLibrary();
const LibraryDescriptor* InterfacePackTwoLibrary();   // PictureButton
const LibraryDescriptor* VisualStyleLibrary();        // command 0: ApplyVisualStyle(Int scheme)
const LibraryDescriptor* InterfacePackOneLibrary();   // TransparentLabel

// ---- The application object --------------------------------------------------------------------
// Made by the process entry; Run calls the start routine from its initialisation step. A result of 0
// skips a loop of its own and goes to the exit step, which runs the clean-up once. Returns the exit code.
class Application {
 public:
  Application(int& argc, char** argv, const ProgramDefinition& program);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  int Run(int (*startRoutine)());
};

// ---- Services the reader calls -----------------------------------------------------------------
// Heap, OLE, the program's folder as current directory, the hidden message window, libraries told
// code 1, definitions loaded and checked, events bound. Unreadable definitions end the program through
// the error box with "载入窗口模板数据段出错!".
void InitializeRuntime();
void SetExitCallback(void (*callback)());
// Creates the window hidden, placed by window.Placement, raises Created, Moved, Resized, then shows it.
// A window that cannot be loaded ends the program through the error box with "载入启动窗口失败".
void LoadStartWindow(WindowId window);
// Pumps messages until the quit message (the last loaded window gone); returns at once without one.
void RunMessageLoop();

// Reads a property: a number in the low 32 bits, or the address of a new heap block (text, FontRecord).
std::uintptr_t ReadUnitProperty(WindowId window, UnitId unit, std::int32_t property, std::int32_t member);
// Writes a property: a number in the low 32 bits of valueLow, an address in valueLow, a date's high
// half in valueHigh. Texts and records are copied. Sizes clamp to 0..32627, places to -32627..32627.
// A window's width or height resizes it at once and raises Resized before the write returns; changes
// that a Moved or Resized handler makes are reported once that handler has returned.
void WriteUnitProperty(WindowId window, UnitId unit, std::int32_t property, std::int32_t member,
                       std::uintptr_t valueLow, std::uint32_t valueHigh);

// The core library's commands, by number.
enum class CoreCommand : std::int32_t {
  OpenCommonDialog, ToBytes, WriteToFile, CloseFile, LoadWindow, SetTrayIcon, GetCurrentDateTime, ToText,
  OpenFile, ReadText, GetMouseY, PopupMenu, PopupTrayMenu, Destroy, CloseDatabase, ShowMessageBox,
};
// Both zero the result record before the call.
void CallCoreCommand(CoreCommand command, ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CallLibraryCommand(std::int32_t library, std::int32_t command, ArgumentRecord* result, std::int32_t count,
                        ArgumentRecord* arguments);
