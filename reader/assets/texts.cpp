/*
 * Defines the reader's fixed texts and hands out its byte sets by pointer. The Chinese literals
 * must end up as GBK bytes in the program, because the tests compare them in that form.
 */
#include "reader/assets/texts.h"

#include "reader/assets/pictures.h"

namespace texts {

const char GreetingPrefix[] = "现在是北京时间：";
const char VoiceName[] = "Microsoft Simplified Chinese";
const char TrayTip[] = "Velqin朗读器";

const char EmptyText[] = "";

const char Mp3AndWavFilter[] = "音频文件（*.mp3）|*.mp3|音频文件（*.wav）|*.wav|";
const char Mp3DefaultExt[] = "*.mp3";
const char Mp3Extension[] = ".mp3";
const char WavFilter[] = "音频文件（*.wav）|*.wav|";
const char WavDefaultExt[] = "*.wav";
const char WavExtension[] = ".wav";
const char Mp3OnlyFilter[] = "音频文件（*.mp3）|*.mp3";

const char TextFileFilter[] = "文本文档（*.txt）|*.txt";
const char TextFileExtension[] = ".txt";

const char HelpTitle[] = "帮助";
const char SupportContactLine[] = "客服QQ：800012345";

const ByteSetHeader* EmptyByteSet() {
  // Static, so the returned pointer stays valid after the call. With a length of 0, no bytes need
  // to follow the header.
  static constexpr ByteSetHeader empty{1, 0};
  return &empty;
}

const ByteSetHeader* TrayIconImage() { return pictures::TrayIcon(); }

}  // namespace texts
