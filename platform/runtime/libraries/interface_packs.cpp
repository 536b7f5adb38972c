#include "platform/runtime/runtime.h"

// The two interface packs only contribute unit kinds, configured in the window definitions.
namespace {

constexpr LibraryDataTypeInfo packTwoTypes[] = {{"超级按钮", "PictureButton"}};
constexpr LibraryDescriptor packTwo = {"interface-pack-2", "界面扩展包二", packTwoTypes, 1, nullptr, 0, nullptr};

constexpr LibraryDataTypeInfo packOneTypes[] = {
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"透明标签", "TransparentLabel"},
};
constexpr LibraryDescriptor packOne = {"interface-pack-1", "界面扩展包一", packOneTypes, 5, nullptr, 0, nullptr};

}  // namespace

const LibraryDescriptor* InterfacePackTwoLibrary() { return &packTwo; }
const LibraryDescriptor* InterfacePackOneLibrary() { return &packOne; }
