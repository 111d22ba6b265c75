// Text for the console a script started the program from. A program of the windows subsystem has no
// console of its own: the text goes to a redirected standard output (or error) when there is one, else to
// the console of the process that started it, when that one has a console.
#pragma once

#include <string>

enum class ConsoleStream { output, error };

// False when there was nowhere to write, or the write failed.
bool writeToConsole(const std::string& text, ConsoleStream stream = ConsoleStream::output);
