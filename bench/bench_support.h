#pragma once
// What the benchmark programs share: Chinese text of a given length, the speech platform set up,
// and the one line each prints.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/sapi/sapi.h"

namespace bench {

// Ordinary Chinese prose with punctuation, exactly `characters` UTF-16 units long.
inline std::u16string ChineseText(std::size_t characters) {
  const std::u16string sentences =
      u"今天天气很好，我们去公园散步吧。现在是北京时间十点整。春天来了，花开了，小鸟在树上唱歌。"
      u"他每天早上六点起床，先跑步半个小时，然后吃早饭。这本书讲的是一个年轻人离开家乡去大城市工作的故事。";
  std::u16string text;
  text.reserve(characters);
  while (text.size() < characters) text += sentences;
  text.resize(characters);
  return text;
}

inline std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void PrintFigure(const char* name, double value, double anchor, const char* unit) {
  std::printf("%s: %.3f %s (anchor: %.3f %s, ratio %.2f)\n", name, value, unit, anchor, unit, value / anchor);
  std::fflush(stdout);
}

// COM for the calling thread and the platform's classes and voices, once per program.
inline void StartPlatform() {
  CoInitialize(nullptr);
  sapi::RegisterSpeechPlatform();
}

inline ComPtr<ISpVoice> MakeVoice() {
  ComPtr<ISpVoice> voice;
  CoCreateInstance(CLSID_SpVoice, nullptr, 7, IID_ISpVoice, voice.PutVoid());
  return voice;
}

inline ComPtr<ISpStream> BindFile(ISpVoice& voice, const std::string& path) {
  ComPtr<ISpStreamFormat> output;
  voice.GetOutputStream(output.Put());
  GUID id = GUID_NULL;
  WAVEFORMATEX* format = nullptr;
  output->GetFormat(&id, &format);
  ComPtr<ISpStream> stream;
  CoCreateInstance(CLSID_SpStream, nullptr, 7, IID_ISpStream, stream.PutVoid());
  const std::u16string name(path.begin(), path.end());
  if (stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &id, format, SPFEI_ALL_EVENTS) < 0) stream.Reset();
  CoTaskMemFree(format);
  return stream;
}

}  // namespace bench
