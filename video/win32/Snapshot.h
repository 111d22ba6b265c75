// The snapshot: the picture on the screen saved as a PNG file at the capture format's size, beside the
// capture file, in overlay or preview and while recording; refused during the mosaic, whose grabs and
// channel switches own the picture then.
#pragma once

void takeSnapshot();
