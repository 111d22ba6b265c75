// Answers the driver's compression dialog at start-up: picks the compressor at app.codecIndex in the
// dialog's list and confirms it, so a recording needs no hand on the mouse.
#pragma once

// A thread routine for startThread; it ends once it has answered the dialog.
void codecDialogThread();
