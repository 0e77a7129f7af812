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
  if (!opened.status.ok()) return std::nullopt;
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

// The date at which the period of an entry line ends: the date behind its
// " through ", past the display codes in between; empty when the line has
// no period (the "No ... Entries Found!" form).
std::string_view PeriodEnd(std::string_view line) {
  const std::size_t through = line.find(" through ");
  if (through == std::string_view::npos) return {};
  std::string_view rest = line.substr(through + 9);
  for (;;) {
    if (rest.size() >= 4 && rest.substr(0, 2) == "@X") {
      rest.remove_prefix(4);
    } else if (rest.size() >= 2 && rest[0] == '\x1b' && rest[1] == '[') {
      const std::size_t end = rest.find('m');
      if (end == std::string_view::npos) return {};
      rest.remove_prefix(end + 1);
    } else {
      break;
    }
  }
  return rest.substr(0, 8);
}

// True when `date` (MM-DD-YY) lies in the month and year of `month_date`.
bool SameMonth(std::string_view date, std::string_view month_date) {
  return date.size() == 8 && month_date.size() == 8 &&
         date.substr(0, 2) == month_date.substr(0, 2) &&
         date.substr(6, 2) == month_date.substr(6, 2);
}

// True when the .TOT file `name` holds the month already: an entry line
// whose period ends in the month of `closing_date`, or a last entry (its
// last three lines: the export line, the import line, an empty line) equal
// to this one, codes and all (which also covers a month without a period
// line). False when the file cannot be read, as nothing then shows the
// month is there.
bool HoldsMonth(TalmarkRun& run, const std::string& name, std::string_view closing_date,
                const std::string& export_entry, const std::string& import_entry) {
  platform::Opened<platform::InputFile> opened = run.platform.files.OpenForReading(name);
  if (!opened.status.ok()) return false;
  common::DosTextReader reader(std::move(opened.file), &run.platform.user_break);
  // The latest line last; an entry line is never empty, so a file of
  // fewer lines never matches.
  std::array<std::string, 3> last;
  bool month_found = false;
  std::string line;
  while (reader.ReadLine(line)) {
    const bool entry_line =
        line.find("Export: ") != std::string::npos || line.find("Import: ") != std::string::npos;
    if (entry_line && SameMonth(PeriodEnd(line), closing_date)) month_found = true;
    std::rotate(last.begin(), last.begin() + 1, last.end());
    last.back() = std::move(line);
  }
  platform::ThrowIfFailed(reader.Close());
  return month_found || (last[0] == export_entry && last[1] == import_entry && last[2].empty());
}

}  // namespace

void UpdateMonthlyTotals(TalmarkRun& run, std::string_view closing_date) {
  const Config& config = run.config;

  const std::optional<std::string> export_line = ReadTotalsLine(run, config.ExportBulletinPath);
  const std::optional<std::string> import_line =
      export_line ? ReadTotalsLine(run, config.ImportBulletinPath) : std::nullopt;
  if (!export_line || !import_line) {
    WriteErrorFile(run, common::MakeStopMessage(config.ExportBulletinName + " or " +
                                                config.ImportBulletinName +
                                                " not found. No Monthly Total bulletin update"));
    return;
  }

  const BulletinCodes codes = CodesOf(config);
  const std::string export_entry = codes.Magenta + "Export: " + *export_line;
  const std::string import_entry = codes.Cyan + "Import: " + *import_line + codes.Reset;

  // The header is written only into a file made here: an existing file,
  // even one that cannot be opened, is added to or the run ends, but it is
  // never emptied.
  const std::string name = MonthlyTotalsName(config.NetworkName);
  platform::FileSystem& files = run.platform.files;
  const bool is_new = !files.Exists(name);
  // Only a regular file is read back: a pipe would wait for a writer.
  if (!is_new && files.IsRegularFile(name) &&
      HoldsMonth(run, name, closing_date, export_entry, import_entry)) {
    return;
  }
  platform::Opened<common::ReplacingTextWriter> opened = common::ReplacingTextWriter::Open(
      files, name, common::ReplacingTextWriter::Start::kOldContent);
  platform::ThrowIfFailed(opened.status);
  common::DosTextWriter& tot = opened.file->text();
  if (is_new) {
    WriteNameRule(codes, config.SystemName, tot, kFullWidth);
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
