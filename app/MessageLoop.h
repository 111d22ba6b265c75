// The program's message loop, run by the start-up once every window exists.
#pragma once

// Runs until the quit message and returns its code.
int runMessageLoop();
