// Digests the file its argument names with the program's own MD5 routine and
// file reader, and prints the digest and the milliseconds it took.
#include <windows.h>

#include <cstdio>

#include "sections/product_files/file_md5.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  const std::string digest = sections::product_files::GetFileMD5(argv[1]);
  ::QueryPerformanceCounter(&end);
  const double ms = (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
  std::printf("%s %.0f\n", digest.c_str(), ms);
  return digest.empty() ? 1 : 0;
}
