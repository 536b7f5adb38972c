#pragma once
// What the benchmark programs share: Chinese text of a given length, the speech platform set up,
// the process's resident size, medians of rounds, and the one line each prints.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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

// The same prose in lines of 40 to 79 characters, each ending in CR LF, exactly `characters` units
// long: text as it comes from a file, which a text box wraps in some lines and not in others.
inline std::u16string ChineseLines(std::size_t characters) {
  const std::u16string prose = ChineseText(100'000);
  std::u16string text;
  text.reserve(characters + 100);
  for (std::size_t at = 0, line = 0; text.size() < characters; ++line) {
    const std::size_t length = 40 + line * 7 % 40;
    text.append(prose, at % (prose.size() - 80), length);
    text += u"\r\n";
    at += length;
  }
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

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of each side, and the median of the per-round ratios: one slow round on either side
// moves neither.
struct Rounds {
  std::vector<double> values, anchors;
  void Add(double value, double anchor) {
    values.push_back(value);
    anchors.push_back(anchor);
  }
  double MedianRatio() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size(); ++i) ratios.push_back(values[i] / anchors[i]);
    return Median(ratios);
  }
};

inline void PrintFigure(const char* name, double value, double anchor, const char* unit, double ratio) {
  std::printf("%s: %.3f %s (anchor: %.3f %s, ratio %.2f)\n", name, value, unit, anchor, unit, ratio);
  std::fflush(stdout);
}

inline void PrintFigure(const char* name, double value, double anchor, const char* unit) {
  PrintFigure(name, value, anchor, unit, value / anchor);
}

inline void PrintFigure(const char* name, const Rounds& rounds, const char* unit) {
  PrintFigure(name, Median(rounds.values), Median(rounds.anchors), unit, rounds.MedianRatio());
}

// A line of /proc/self/status in MB: "VmRSS:" for the resident size now, "VmHWM:" for its peak.
inline double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
  }
  return 0;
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
