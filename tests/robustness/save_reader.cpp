// save_reader FILE: prints the progress a save file holds as one JSON line (the form of a line
// of the save journal) and exits 0 when it is one whole save; otherwise says what is wrong on
// stderr and exits 1. The file itself is not touched (a copy is read).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "save_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_reader FILE\n");
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "save-reader-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("save_reader: mkdtemp");
    return 2;
  }
  robustness::SaveRead read = robustness::ReadSave(argv[1], pattern);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  std::string why = robustness::CheckWholeSave(read);
  if (!why.empty()) {
    std::fprintf(stderr, "save_reader: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  std::printf("%s\n", read.values.dump().c_str());
  return 0;
}
