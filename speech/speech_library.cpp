// Compiled with GBK as its execution character set: the names below reach the runtime as GBK bytes.
#include "speech/speech_library.h"

#include <iterator>

#include "speech/runtime_link.h"
#include "speech/speech_commands.h"

namespace {
constexpr LibraryDataTypeInfo kDataTypes[] = {{"朗读对象", "TextToSpeech"}};

// Indexed by command number.
constexpr LibraryCommand kCommands[] = {
    SpeakText,      // 0
    SetSpeechRate,  // 1
    SpeakToFile,    // 2
    PauseSpeech,    // 3
    SelectVoice,    // 4
    ResumeSpeech,   // 5
    SetSpeechVolume, // 6
    CreateVoice,    // 7
    DestroyVoice,   // 8
};

constexpr LibraryDescriptor kDescriptor{
    "39DE980826934B0C97F670C2474DF9C4",
    "语音朗读支持库",
    kDataTypes,
    static_cast<std::int32_t>(std::size(kDataTypes)),
    kCommands,
    static_cast<std::int32_t>(std::size(kCommands)),
    SpeechLibraryNotify,
};
}  // namespace

const LibraryDescriptor* SpeechLibrary() { return &kDescriptor; }
