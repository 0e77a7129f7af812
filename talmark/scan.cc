#include "talmark/scan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/log_format.h"
#include "common/run_end.h"
#include "common/stamp.h"
#include "platform/error_code.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kCounterColor = 14;  // yellow
constexpr std::int64_t kRolloverSpace = 1'000'000;

class LogScan {
 public:
  LogScan(TalmarkRun& run, ScanFrom from, ScanFound found)
      : run_(run),
        direction_(run.pass.Direction),
        from_(from),
        month_change_open_(from == ScanFrom::kLogStart),
        found_(std::move(found)) {}

  ScanResult Run() {
    ScanEnd end = ScanEnd::kEndOfLog;
    try {
      end = Scan();
    } catch (const common::OrderlyStop&) {
      throw;  // its message is on the status row
    } catch (...) {
      // A failed read, a break or an overflow ends the scan: the counter
      // then shows the lines counted so far, as drawing every line would.
      ShowCount();
      throw;
    }
    if (end == ScanEnd::kMonthChange) {
      return {end, std::move(found_), std::move(new_month_line_), std::move(new_month_date_)};
    }
    run_.screen.GoTo(kProgressColumn, run_.StatusRow);
    run_.screen.Write("Whew!  ");
    platform::ThrowIfFailed(run_.LogFile->Close());
    run_.LogFile.reset();
    run_.platform.environment.Pause(500);
    return {end, std::move(found_), {}, {}};
  }

 private:
  ScanEnd Scan() {
    run_.screen.SetColor(kCounterColor);
    if (from_ != ScanFrom::kNewLog) FindStartingLine();
    ResetCount();
    for (;;) {
      NextLine();
      if (ExamineLine()) return ScanEnd::kMonthChange;
      if (run_.LogFile->AtEnd()) break;
      if (run_.table.ConfCount() >= common::kScanLimit) {
        ShowCount();
        return ScanEnd::kTableFull;
      }
    }
    // "Whew!" covers seven columns; a longer count keeps its last digits.
    ShowCount();
    return ScanEnd::kEndOfLog;
  }

  bool Exporting() const { return direction_ == common::Direction::kExport; }

  // The starting line is the first non-empty one of lines 1 to 3. Its date
  // may stand anywhere in an export log; in an import log the pattern must
  // begin within columns 1 to 30, or later lines are searched.
  void FindStartingLine() {
    run_.LogFile->ReadLine(line_);
    for (int tries = 0; tries < 2 && line_.empty() && !run_.LogFile->AtEnd(); ++tries) {
      run_.LogFile->ReadLine(line_);
    }
    const int found = StartingDateColumn();
    if (found == 0) {
      run_.SetStopMessage("Error in ", run_.pass.LogPath, ", starting date not found");
      FatalStop(run_);
    }
    const std::string_view text = common::Parsed(line_);
    found_.DateColumn = found - 2;
    found_.FromDate = common::DateOf(text, found_.DateColumn);
    found_.LastImportTime = common::TimeOf(text, found_.DateColumn);
    found_.ThroughDate = found_.FromDate;
    // A transfer logged on today's starting line is today's last import so
    // far; without this the last transfer bulletin would name no date.
    if (!Exporting()) NoteImportOfToday(text);
  }

  // The column where the starting line's date pattern begins, 0 when none
  // does. The columns tried run up to the starting line's length, also when
  // an import log's search has moved on to later lines.
  int StartingDateColumn() {
    const int length = static_cast<int>(common::Parsed(line_).size());
    int column = 1;
    while (column <= length) {
      if (!Exporting() && column > 30) column = SearchFollowingLines(column);
      if (common::FindDatePattern(common::Parsed(line_), column, column)) return column;
      ++column;
    }
    return 0;
  }

  // For a column beyond 30 of an import log's first line: reads on until a
  // line has "-" at column p or p + 3, or holds the date pattern anywhere
  // (p then moves to it), or the log ends. Returns the column to test.
  int SearchFollowingLines(int p) {
    run_.LogFile->ReadLine(line_);
    for (;;) {
      const std::string_view text = common::Parsed(line_);
      if (common::HasCharAt(text, p, '-') || common::HasCharAt(text, p + 3, '-') ||
          run_.LogFile->AtEnd()) {
        return p;
      }
      run_.LogFile->ReadLine(line_);
      const std::string_view next = common::Parsed(line_);
      if (auto column = common::FindDatePattern(next, 1, static_cast<int>(next.size()))) {
        return *column;
      }
    }
  }

  void ResetCount() { run_.LineCount.Restart(run_.StatusRow); }
  void ShowCount() { run_.LineCount.Show(); }

  void NextLine() {
    run_.LineCount.Advance();
    run_.LogFile->ReadLine(line_);
  }

  // The line just read, unless it is a separator: its date, the month
  // change, today's import and a table it may head. A line a table hands
  // back (it ends the table without being one of its rows) is examined in
  // its turn. Returns true when the line begins the new month and the scan
  // ends before it.
  bool ExamineLine() {
    if (common::IsSeparatorLine(common::Parsed(line_))) return false;
    for (;;) {
      if (NoteDate()) return true;
      if (!Exporting()) NoteImportOfToday(common::Parsed(line_));
      if (!common::IsTableHeader(common::Parsed(line_), direction_)) return false;
      if (!ReadTable()) return false;
    }
  }

  // A dated line moves ThroughDate; the first one of today's month after
  // lines of another month is the month change. Returns true when the
  // month change ends the scan, false when the line is examined further.
  bool NoteDate() {
    const std::string_view text = common::Parsed(line_);
    if (!common::IsDatedLine(text, found_.DateColumn)) return false;
    found_.ThroughDate = common::DateOf(text, found_.DateColumn);
    if (!month_change_open_) return false;
    const std::string_view month = common::Field(text, found_.DateColumn, 2);
    if (month == std::string_view(found_.FromDate).substr(0, 2) ||
        month != std::string_view(run_.stamp.TodayDate).substr(0, 2)) {
      return false;
    }
    month_change_open_ = false;
    ShowCount();
    if (!RoomForRollover()) return false;
    new_month_line_ = line_;
    new_month_date_ = common::DateOf(text, found_.DateColumn);
    return true;
  }

  // False, with its error-file entry, when the log's drive has too little
  // room to roll the log over.
  bool RoomForRollover() {
    const std::int64_t free_space =
        run_.platform.files.FreeSpace(run_.pass.LogDrive, run_.pass.LogPath);
    if (free_space >= kRolloverSpace) return true;
    // FromDate stays at the log's own start: the period line then tells
    // the span its counts really cover.
    run_.SetStopMessage("Drive space of " + std::to_string(run_.pass.LogDrive) + " = " +
                        common::GroupThousands(free_space) + ", log not archived");
    run_.StopDiagnostic += ": " + run_.platform.files.ShownPath(run_.pass.LogPath);
    WriteErrorFile(run_);
    // The error file's call-out has drawn on the status row.
    run_.screen.SetColor(kCounterColor);
    run_.LineCount.Redraw();
    return false;
  }

  void NoteImportOfToday(std::string_view text) {
    const std::string_view date = common::DateOf(text, found_.DateColumn);
    if (!common::SameDate(date, run_.stamp.TodayDate)) return;
    found_.LastImportDate = date;
    found_.LastImportTime = common::TwelveHourTime(common::TimeOf(text, found_.DateColumn));
  }

  // Returns true when the table handed back a line to examine again.
  bool ReadTable() {
    const bool today = common::SameDate(found_.ThroughDate, run_.stamp.TodayDate);
    const common::TableEnd end = common::ReadMessageTable(
        line_, direction_, [this] { return run_.LogFile->AtEnd(); }, [this] { NextLine(); },
        [this, today](const common::TableRow& row) { CountRow(row, today); });
    return end == common::TableEnd::kHandBack;
  }

  void CountRow(const common::TableRow& row, bool today) {
    bool added = false;
    const int number = run_.table.FindOrAdd(row.name, added);
    // A new name when all entries are in use has nowhere to go.
    if (number == 0) return;
    if (added && Exporting()) found_.ExportAddedConference = true;
    common::ConferenceEntry& entry = run_.table.Entry(number);
    entry.TotalCount = common::AddChecked(entry.TotalCount, row.count);
    if (today) entry.TodayCount = common::AddChecked(entry.TodayCount, row.count);
  }

  TalmarkRun& run_;
  const common::Direction direction_;
  const ScanFrom from_;
  // A pass looks for one month change: after it, whether rolled over or
  // not, the log is read in the month it is in.
  bool month_change_open_;
  ScanFound found_;
  // The line at hand, valid until the next read.
  std::string_view line_;
  std::string new_month_line_, new_month_date_;
};

}  // namespace

ScanResult ScanLog(TalmarkRun& run, ScanFrom from, ScanFound found) {
  return LogScan(run, from, std::move(found)).Run();
}

}  // namespace talmark
