// The snapshot: the picture on the screen saved as a PNG file at the capture format's size, beside the
// capture file, in overlay or preview, while recording and from the program's own picture; refused during
// the mosaic, whose grabs and channel switches own the picture then. The frame is the frame itself, never
// taken through the clipboard, which stays the user's.
#pragma once

// Gives the capture window the frame callback the snapshots take their frame through; once, at start-up,
// before the driver runs any sequence.
void prepareSnapshots();
void takeSnapshot();
