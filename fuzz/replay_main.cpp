// A plain main for a fuzz target, for builds without libFuzzer: runs the target once on each
// file named, and on each file directly inside each folder named (a seed corpus), in name
// order. A failed check in the target aborts the program; a path that cannot be read ends it
// with status 1 after saying which.
//   NAME_replay PATH...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The files a path stands for: itself, or the regular files directly inside a folder.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path,
                                            std::error_code& error) {
  if (!std::filesystem::is_directory(path, error)) {
    return {path};
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  // libFuzzer never passes a null pointer, not even for an empty input.
  static constexpr std::uint8_t kNoByte = 0;
  LLVMFuzzerTestOneInput(data.empty() ? &kNoByte : data.data(), data.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " FILE_OR_FOLDER...\n";
    return 2;
  }
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    const std::vector<std::filesystem::path> files = InputsOf(argv[i], error);
    if (error) {
      std::cerr << "cannot read " << argv[i] << ": " << error.message() << '\n';
      return 1;
    }
    for (const std::filesystem::path& file : files) {
      if (!Replay(file)) {
        std::cerr << "cannot read " << file.string() << '\n';
        return 1;
      }
      ++replayed;
    }
  }
  if (replayed == 0) {
    std::cerr << "no inputs found\n";
    return 1;
  }
  std::cout << replayed << " inputs passed\n";
  return 0;
}
