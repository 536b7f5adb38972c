#pragma once
// The reader's pictures, each a whole image file embedded at build time and held as a byte set
// (ByteSetHeader, then the file's bytes), so that it can go to the runtime as it is.
#include <string_view>

#include "platform/runtime/runtime.h"

namespace pictures {

const ByteSetHeader* TrayIcon();           // icon file, one 240 x 240 image, 32 bits: a red open mouth
const ByteSetHeader* OpenFolderButton();   // 超级按钮1: icon file, 16 x 16, 24 bits
const ByteSetHeader* HeartFolderButton();  // 超级按钮2: icon file, 16 x 16, 32 bits
const ByteSetHeader* LipsButton();         // 超级按钮3: icon file, 16 x 16, 32 bits
const ByteSetHeader* MusicNoteButton();    // 超级按钮4: bitmap file, 16 x 16, 24 bits
const ByteSetHeader* SplashPicture();      // progressive JPEG, 540 x 391

// The file's bytes behind a byte set's header.
std::string_view FileBytes(const ByteSetHeader* picture);

}  // namespace pictures
