/*
 * Collects labelled, escaped entries in memory and writes them to the file in one go when the dump
 * object is destroyed. The path read at construction decides whether entries are kept at all.
 */
#include "fuzz/outcome_dump.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Line feeds are escaped, which keeps an entry on one line. Doubling the backslash keeps a literal
// "\x0A" in the data distinct from an escaped byte.
void AppendEscaped(std::string& text, std::string_view value) {
  for (const char c : value) {
    // As a negative char, a byte such as 0x8A would be sign-extended and print more than two
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      text += c;
    } else {
      // Backslash, x, two digits and the closing zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
}

}  // namespace

OutcomeDump::OutcomeDump() {
  // An unset variable leaves the path empty, and so does one set to nothing.
  if (const char* path = std::getenv("FUZZ_OUTCOME_FILE")) path_ = path;
}

// Fail aborts without running destructors, so entries still held at that point are not written. A
// file that cannot be opened is passed over silently.
OutcomeDump::~OutcomeDump() {
  if (path_.empty()) return;
  if (std::FILE* file = std::fopen(path_.c_str(), "wb")) {
    std::fwrite(text_.data(), 1, text_.size(), file);
    std::fclose(file);
  }
}

void OutcomeDump::Add(std::string_view label, std::string_view value) {
  if (path_.empty()) return;
  text_.append(label).append(": ");
  AppendEscaped(text_, value);
  text_ += '\n';
}

// The sequence of entries is fixed, so two dumps can be compared line by line.
void OutcomeDump::AddRun(const platform::FakePlatform& fake, int exit_code) {
  if (path_.empty()) return;
  Add("exit code", std::to_string(exit_code));
  for (const std::string& name : fake.files.FileNames()) {
    const std::string bytes = fake.files.File(name).value_or("");
    Add("file " + name, std::to_string(bytes.size()) + " bytes");
    Add("bytes", bytes);
  }
  for (const std::string& row : fake.screen.scrolled_off()) Add("scrolled off", row);
  constexpr int kColumns = 80;
  for (int row = 1; row <= fake.screen.Rows(); ++row) {
    std::string characters;
    std::string attributes;
    for (int column = 1; column <= kColumns; ++column) {
      const platform::Cell& cell = fake.screen.At(column, row);
      characters += cell.character;
      // Two hex digits, a space and the closing zero; enough for attributes up to 0xFF.
      char attribute[4];
      std::snprintf(attribute, sizeof attribute, "%02X ", static_cast<unsigned>(cell.attribute));
      attributes += attribute;
    }
    Add("row " + std::to_string(row), characters);
    Add("attributes " + std::to_string(row), attributes);
  }
  Add("cursor", std::to_string(fake.screen.CursorColumn()) + "," +
                    std::to_string(fake.screen.CursorRow()) +
                    (fake.screen.cursor_visible() ? " shown" : " hidden"));
  Add("attribute", std::to_string(fake.screen.Attribute()));
  for (const int pause : fake.environment.pauses) Add("pause", std::to_string(pause));
  for (const int sleep : fake.environment.sleeps) Add("sleep", std::to_string(sleep));
  for (const auto& run : fake.archiver.runs) {
    Add("archiver run", run.archive + " " + run.file + " in " + run.work_directory);
    // Tells a run without content from one with empty content, which gives an empty value.
    Add("archived", run.content.value_or("<none>"));
  }
  for (const std::string& line : fake.diagnostics.lines) Add("stderr", line);
  for (const std::string& directory : fake.log_locks.taken) Add("lock taken", directory);
  for (const int wait : fake.log_locks.waits) Add("lock wait", std::to_string(wait));
  for (const std::string& operation : fake.files.log) Add("file operation", operation);
  for (const auto& write_back : fake.files.write_backs) {
    Add("write back", write_back.key + " at " + std::to_string(write_back.size));
  }
}

// The file is complete on return, so a target can call this before its checks.
void DumpOutcome(const platform::FakePlatform& fake, int exit_code) {
  OutcomeDump dump;
  dump.AddRun(fake, exit_code);
}

}  // namespace fuzz
