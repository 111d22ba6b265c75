// Holds a file open without sharing until its standard input ends, as another program that keeps the
// settings file open does. Prints "held" once it has the file; exit status 1 when it cannot open it.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: HoldFile PATH\n", stderr);
    return 2;
  }
  HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  puts("held");
  fflush(stdout);
  char c;
  while (fread(&c, 1, 1, stdin) == 1) {
  }
  CloseHandle(file);
  return 0;
}
