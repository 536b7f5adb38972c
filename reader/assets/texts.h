#pragma once
// The reader's constant texts and byte sets. Each text is GBK bytes ending in one zero byte, ready to
// hand to the runtime; each byte set is a ByteSetHeader followed by its bytes. They live as long as the
// program and are never freed. The Chinese wording stands beside each name; the bytes are in texts.cpp.
#include "platform/runtime/runtime.h"

namespace texts {

// Start-up.
extern const char GreetingPrefix[];   // "现在是北京时间：", spoken before the date and time
extern const char VoiceName[];        // "Microsoft Simplified Chinese"
extern const char TrayTip[];          // "Velqin朗读器"

// Stands in for a null text read from a unit.
extern const char EmptyText[];

// Sound files: filters, default extensions and the extensions appended to the chosen path.
extern const char Mp3AndWavFilter[];   // "音频文件（*.mp3）|*.mp3|音频文件（*.wav）|*.wav|"
extern const char Mp3DefaultExt[];     // "*.mp3"
extern const char Mp3Extension[];      // ".mp3"
extern const char WavFilter[];         // "音频文件（*.wav）|*.wav|"
extern const char WavDefaultExt[];     // "*.wav"
extern const char WavExtension[];      // ".wav"
extern const char Mp3OnlyFilter[];     // "音频文件（*.mp3）|*.mp3", compared with after the music dialog

// Text files.
extern const char TextFileFilter[];      // "文本文档（*.txt）|*.txt"
extern const char TextFileExtension[];   // ".txt"

// Help.
extern const char HelpTitle[];            // "帮助"
extern const char SupportContactLine[];   // "客服QQ：" and the support number

// Stands in for a null byte set: 32-bit 1, 32-bit 0.
const ByteSetHeader* EmptyByteSet();
// The notification-area icon: 32-bit 1, 32-bit 238,142, then the icon file.
const ByteSetHeader* TrayIconImage();

}  // namespace texts
