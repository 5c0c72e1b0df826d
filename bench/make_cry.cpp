// Writes an enciphered copy of a configuration for the command-line
// measurements (bench/cli.sh): make_cry IN OUT KEY.

#include <cstdio>
#include <string>

#include "support/CryWriter.h"
#include "support/TempFolder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_cry IN OUT KEY\n");
    return 2;
  }
  const auto layout = orv::test::LayoutFor(orv::test::ReadBytes(argv[1]), argv[3], 64);
  orv::test::WriteBytes(argv[2], orv::test::BuildCryFile(layout));
  return 0;
}
