#include "talmark/scan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/log_format.h"
#include "common/run_end.h"
#include "common/stamp.h"
#include "platform/error_code.h"
#include "talmark/rollover.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kCounterColor = 14;  // yellow
constexpr std::int64_t kRolloverSpace = 1'000'000;

class LogScan {
 public:
  explicit LogScan(TalmarkRun& run) : run_(run), direction_(run.pass.Direction) {}

  ScanEnd Run() {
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
    run_.screen.GoTo(kProgressColumn, run_.StatusRow);
    run_.screen.Write("Whew!  ");
    platform::ThrowIfFailed(run_.LogFile->Close());
    run_.LogFile.reset();
    run_.platform.environment.Pause(500);
    return end;
  }

 private:
  // How the log goes on after a line.
  enum class Next {
    kLine,          // with the line behind it
    kNewLog,        // the log was rolled over: from its first line, the count from 0
    kLogFromStart,  // the rollover failed: from the starting line, the count from 0
  };

  ScanEnd Scan() {
    run_.screen.SetColor(kCounterColor);
    FindStartingLine();
    ResetCount();
    for (;;) {
      NextLine();
      switch (ExamineLine()) {
        case Next::kLine:
          break;
        case Next::kNewLog:
          ResetCount();
          continue;
        case Next::kLogFromStart:
          FindStartingLine();
          ResetCount();
          continue;
      }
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
    run_.DateColumn = found - 2;
    run_.FromDate = common::DateOf(text, run_.DateColumn);
    run_.LastImportTime = common::TimeOf(text, run_.DateColumn);
    run_.ThroughDate = run_.FromDate;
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
  // its turn.
  Next ExamineLine() {
    if (common::IsSeparatorLine(common::Parsed(line_))) return Next::kLine;
    for (;;) {
      if (const std::optional<Next> rolled = NoteDate()) return *rolled;
      if (!Exporting()) NoteImportOfToday(common::Parsed(line_));
      if (!common::IsTableHeader(common::Parsed(line_), direction_)) return Next::kLine;
      if (!ReadTable()) return Next::kLine;
    }
  }

  // A dated line moves ThroughDate; the first one of today's month after
  // lines of another month is the month change. Returns how the log goes
  // on when it was rolled over, nothing when the line is examined further.
  std::optional<Next> NoteDate() {
    const std::string_view text = common::Parsed(line_);
    if (!common::IsDatedLine(text, run_.DateColumn)) return std::nullopt;
    run_.ThroughDate = common::DateOf(text, run_.DateColumn);
    if (rollover_tried_) return std::nullopt;
    const std::string_view month = common::Field(text, run_.DateColumn, 2);
    if (month == std::string_view(run_.FromDate).substr(0, 2) ||
        month != std::string_view(run_.stamp.TodayDate).substr(0, 2)) {
      return std::nullopt;
    }
    return MonthChange(std::string(common::DateOf(text, run_.DateColumn)));
  }

  // Rolls the log over when its drive has room. Returns how the log goes
  // on, or nothing when there was no room and the line is examined further.
  std::optional<Next> MonthChange(const std::string& date) {
    rollover_tried_ = true;
    ShowCount();
    const std::int64_t free_space =
        run_.platform.files.FreeSpace(run_.pass.LogDrive, run_.pass.LogPath);
    if (free_space < kRolloverSpace) {
      // FromDate stays at the log's own start: the period line then tells
      // the span its counts really cover.
      run_.SetStopMessage("Drive space of " + std::to_string(run_.pass.LogDrive) + " = " +
                          common::GroupThousands(free_space) + ", log not archived");
      run_.StopDiagnostic += ": " + run_.platform.files.ShownPath(run_.pass.LogPath);
      WriteErrorFile(run_);
      ScreenChanged();
      return std::nullopt;
    }
    const std::string triggering_line(line_);
    const RolloverResult result = RollOverLog(run_, triggering_line);
    ScreenChanged();
    if (result == RolloverResult::kArchiveFailed) {
      // The old log is kept whole and read again from its start; its counts
      // so far would otherwise be counted twice.
      run_.table.ZeroCounts();
      return Next::kLogFromStart;
    }
    run_.FromDate = date;
    if (!Exporting() && run_.ExportAddedConference) {
      // The export pass's names stay for the import bulletin, but the old
      // month's import rows must not count on top of the new month's.
      run_.table.ZeroCounts();
    } else {
      run_.table.Clear();
    }
    return Next::kNewLog;
  }

  // After a call-out has drawn on the status row.
  void ScreenChanged() {
    run_.screen.SetColor(kCounterColor);
    run_.LineCount.Redraw();
  }

  void NoteImportOfToday(std::string_view text) {
    const std::string_view date = common::DateOf(text, run_.DateColumn);
    if (date != run_.stamp.TodayDate) return;
    run_.LastImportDate = date;
    run_.LastImportTime = common::TwelveHourTime(common::TimeOf(text, run_.DateColumn));
  }

  // Returns true when the table handed back a line to examine again.
  bool ReadTable() {
    const bool today = run_.ThroughDate == run_.stamp.TodayDate;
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
    if (added && Exporting()) run_.ExportAddedConference = true;
    common::ConferenceEntry& entry = run_.table.Entry(number);
    entry.TotalCount = common::AddChecked(entry.TotalCount, row.count);
    if (today) entry.TodayCount = common::AddChecked(entry.TodayCount, row.count);
  }

  TalmarkRun& run_;
  const common::Direction direction_;
  // The line at hand, valid until the next read.
  std::string_view line_;
  bool rollover_tried_ = false;
};

}  // namespace

ScanEnd ScanLog(TalmarkRun& run) { return LogScan(run).Run(); }

}  // namespace talmark
