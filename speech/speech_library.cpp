// Compiled with GBK as its execution character set: the names below reach the runtime as GBK bytes.
#include "speech/speech_library.h"

#include <iterator>

#include "speech/command_frame.h"
#include "speech/runtime_link.h"
#include "speech/speech_commands.h"

namespace {
constexpr LibraryDataTypeInfo DataTypes[] = {{"朗读对象", "TextToSpeech"}};

// Nothing a command meets on its way (the speech platform, an allocation) crosses into the runtime: it
// becomes the command's failure, result 0.
template <LibraryCommand Command>
void FailingOnException(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  try {
    Command(result, count, arguments);
  } catch (...) {
    WriteResult(result, false);
  }
}

// Indexed by command number.
constexpr LibraryCommand Commands[] = {
    FailingOnException<SpeakText>,        // 0
    FailingOnException<SetSpeechRate>,    // 1
    FailingOnException<SpeakToFile>,      // 2
    FailingOnException<PauseSpeech>,      // 3
    FailingOnException<SelectVoice>,      // 4
    FailingOnException<ResumeSpeech>,     // 5
    FailingOnException<SetSpeechVolume>,  // 6
    FailingOnException<CreateVoice>,      // 7
    FailingOnException<DestroyVoice>,     // 8
};

constexpr LibraryDescriptor Descriptor{
    "39DE980826934B0C97F670C2474DF9C4",
    "语音朗读支持库",
    DataTypes,
    static_cast<std::int32_t>(std::size(DataTypes)),
    Commands,
    static_cast<std::int32_t>(std::size(Commands)),
    SpeechLibraryNotify,
};
}  // namespace

const LibraryDescriptor* SpeechLibrary() { return &Descriptor; }
