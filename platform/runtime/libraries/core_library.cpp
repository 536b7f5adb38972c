/*
 * Describes the core library as constant tables, tied together in the descriptor that CoreLibrary
 * hands out. Callers address commands by position, so an entry's place is part of its meaning.
 */
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace runtime;

// The order must follow CoreCommand, whose value is the index: GetMouseY is 10, and CoreGetMouseY
// stands at index 10.
constexpr LibraryCommand commands[] = {
    CoreOpenCommonDialog, CoreToBytes,   CoreWriteToFile,  CoreCloseFile,     CoreLoadWindow, CoreSetTrayIcon,
    CoreGetCurrentDateTime, CoreToText,  CoreOpenFile,     CoreReadText,      CoreGetMouseY,  CorePopupMenu,
    CorePopupTrayMenu,    CoreDestroy,   CoreCloseDatabase, CoreShowMessageBox,
};
// Catches a missing or extra entry, but not two entries swapped.
static_assert(std::size(commands) == static_cast<std::size_t>(CoreCommand::ShowMessageBox) + 1);

// Place counted from 1 matches the low half of the UnitType value: "Button" is eleventh, and
// UnitType::Button is 0x1000b. The empty pairs keep later places right.
constexpr LibraryDataTypeInfo dataTypes[] = {
    {"窗口", "window"},         {"", ""},           {"菜单", "menu"},     {"", ""},
    {"编辑框", "EditBox"},      {"", ""},           {"", ""},             {"", ""},
    {"分组框", "GroupBox"},     {"标签", "Label"},  {"按钮", "Button"},   {"", ""},
    {"", ""},                   {"", ""},           {"", ""},             {"", ""},
    {"", ""},                   {"", ""},           {"", ""},             {"滑块条", "SliderBar"},
    {"", ""},                   {"", ""},           {"", ""},             {"", ""},
    {"", ""},                   {"", ""},           {"", ""},             {"", ""},
    {"超级链接框", "LinkLabel"}, {"", ""},           {"通用对话框", "CommonDialog"}, {"时钟", "Timer"},
};

constexpr LibraryDescriptor descriptor = {
    "core", "核心支持库", dataTypes, static_cast<std::int32_t>(std::size(dataTypes)),
    commands, static_cast<std::int32_t>(std::size(commands)), nullptr,
};

}  // namespace

const LibraryDescriptor* CoreLibrary() { return &descriptor; }
