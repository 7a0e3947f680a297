// Writes what CharToOemA makes of each byte from 0x80 to 0xFF, in order, without a line end:
// the Windows-mode test runner converts the expected console texts with this table.
#include <windows.h>

#include <cstdio>

int main() {
  char octets[128];
  for (int i = 0; i < 128; ++i) octets[i] = static_cast<char>(0x80 + i);
  CharToOemBuffA(octets, octets, sizeof octets);
  std::fwrite(octets, 1, sizeof octets, stdout);
  return 0;
}
