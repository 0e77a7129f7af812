#include "prunelog/scan_pass.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "common/log_format.h"
#include "common/run_end.h"
#include "prunelog/log_rewrite.h"
#include "prunelog/stops.h"
#include "prunelog/summary.h"
#include "prunelog/temp_log.h"

namespace prunelog {

namespace {

constexpr std::string_view kEndOfNewData = "****** End Of New Prunelog Data *************";
constexpr std::string_view kEndOfFileFound =
    "****** Found End Of File before current date or rollover ******";

// The date pattern with its first "-" in column 3 or later: a pattern
// further left would give a date column below 1.
std::optional<int> DateColumnOf(std::string_view line) {
  const std::optional<int> dash = common::FindDatePattern(line, 3, static_cast<int>(line.size()));
  if (!dash) return std::nullopt;
  return *dash - 2;
}

class Scanner {
 public:
  // The export pass starts with no findings; the import pass with the
  // export pass's.
  Scanner(PrunelogRun& run, common::DosTextReader& log, common::Direction direction,
          ExportFindings findings)
      : run_(run),
        log_(log),
        export_pass_(direction == common::Direction::kExport),
        direction_(direction),
        today_(run.stamp.TodayDate),
        found_(std::move(findings)),
        start_line_count_(found_.ExportStopLine) {}

  // The line counts of the result are set only by an import pass that
  // replaced the log.
  ImportPassResult Run();
  // After the export pass: what it found.
  ExportFindings TakeFindings() { return std::move(found_); }

 private:
  // The pass from its starting line on.
  ImportPassResult ScanFromStart();
  // The log ends when the lines the import pass's search read ahead are
  // read again and the file has no line left.
  bool AtEnd() { return reread_next_ == reread_.size() && log_.AtEnd(); }
  void ReadLine() {
    if (reread_next_ == reread_.size()) {
      log_.ReadLine(line_);
    } else {
      handed_back_ = std::move(reread_[reread_next_++]);
      line_ = handed_back_;
    }
  }
  // A line the line count includes: every line from the starting line on.
  void ReadCountedLine() {
    run_.LineCount.Advance();
    ReadLine();
  }
  std::string_view Parsed() const { return common::Parsed(line_); }

  void FindExportStart();
  void FindImportStart();
  void NoteDateBeforeImportStart(std::int32_t line_number);
  [[noreturn]] void NoStartingDate();
  void KeepLogForTableBeforeStart(std::int32_t line_number);
  // Adds a table row's count to its conference, adding the conference
  // after the last entry when it is new. A new conference with all 1501
  // entries in use is not stored, and the log is kept. An overflow of the
  // count throws RunTimeError (215).
  void AddRow(const common::TableRow& row);
  // The log is to stay as it is, for the first reason found; the import
  // pass's check stops the run with it.
  void KeepLog(const std::string& reason) {
    if (found_.KeepLogReason.empty()) found_.KeepLogReason = reason;
  }
  // The scan loop; false when it ended at a month change.
  bool ScanLines();
  // Shows "Whew!", gives up LOG.$$$ and pauses: the log needs a rollover
  // before it can be trimmed.
  void GiveUpAtMonthChange();
  // The scan sets scan_date_ only through here, so that it need not
  // compare the date with today's on every line.
  void SetScanDate(std::string_view date) {
    scan_date_.assign(date);
    scan_date_is_today_ = common::SameDate(scan_date_, today_);
  }
  bool ShouldStop() {
    return scan_date_is_today_ || AtEnd() || run_.table.ConfCount() >= common::kScanLimit;
  }
  common::TableEnd ReadTable();
  void CheckNothingLost();
  void WriteSummary();
  // Writes the marker, the cut line and the rest of the log to LOG.$$$;
  // returns the log's last line when it had no line end and was left out
  // for the carry-over to finish, "" otherwise.
  std::string KeepTodaysLines();

  PrunelogRun& run_;
  common::DosTextReader& log_;
  const bool export_pass_;
  const common::Direction direction_;
  const std::string today_;
  // The export pass's findings: the export pass makes them, the import pass
  // reads them and adds its own reasons to keep the log.
  ExportFindings found_;
  int import_date_column_ = 0;  // import pass: the date column of its starting line
  // The line at hand: valid until the next read, in the reader's block or
  // in handed_back_.
  std::string_view line_;
  std::string handed_back_;
  std::string scan_date_;            // the date of the last dated line
  bool scan_date_is_today_ = false;  // scan_date_ == today_
  std::string summary_date_line_;    // the dated line that heads the summary
  std::string cut_line_;             // the line today's part of the log begins with
  // Import pass: the old log's lines, those the export pass read and then
  // today's lines as they are kept.
  std::int32_t start_line_count_;
  // The two lines after the import pass's starting line, which its search
  // read ahead, to be read again from reread_next_ on.
  std::array<std::string, 2> reread_;
  std::size_t reread_next_ = reread_.size();
  bool passed_month_change_ = false;  // a new month before the import pass's start
};

ImportPassResult Scanner::Run() {
  run_.LineCount.Restart(run_.StatusRow);
  run_.screen.SetColor(14);

  if (export_pass_) {
    FindExportStart();
  } else {
    FindImportStart();
  }
  const int column = export_pass_ ? found_.ExportDateColumn : import_date_column_;
  const std::string export_month = found_.StartMonth;
  SetScanDate(common::DateOf(Parsed(), column));
  found_.StartMonth = scan_date_.substr(0, 2);
  summary_date_line_ = line_.substr(0, 79);

  if (scan_date_is_today_) {
    DiscardTempLog(run_);
    return {PassEnd::kOnlyToday};
  }
  // The export pass can miss a new month's first line (read as the rule
  // of a table cut short); the import pass's start, or a line it passed
  // over, still shows the log spans a month change, and the new log would
  // start a rollover.
  if (!export_pass_ && (found_.StartMonth != export_month || passed_month_change_)) {
    GiveUpAtMonthChange();
    return {PassEnd::kMonthChange};
  }

  // However the pass ends from here on, the screen shows how far it read.
  const common::LineCountShownAtEnd shown(run_.LineCount);
  return ScanFromStart();
}

ImportPassResult Scanner::ScanFromStart() {
  if (!ScanLines()) return {PassEnd::kMonthChange};
  run_.LineCount.Show();
  if (export_pass_) found_.ExportStopLine = run_.LineCount.Count();

  // The scan stopped at the end of the log, or at a line of today or the
  // table limit (the cut): the summary covers the lines before it either
  // way, and the import pass then replaces the log by the summaries and
  // what follows the cut.
  const bool end_of_log = AtEnd() && !scan_date_is_today_;
  std::string unended_line;  // the log's last line, left for the carry-over
  if (!export_pass_) CheckNothingLost();
  run_.table.Sort();
  if (end_of_log) {
    run_.screen.GoTo(kProgressColumn, run_.StatusRow);
    run_.screen.WriteColored(13, "       Found end of log");
    run_.screen.SetColor(11);
    WriteSummary();
    if (!export_pass_) {
      run_.TempLogFile->WriteLine(kEndOfFileFound);
      run_.TempLogFile->WriteLine("");
    }
  } else {
    cut_line_ = line_;
    run_.screen.SetColor(12);
    run_.screen.GoTo(kProgressColumn, run_.StatusRow);
    run_.screen.Write("       Found Date: " + today_);
    run_.screen.SetColor(13);
    WriteSummary();
    if (!export_pass_) unended_line = KeepTodaysLines();
  }
  if (export_pass_) return {PassEnd::kFolded};
  const std::int32_t end_line_count = ReplaceLogWithTrimmed(run_, log_, std::move(unended_line));
  return {PassEnd::kFolded, start_line_count_, end_line_count};
}

// The lines up to the starting line are counted but not shown: the count
// first appears with the line after it.
void Scanner::FindExportStart() {
  std::int32_t number = 0;
  for (;;) {
    if (AtEnd()) NoStartingDate();
    ReadLine();
    number = common::AddChecked(number, 1);
    if (const auto column = DateColumnOf(Parsed())) {
      found_.ExportDateColumn = *column;
      break;
    }
    if (common::IsExportTableHeader(Parsed())) KeepLogForTableBeforeStart(number);
  }
  if (AtEnd()) NoStartingDate();
  run_.LineCount.Restart(run_.StatusRow, number);
}

// The starting line is the line two above the first import table header
// that has the date pattern there; the two lines after it are handed back
// to the scan loop, which reads on from the first of them.
void Scanner::FindImportStart() {
  std::string two_above, one_above, current;
  std::int32_t number = 0;
  while (!log_.AtEnd()) {
    log_.ReadLine(current);
    line_ = current;
    number = common::AddChecked(number, 1);
    NoteDateBeforeImportStart(number);
    if (common::IsImportTableHeader(Parsed())) {
      const auto column = number >= 3 ? DateColumnOf(common::Parsed(two_above)) : std::nullopt;
      if (column) {
        import_date_column_ = *column;
        reread_ = {std::move(one_above), std::move(current)};
        reread_next_ = 0;
        handed_back_ = std::move(two_above);
        line_ = handed_back_;
        run_.LineCount.Restart(run_.StatusRow, number - 2);
        return;
      }
      KeepLogForTableBeforeStart(number);
    }
    std::swap(two_above, one_above);
    std::swap(one_above, current);
  }
  NoStartingDate();
}

// The export pass reads no line inside a table for its date, so a dated
// line that a table cut short took for its rule is seen only here, before
// the import pass's starting line: a new month there is a month change,
// today's date a cut the export pass missed.
void Scanner::NoteDateBeforeImportStart(std::int32_t line_number) {
  const int column = found_.ExportDateColumn;
  if (common::IsSeparatorLine(Parsed()) || !common::IsDatedLine(Parsed(), column)) return;
  if (common::Field(Parsed(), column, 2) != found_.StartMonth) {
    passed_month_change_ = true;
  } else if (common::SameDate(common::DateOf(Parsed(), column), today_)) {
    KeepLog("Today's entry in line " + std::to_string(line_number) +
            " lies before the import starting date");
  }
}

void Scanner::NoStartingDate() {
  FatalStop(run_, common::MakeStopMessage(run_.platform.files, "Error in ", run_.TrimLogPath,
                                          ", starting date not found"));
}

void Scanner::KeepLogForTableBeforeStart(std::int32_t line_number) {
  KeepLog("Message table in line " + std::to_string(line_number) +
          " lies before the starting date");
}

void Scanner::AddRow(const common::TableRow& row) {
  bool added = false;
  const int number = run_.table.FindOrAdd(row.key, row.name, added);
  if (number == 0) {
    KeepLog("More than " + std::to_string(common::kTableEntries) + " conferences, table in line " +
            std::to_string(run_.LineCount.Count()));
    return;
  }
  std::int32_t& total = run_.table.Entry(number).TotalCount;
  total = common::AddChecked(total, row.count);
}

bool Scanner::ScanLines() {
  const int export_column = found_.ExportDateColumn;
  const int column = export_pass_ ? export_column : import_date_column_;
  bool handed_back = false;  // the line at hand came back from a table
  for (;;) {
    if (!handed_back) {
      ReadCountedLine();
      if (common::IsSeparatorLine(Parsed())) {
        if (ShouldStop()) return true;
        continue;
      }
    }
    handed_back = false;
    const std::string_view line = Parsed();

    if (!export_pass_ && common::IsDatedLine(line, export_column)) {
      if (common::Field(line, export_column, 2) != found_.StartMonth) {
        GiveUpAtMonthChange();
        return false;
      }
      if (common::SameDate(common::DateOf(line, export_column), today_)) {
        SetScanDate(today_);
        if (ShouldStop()) return true;
        continue;
      }
    }

    if (common::IsDatedLine(line, column)) {
      SetScanDate(common::DateOf(line, column));
      if (!scan_date_is_today_ && !export_pass_) summary_date_line_.assign(line_, 0, 79);
      if (std::string_view(scan_date_).substr(0, 2) != found_.StartMonth) {
        GiveUpAtMonthChange();
        return false;
      }
      // Today's first dated line is where the kept part begins, also when it
      // heads a table itself: that table is today's and stays in the log.
      if (scan_date_is_today_) return true;
    }

    if (common::IsTableHeader(line, direction_) && ReadTable() == common::TableEnd::kHandBack) {
      handed_back = true;
      continue;
    }
    if (ShouldStop()) return true;
  }
}

common::TableEnd Scanner::ReadTable() {
  return common::ReadMessageTable(
      line_, direction_, [this] { return AtEnd(); }, [this] { ReadCountedLine(); },
      [this](const common::TableRow& row) { AddRow(row); });
}

void Scanner::GiveUpAtMonthChange() {
  run_.screen.SetColor(14);
  run_.screen.GoTo(kProgressColumn, run_.StatusRow);
  run_.screen.Write("Whew! ");
  run_.screen.ClearToEndOfRow();
  run_.LineCount.CoveredOver();
  DiscardTempLog(run_);
  run_.screen.Flush();
  run_.platform.environment.Pause(500);
}

// The new log replaces every line before the cut by the summaries, so it
// may be written only when both summaries cover exactly those lines.
void Scanner::CheckNothingLost() {
  if (run_.LineCount.Count() != found_.ExportStopLine) {
    KeepLog("Export pass stopped in line " + std::to_string(found_.ExportStopLine) +
            ", import pass in line " + std::to_string(run_.LineCount.Count()));
  }
  if (found_.KeepLogReason.empty()) return;
  FatalStop(run_, common::MakeStopMessage(found_.KeepLogReason));
}

void Scanner::WriteSummary() {
  if (export_pass_) {
    run_.screen.Flush();
    run_.platform.environment.Pause(500);
    WriteExportSummary(run_, summary_date_line_);
  } else {
    WriteImportSummary(run_, summary_date_line_);
  }
  // The summary numbered its entries where the count stands.
  run_.LineCount.Redraw();
}

std::string Scanner::KeepTodaysLines() {
  run_.screen.SetColor(11);
  common::DosTextWriter& out = *run_.TempLogFile;
  out.WriteLine(kEndOfNewData);
  out.WriteLine("");
  // A last line without its line end may be one the mail program is still
  // writing: the carry-over at the replacement finishes it.
  const auto unended_last_line = [this] { return AtEnd() && log_.LastLineUnended(); };
  if (unended_last_line()) {
    run_.LineCount.Show();
    return cut_line_;
  }
  out.WriteLine(cut_line_);
  while (!AtEnd()) {
    ReadCountedLine();
    start_line_count_ = common::AddChecked(start_line_count_, 1);
    if (unended_last_line()) {
      run_.LineCount.Show();
      return std::string(line_);
    }
    out.WriteLine(line_);
  }
  run_.LineCount.Show();
  return {};
}

}  // namespace

ExportPassResult ScanExportPass(PrunelogRun& run, common::DosTextReader& log) {
  Scanner scanner(run, log, common::Direction::kExport, {});
  const PassEnd end = scanner.Run().end;
  return {end, scanner.TakeFindings()};
}

ImportPassResult ScanImportPass(PrunelogRun& run, common::DosTextReader& log,
                                const ExportFindings& exported) {
  return Scanner(run, log, common::Direction::kImport, exported).Run();
}

}  // namespace prunelog
