// Draws the reader's pictures into the folder given as the only argument:
//   velqin_draw_pictures reader/assets
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "drawings.h"
#include "image_files.h"

namespace {

// The splash picture's size as the window definition describes it.
constexpr long SplashTargetBytes = 35457;

bool Write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  return static_cast<bool>(out);
}

// The quality whose file comes nearest the target size.
Bytes SplashJpeg(const Canvas& splash) {
  // Empty until the first quality has been encoded; the loop relies on that to accept the first
  // file whatever its size.
  Bytes best;
  // Every quality is encoded and measured, with no early stop, so the result does not depend on
  // the size growing steadily with quality. The strict comparison keeps the lower quality on a
  // tie: 35400 and 35514 bytes are both 57 away, and the first one found stays.
  for (int quality = 50; quality <= 98; ++quality) {
    Bytes file = ProgressiveJpegFile(splash, quality);
    if (best.empty() || std::labs(static_cast<long>(file.size()) - SplashTargetBytes) <
                            std::labs(static_cast<long>(best.size()) - SplashTargetBytes))
      best = std::move(file);
  }
  return best;
}

}  // namespace

// Exits with 0 when all the pictures were written, 1 when a write failed and 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  // The && chain stops at the first failed write, so later pictures are then neither drawn nor
  // written.
  const bool written = Write(folder + "tray_icon.ico", IconFile(DrawTrayIcon(), 32)) &&
                       Write(folder + "open_folder_button.ico", IconFile(DrawOpenFolderButton(), 24)) &&
                       Write(folder + "heart_folder_button.ico", IconFile(DrawHeartFolderButton(), 32)) &&
                       Write(folder + "lips_button.ico", IconFile(DrawLipsButton(), 32)) &&
                       Write(folder + "music_note_button.bmp", BitmapFile(DrawMusicNoteButton())) &&
                       Write(folder + "splash.jpg", SplashJpeg(DrawSplash()));
  return written ? 0 : 1;
}
