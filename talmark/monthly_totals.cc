#include "talmark/monthly_totals.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "common/replacing_text_writer.h"
#include "platform/error_code.h"
#include "talmark/bulletin_format.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

// The next-to-last line of a bulletin, which is its period line; nullopt
// when the bulletin does not open. A bulletin of fewer than two lines has
// no such line and gives the empty text.
std::optional<std::string> ReadTotalsLine(TalmarkRun& run, const std::string& path) {
  platform::Opened<platform::InputFile> opened = run.platform.files.OpenForReading(path);
  if (opened.error != 0) return std::nullopt;
  common::DosTextReader reader(std::move(opened.file), &run.platform.user_break);
  std::string next_to_last, last, line;
  while (reader.ReadLine(line)) {
    next_to_last = std::move(last);
    last = std::move(line);
  }
  platform::ThrowIfFailed(reader.Close());
  const std::size_t first_kept = next_to_last.find_first_not_of(' ');
  return first_kept == std::string::npos ? std::string() : next_to_last.substr(first_kept);
}

// The first eight letters of the network's name, upper-cased, + ".TOT".
std::string MonthlyTotalsName(std::string_view network_name) {
  std::string base;
  for (const char c : network_name) {
    if (base.size() == 8) break;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      base += (c >= 'a') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  // A name of digits or blanks only would otherwise give the bare ".TOT".
  if (base.empty()) base = "NO_NAMEF";
  return base + ".TOT";
}

// True when the last entry of the .TOT file `name` (its last three lines:
// the export line, the import line, an empty line) is this one, codes and
// all: the month is in the file already. False when the file cannot be
// read, as nothing then shows the month is there.
bool EndsWithEntry(TalmarkRun& run, const std::string& name, const std::string& export_entry,
                   const std::string& import_entry) {
  platform::Opened<platform::InputFile> opened = run.platform.files.OpenForReading(name);
  if (opened.error != 0) return false;
  common::DosTextReader reader(std::move(opened.file), &run.platform.user_break);
  // The latest line last; an entry line is never empty, so a file of
  // fewer lines never matches.
  std::array<std::string, 3> last;
  std::string line;
  while (reader.ReadLine(line)) {
    std::rotate(last.begin(), last.begin() + 1, last.end());
    last.back() = std::move(line);
  }
  platform::ThrowIfFailed(reader.Close());
  return last[0] == export_entry && last[1] == import_entry && last[2].empty();
}

}  // namespace

void UpdateMonthlyTotals(TalmarkRun& run, const std::string& archive) {
  const Config& config = run.config;

  // Every bulletin run is checked for a failed start, not only the last: a
  // bulletin that never reached the archive is worth the entry whichever
  // one it was. The archiver's own exit codes stay unexamined, since the
  // last transfer bulletin need not exist (it is written only after a day
  // with imports).
  bool all_started = true;
  const std::array<const std::string*, 3> bulletins = {
      &config.ExportBulletinPath, &config.ImportBulletinPath, &config.LastTransferBulletinPath};
  for (const std::string* bulletin : bulletins) {
    if (!run.platform.archiver.Add(archive, *bulletin).started) all_started = false;
  }
  if (!all_started) {
    run.SetStopMessage("Unable to perform archive procedure on Bulletins");
    WriteErrorFile(run);
    return;
  }

  const std::optional<std::string> export_line = ReadTotalsLine(run, config.ExportBulletinPath);
  const std::optional<std::string> import_line =
      export_line ? ReadTotalsLine(run, config.ImportBulletinPath) : std::nullopt;
  if (!export_line || !import_line) {
    run.SetStopMessage(config.ExportBulletinName + " or " + config.ImportBulletinName +
                       " not found. No Monthly Total bulletin update");
    WriteErrorFile(run);
    return;
  }

  const BulletinCodes& codes = run.codes;
  const std::string export_entry = codes.Magenta + "Export: " + *export_line;
  std::string import_entry = codes.Cyan + "Import: " + *import_line;
  if (config.BulletinFormat == "ANSI") import_entry += kAnsiReset;

  // The header is written only into a file made here: an existing file,
  // even one that cannot be opened, is added to or the run ends, but it is
  // never emptied.
  const std::string name = MonthlyTotalsName(config.NetworkName);
  platform::FileSystem& files = run.platform.files;
  const bool is_new = !files.Exists(name);
  // Only a regular file is read back: a pipe would wait for a writer.
  if (!is_new && files.IsRegularFile(name) &&
      EndsWithEntry(run, name, export_entry, import_entry)) {
    return;
  }
  platform::Opened<common::ReplacingTextWriter> opened = common::ReplacingTextWriter::Open(
      files, name, common::ReplacingTextWriter::Start::kOldContent);
  platform::ThrowIfFailed(opened.error);
  common::DosTextWriter& tot = opened.file->text();
  if (is_new) {
    WriteNameRule(run, tot, kFullWidth);
    const int pad = 39 - (static_cast<int>(config.NetworkName.size()) + 32) / 2;
    tot.Write(std::string(pad > 0 ? pad : 0, ' '));
    tot.WriteLine(codes.White + config.NetworkName + codes.Magenta + " Monthly " + codes.Cyan +
                  "Export" + codes.Magenta + " and " + codes.Cyan + "Import" + codes.Magenta +
                  " Totals");
    tot.WriteLine(codes.Green + codes.SingleRule);
  }
  tot.WriteLine(export_entry);
  tot.WriteLine(import_entry);
  tot.EndLine();
  opened.file->Commit();
}

}  // namespace talmark
