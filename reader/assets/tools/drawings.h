#pragma once
// The reader's pictures, drawn.
#include "canvas.h"

Canvas DrawTrayIcon();            // 240 x 240, a glossy red open mouth on transparency
Canvas DrawOpenFolderButton();    // 16 x 16 on white: open folder, green arrow
Canvas DrawHeartFolderButton();   // 16 x 16 on transparency: folder, pink heart behind it
Canvas DrawLipsButton();          // 16 x 16 on transparency: red lips
Canvas DrawMusicNoteButton();     // 16 x 16 on white: orange tile, dark red note
Canvas DrawSplash();              // 540 x 391 starry blue field with rays of light
