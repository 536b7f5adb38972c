#pragma once
// The core library's commands, one function each, in the order of enum CoreCommand; the command table
// in core_library.cpp lists them. Arguments follow the runtime's records: a text is an address
// (RecordAddress), a byte set the address of a ByteSetHeader block, a window or unit argument is
// (WindowId in value low, UnitId in value high, its UnitTypeId as data type), a date-time the double's
// two halves (low half in value low), an omitted argument all zero. The result record arrives zeroed;
// texts and byte sets go into it as new heap blocks.
#include "platform/library/library.h"

namespace runtime {

void CoreOpenCommonDialog(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreToBytes(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreWriteToFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreCloseFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreLoadWindow(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreSetTrayIcon(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreGetCurrentDateTime(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreToText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreOpenFile(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreReadText(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreGetMouseY(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CorePopupMenu(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CorePopupTrayMenu(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreDestroy(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreCloseDatabase(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);
void CoreShowMessageBox(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments);

// Closes every file that OpenFile left open; the clean-up calls it once (it lives with the file
// commands).
void CloseAllFiles();

}  // namespace runtime
