#include "talmark/scan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/line_counter.h"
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

// Where an import log's starting line has its date pattern when it begins
// within columns 1 to 30; nullopt sends the import pass's own search on
// through later lines (or finds no starting date).
std::optional<int> StartingColumnWithin30(std::string_view line) {
  const std::string_view text = common::Parsed(line);
  return common::FindDatePattern(text, 1, std::min(30, static_cast<int>(text.size())));
}

// What a line did to a scan.
enum class Step {
  kGoOn,         // the scan takes the next line
  kEndOfLog,     // the line was the log's last
  kTableFull,    // the table is full: the scan reads no further
  kMonthChange,  // the line begins the new month
  kGaveUp,       // a scan beside another met what only its own pass may act on
};

// Who a direction's scan reads for.
enum class Role {
  kPass,       // its own pass: it reports its month change, its full table
               // and its overflow as the pass meets them
  kAlongside,  // the import pass, beside the export pass's read: it has no
               // effect on the run and gives up where its pass would act
};

// The reading rules of one pass, over the lines handed to it one at a time
// after its starting line: dated lines, the month change, today's imports,
// and the message tables counted into `table`.
class DirectionScan {
 public:
  DirectionScan(std::string_view today, common::Direction direction, Role role,
                common::ConferenceTable& table, bool month_change_open, ScanFound found)
      : today_(today),
        direction_(direction),
        role_(role),
        table_(table),
        table_reading_(direction),
        month_change_open_(month_change_open),
        found_(std::move(found)) {}

  // The starting line (`column` where its date pattern begins): the date
  // column, the period's first date and the time of the last import so far.
  void TakeStartingLine(std::string_view line, int column) {
    const std::string_view text = common::Parsed(line);
    found_.DateColumn = column - 2;
    found_.FromDate = common::DateOf(text, found_.DateColumn);
    found_.LastImportTime = common::TimeOf(text, found_.DateColumn);
    found_.ThroughDate = found_.FromDate;
    // A transfer logged on today's starting line is today's last import so
    // far; without this the last transfer bulletin would name no date.
    if (!Exporting()) NoteImportOfToday(text);
    seeking_start_ = false;
  }

  // For a scan beside another: its starting line is to be found among the
  // lines it is handed, the first non-empty one of the first three.
  void SeekStartingLine() { seeking_start_ = true; }

  // The next line of the log; `at_end` tells whether it is the last.
  Step ScanLine(std::string_view line, bool at_end) {
    if (seeking_start_) return TakeStartingCandidate(line, at_end);
    ++lines_;
    if (in_table_) {
      const std::optional<common::TableEnd> end = table_reading_.ReadLine(
          line, at_end, [this](const common::TableRow& row) { CountRow(row); });
      if (gave_up_) return Step::kGaveUp;
      if (!end) return Step::kGoOn;
      in_table_ = false;
      // A table ends at an empty line, a marker or the log's end; a line
      // it hands back (two blanks) is scanned in its turn.
      if (*end != common::TableEnd::kHandBack) return NextStep(at_end);
    } else if (common::IsSeparatorLine(common::Parsed(line))) {
      return NextStep(at_end);
    }
    return ScanLineOutsideTable(line, at_end);
  }

  ScanFound& found() { return found_; }
  std::int64_t lines() const { return lines_; }
  // With kGaveUp: why.
  AlongsideEnd gave_up_for() const { return gave_up_for_; }
  // With kMonthChange: the new month's first line, whole, and its date.
  std::string& new_month_line() { return new_month_line_; }
  std::string& new_month_date() { return new_month_date_; }

 private:
  bool Exporting() const { return direction_ == common::Direction::kExport; }

  // The one decision to give up. What only a pass's own reading may act
  // on, at the moment it reads it (`why`): a scan beside another gives up
  // there (true), the pass's own scan acts on it (false).
  bool LeavesItToThePass(AlongsideEnd why) {
    if (role_ == Role::kPass) return false;
    gave_up_ = true;
    gave_up_for_ = why;
    return true;
  }

  // A line outside a table: its date, the month change, today's import and
  // a table it may head.
  Step ScanLineOutsideTable(std::string_view line, bool at_end) {
    const std::string_view text = common::Parsed(line);
    const bool dated = common::IsDatedLine(text, found_.DateColumn);
    if (dated) {
      found_.ThroughDate = common::DateOf(text, found_.DateColumn);
      if (month_change_open_ && IsMonthChange(text)) {
        if (LeavesItToThePass(AlongsideEnd::kMonthChange)) return Step::kGaveUp;
        TakeMonthChange(line);
        return Step::kMonthChange;
      }
    }
    // From column 1 on, a date field holding today's date (MM-DD-YY) has
    // the dashes that make its line dated; a date column before the line
    // (the field then starts at column 1) has no such rule.
    if (!Exporting() && (dated || found_.DateColumn < 1)) NoteImportOfToday(text);
    if (!common::IsTableHeader(text, direction_)) return NextStep(at_end);
    table_today_ = common::SameDate(found_.ThroughDate, today_);
    if (table_reading_.Begin(at_end)) return NextStep(at_end);
    in_table_ = true;
    return Step::kGoOn;
  }

  // After a line that ends no table row: whether the scan reads on.
  Step NextStep(bool at_end) {
    if (at_end) return Step::kEndOfLog;
    if (table_.ConfCount() >= common::kScanLimit) {
      return LeavesItToThePass(AlongsideEnd::kTableFull) ? Step::kGaveUp : Step::kTableFull;
    }
    return Step::kGoOn;
  }

  // The first line of today's month after lines of another month.
  bool IsMonthChange(std::string_view text) const {
    const std::string_view month = common::Field(text, found_.DateColumn, 2);
    return month != std::string_view(found_.FromDate).substr(0, 2) && month == today_.substr(0, 2);
  }

  // A pass looks for one month change: after it the log is read in the
  // month it is in.
  void TakeMonthChange(std::string_view line) {
    month_change_open_ = false;
    new_month_line_ = line;
    new_month_date_ = common::DateOf(common::Parsed(line), found_.DateColumn);
  }

  void NoteImportOfToday(std::string_view text) {
    const std::string_view date = common::DateOf(text, found_.DateColumn);
    if (!common::SameDate(date, today_)) return;
    found_.LastImportDate = date;
    found_.LastImportTime = common::TwelveHourTime(common::TimeOf(text, found_.DateColumn));
  }

  void CountRow(const common::TableRow& row) {
    bool added = false;
    const int number = table_.FindOrAdd(row.key, row.name, added);
    // A new name when all entries are in use has nowhere to go.
    if (number == 0) return;
    if (added && Exporting()) found_.ExportAddedConference = true;
    common::ConferenceEntry& entry = table_.Entry(number);
    const std::int32_t today = table_today_ ? row.count : 0;
    if (role_ == Role::kPass) {
      entry.AddCounts(row.count, today);
      return;
    }
    // An overflow ends the import pass's own reading, where it happens.
    try {
      entry.AddCounts(row.count, today);
    } catch (const platform::RunTimeError&) {
      LeavesItToThePass(AlongsideEnd::kOverflow);
    }
  }

  // The first non-empty one of the first three lines is the starting line.
  // Beside another scan its date pattern must begin within columns 1 to 30
  // (an import log's search of later lines is its own pass's).
  Step TakeStartingCandidate(std::string_view line, bool at_end) {
    if (line.empty() && !at_end && ++candidates_ < 3) return Step::kGoOn;
    const std::optional<int> column = StartingColumnWithin30(line);
    if (!column) {
      // Only a scan beside another seeks its starting line among the lines handed to it.
      LeavesItToThePass(AlongsideEnd::kNoStartWithin30);
      return Step::kGaveUp;
    }
    TakeStartingLine(line, *column);
    // The reading after the starting line begins with one more read, which
    // after the log's last line gives an empty line.
    return at_end ? ScanLine({}, true) : Step::kGoOn;
  }

  const std::string_view today_;  // MM-DD-YY
  const common::Direction direction_;
  const Role role_;
  common::ConferenceTable& table_;
  common::MessageTableReading table_reading_;
  bool in_table_ = false;
  bool table_today_ = false;  // the table at hand is one of today's
  bool month_change_open_;
  bool seeking_start_ = false;
  int candidates_ = 0;  // starting-line candidates passed over
  bool gave_up_ = false;
  AlongsideEnd gave_up_for_ = AlongsideEnd::kUnfinished;
  std::int64_t lines_ = 0;  // the lines taken after the starting line
  ScanFound found_;
  std::string new_month_line_, new_month_date_;
};

// Stops the run, with its error-file entry, when the log's drive has too
// little room to roll the log over.
void RequireRoomForRollover(TalmarkRun& run, const PassState& pass) {
  const std::int64_t free_space = run.platform.files.FreeSpace(pass.LogDrive, pass.LogPath);
  if (free_space >= kRolloverSpace) return;
  common::StopMessage message =
      common::MakeStopMessage("Drive space of " + std::to_string(pass.LogDrive) + " = " +
                              common::GroupThousands(free_space) + ", log not archived");
  message.diagnostic += ": " + run.platform.files.ShownPath(pass.LogPath);
  // Counting on across the month change would give the next month change
  // a period that spans both months: the month change waits, and nothing
  // is rewritten.
  message.diagnostic += kMonthChangeWaits;
  FatalStop(run, message);
}

// The scan of a pass over its log, with the import pass's scan beside it
// when the two passes share the log.
class LogScan {
 public:
  LogScan(TalmarkRun& run, const PassState& pass, std::unique_ptr<common::DosTextReader>& log,
          ScanFrom from, ScanFound found, ImportAlongside* alongside)
      : run_(run),
        pass_state_(pass),
        log_(log),
        from_(from),
        pass_(run.stamp.TodayDate, pass.Direction, Role::kPass, run.table,
              from == ScanFrom::kLogStart, std::move(found)),
        alongside_(alongside) {
    if (alongside_ != nullptr) {
      alongside_->table.Clear();
      alongside_->end = AlongsideEnd::kUnfinished;
      import_.emplace(run.stamp.TodayDate, common::Direction::kImport, Role::kAlongside,
                      alongside_->table, true, ScanFound{});
      if (from == ScanFrom::kNewLog) import_->SeekStartingLine();
    }
  }

  ScanResult Run() {
    ScanEnd end = ScanEnd::kEndOfLog;
    {
      // A failed read, a break or an overflow ends the scan as its end
      // does: the counter then shows the lines counted so far, as drawing
      // every line would.
      const common::LineCountShownAtEnd shown(run_.LineCount);
      end = Scan();
    }
    if (end == ScanEnd::kMonthChange) {
      RequireRoomForRollover(run_, pass_state_);
      return {end, std::move(pass_.found()), std::move(pass_.new_month_line()),
              std::move(pass_.new_month_date())};
    }
    ShowPassEnd(run_, &log_);
    return {end, std::move(pass_.found()), {}, {}};
  }

 private:
  ScanEnd Scan() {
    run_.screen.SetColor(kCounterColor);
    if (from_ != ScanFrom::kNewLog) FindStartingLine();
    run_.LineCount.Restart(run_.StatusRow);
    for (;;) {
      run_.LineCount.Advance();
      log_->ReadLine(line_);
      const bool at_end = log_->AtEnd();
      const Step step = pass_.ScanLine(line_, at_end);
      if (import_) ScanLineAlongside(at_end);
      switch (step) {
        case Step::kGoOn:
        case Step::kGaveUp:  // only a scan beside another gives up
          break;
        case Step::kEndOfLog:
          return ScanEnd::kEndOfLog;
        case Step::kTableFull:
          return ScanEnd::kTableFull;
        case Step::kMonthChange:
          return ScanEnd::kMonthChange;
      }
    }
  }

  // The import pass's scan takes the line after the export pass's: what it
  // does has no effect on the run, so it may stop before or with it.
  void ScanLineAlongside(bool at_end) {
    const Step step = import_->ScanLine(line_, at_end);
    if (step == Step::kGoOn) return;
    if (step == Step::kEndOfLog) {
      alongside_->found = std::move(import_->found());
      alongside_->lines = import_->lines();
      alongside_->end = AlongsideEnd::kReadToEnd;
    } else {
      alongside_->end = import_->gave_up_for();
    }
    import_.reset();
  }

  bool Exporting() const { return pass_state_.IsExport(); }

  // The starting line is the first non-empty one of lines 1 to 3. Its date
  // may stand anywhere in an export log; in an import log the pattern must
  // begin within columns 1 to 30, or later lines are searched.
  void FindStartingLine() {
    log_->ReadLine(line_);
    for (int tries = 0; tries < 2 && line_.empty() && !log_->AtEnd(); ++tries) {
      log_->ReadLine(line_);
    }
    if (import_) {
      // The export pass's search for its date never reads on, so this is
      // the import pass's starting line as well.
      if (const std::optional<int> column = StartingColumnWithin30(line_)) {
        import_->TakeStartingLine(line_, *column);
      } else {
        alongside_->end = AlongsideEnd::kNoStartWithin30;
        import_.reset();
      }
    }
    const int found = StartingDateColumn();
    if (found == 0) {
      FatalStop(run_, common::MakeStopMessage(run_.platform.files, "Error in ", pass_state_.LogPath,
                                              ", starting date not found"));
    }
    pass_.TakeStartingLine(line_, found);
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
    log_->ReadLine(line_);
    for (;;) {
      const std::string_view text = common::Parsed(line_);
      if (common::HasCharAt(text, p, '-') || common::HasCharAt(text, p + 3, '-') || log_->AtEnd()) {
        return p;
      }
      log_->ReadLine(line_);
      const std::string_view next = common::Parsed(line_);
      if (auto column = common::FindDatePattern(next, 1, static_cast<int>(next.size()))) {
        return *column;
      }
    }
  }

  TalmarkRun& run_;
  const PassState& pass_state_;
  std::unique_ptr<common::DosTextReader>& log_;
  const ScanFrom from_;
  DirectionScan pass_;
  ImportAlongside* alongside_;
  std::optional<DirectionScan> import_;  // the import pass's scan beside, while it reads
  // The line at hand, valid until the next read.
  std::string_view line_;
};

}  // namespace

ScanResult ScanLog(TalmarkRun& run, const PassState& pass,
                   std::unique_ptr<common::DosTextReader>& log, ScanFrom from, ScanFound found,
                   ImportAlongside* alongside) {
  return LogScan(run, pass, log, from, std::move(found), alongside).Run();
}

AlongsideEnd AlongsideUse(const common::ConferenceTable& table, const ImportAlongside& alongside) {
  if (alongside.end != AlongsideEnd::kReadToEnd) return alongside.end;
  // Beyond the counter's range the import pass's own reading ends with an
  // overflow, where it happens.
  if (alongside.lines > std::numeric_limits<std::int32_t>::max()) {
    return AlongsideEnd::kTooManyLines;
  }
  // The import pass's own reading counts into the table behind the export
  // pass's names; it would have stopped once the two together fill it.
  int in_use = table.ConfCount();
  for (int number = 1; number <= alongside.table.ConfCount(); ++number) {
    if (table.Find(alongside.table.Entry(number).ConfName) == 0) ++in_use;
  }
  if (in_use >= common::kScanLimit) return AlongsideEnd::kTablesFill;
  return AlongsideEnd::kReadToEnd;
}

std::optional<ScanFound> TakeImportAlongside(TalmarkRun& run, const ImportAlongside& alongside) {
  if (AlongsideUse(run.table, alongside) != AlongsideEnd::kReadToEnd) return std::nullopt;
  for (int number = 1; number <= alongside.table.ConfCount(); ++number) {
    const common::ConferenceEntry& counted = alongside.table.Entry(number);
    bool added = false;
    run.table.Entry(run.table.FindOrAdd(counted.ConfName, added)).AddCounts(counted);
  }
  run.screen.SetColor(kCounterColor);
  run.LineCount.Restart(run.StatusRow);
  run.LineCount.AdvanceBy(alongside.lines);
  ShowPassEnd(run, nullptr);
  return alongside.found;
}

void ShowPassEnd(TalmarkRun& run, std::unique_ptr<common::DosTextReader>* log) {
  run.LineCount.Show();
  run.screen.GoTo(kProgressColumn, run.StatusRow);
  run.screen.Write("Whew!  ");
  if (log != nullptr) {
    platform::ThrowIfFailed((*log)->Close());
    log->reset();
  }
  run.platform.environment.Pause(500);
}

}  // namespace talmark
