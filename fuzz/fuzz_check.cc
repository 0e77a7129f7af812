/*
 * Splits DOS text into lines through an in-memory file and joins lines again with uniform CR LF
 * ends, so texts differing only in their line ends compare equal.
 */
#include "fuzz/fuzz_check.h"

#include <memory>

#include "common/dos_text_file.h"
#include "platform/fake_platform.h"

namespace fuzz {

std::vector<std::string> DosLines(std::string_view text) {
  platform::FakeFileSystem files;
  files.SetFile("TEXT", std::string(text));
  common::DosTextReader reader(files.OpenForReading("TEXT").file);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

std::string JoinDosLines(const std::vector<std::string>& lines, std::size_t first) {
  std::string text;
  // A `first` past the last line gives an empty text.
  for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

}  // namespace fuzz
