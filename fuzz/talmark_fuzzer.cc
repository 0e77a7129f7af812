// A whole Talmark run on the fake platform, with the input as the mail
// log. Besides no crash, no undefined behaviour and no leak:
// - the run ends complete (0), with an orderly stop (1) or an arithmetic
//   overflow (215), and the screen and the error file report that end;
// - after a complete run every bulletin and the error file are whole
//   (they end with their line end) and no MAIL.$$$ is left;
// - a log is either as it was or, after a successful archive run of its
//   whole old content, its lines from the new month's first line on;
// - one log for both passes, read once, leaves what it leaves when each
//   pass reads it through (every file, screen cell, pause, archiver run
//   and stderr line, and the exit code).
//
// Input: byte 0 the setting (talmark_setup.h); bit 7 of it splits the rest
// at its first NUL byte into an export and an import log, otherwise the
// rest is one log for both passes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/error_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/outcome_dump.h"
#include "fuzz/talmark_setup.h"

namespace {

using fuzz::Check;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckLog(const platform::FakePlatform& fake, const char* path, const std::string& original,
              bool archiver_fails) {
  const std::string now = fake.files.File(path).value_or("<missing>");
  if (now == original) return;
  Check(!archiver_fails, "a log changed although its archive run failed");
  bool archived = false;
  for (const auto& run : fake.archiver.runs) {
    if (platform::FakeFileSystem::Key(run.file) == platform::FakeFileSystem::Key(path) &&
        run.content == original) {
      archived = true;
    }
  }
  Check(archived, "a log changed without its old content in the archive");
  const std::vector<std::string> old_lines = fuzz::DosLines(original);
  const std::vector<std::string> new_lines = fuzz::DosLines(now);
  Check(new_lines.size() < old_lines.size(), "the cut log is not shorter than the old one");
  Check(now == fuzz::JoinDosLines(old_lines, old_lines.size() - new_lines.size()),
        "the cut log is not the old log's last lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fuzz::TalmarkSetting setting(data[0]);
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string export_log = rest;
  std::optional<std::string> import_log;
  if (data[0] & 0x80) {
    const std::size_t split = rest.find('\0');
    export_log = rest.substr(0, split);
    import_log = split == std::string::npos ? std::string() : rest.substr(split + 1);
  }

  auto fake = fuzz::MakeTalmarkPlatform(setting, export_log, import_log);
  const int exit_code = fuzz::RunTalmarkOn(*fake);
  fuzz::DumpOutcome(*fake, exit_code);

  Check(exit_code == 0 || exit_code == 1 || exit_code == 215, "an unexpected exit code");
  const std::optional<std::string> error_file = fake->files.File(fuzz::kErrorFile);
  if (error_file) {
    Check(EndsWith(*error_file, std::string(common::kErrorSeparator) + "\r\n"),
          "the error file does not end with a whole entry");
  }
  if (exit_code == 0) {
    Check(platform::ScreenHas(*fake, "All finished with "), "a complete run without its summary");
    for (const char* bulletin : fuzz::kBulletins) {
      if (const auto content = fake->files.File(bulletin)) {
        Check(EndsWith(*content, "\r\n"), "a bulletin is not whole");
      }
    }
    Check(fake->files.File(fuzz::kBulletins[0]) && fake->files.File(fuzz::kBulletins[1]),
          "a complete run without its daily bulletins");
    Check(!fake->files.File(fuzz::kTempLog), "MAIL.$$$ left after a complete run");
    if (const auto totals = fake->files.File("C:\\WORK\\INTELEC.TOT")) {
      Check(EndsWith(*totals, "\r\n\r\n"), "the monthly totals bulletin is not whole");
    }
  } else if (exit_code == 1) {
    Check(platform::ScreenHas(*fake, "Program Terminated!"), "an orderly stop without its message");
    Check(error_file.has_value(), "an orderly stop without an error-file entry");
  } else {
    Check(platform::ScreenHas(*fake, "Error: 215"), "an overflow without its message");
    Check(error_file && error_file->find("\r\nProgram Error: 215\r\n") != std::string::npos,
          "an overflow without its error-file entry");
  }

  if (!import_log) {
    auto pass_by_pass = fuzz::MakeTalmarkPlatform(setting, export_log, import_log);
    const int pass_by_pass_code =
        fuzz::RunTalmarkOn(*pass_by_pass, talmark::SharedLogReading::kPassByPass);
    Check(pass_by_pass_code == exit_code, "one read of the shared log ended with another code");
    Check(platform::RunOutcome(*pass_by_pass) == platform::RunOutcome(*fake),
          "one read of the shared log left other results than a read for each pass");
  }

  CheckLog(*fake, fuzz::kExportLog, export_log, setting.ArchiverFails());
  if (import_log) CheckLog(*fake, fuzz::kImportLog, *import_log, setting.ArchiverFails());
  return 0;
}
