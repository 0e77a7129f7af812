// A whole Prunelog run on the fake platform (Thursday 12-21-95), with the
// input as the mail log. Besides no crash, no undefined behaviour and no
// leak:
// - the run ends complete (0), with an orderly stop (1) or an arithmetic
//   overflow (215);
// - a log the run reports as unchanged (a stop, only today's data, a
//   rollover required, no change report) keeps every byte;
// - a rewritten log is the summary blocks, an end marker and the old log's
//   last lines (today's) unchanged; its summary tables carry, conference by
//   conference, exactly the totals of the tables they replace;
// - Talmark counts the rewritten log as it counts the old one: when it
//   runs through both passes on the old log, it finds the same counts,
//   period and last import in the new one.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/log_format.h"
#include "common/run_end.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/outcome_dump.h"
#include "fuzz/talmark_setup.h"
#include "platform/fake_platform.h"
#include "prunelog/prunelog.h"
#include "talmark/run_sequence.h"
#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace {

using fuzz::Check;
using Totals = std::map<std::string, std::int64_t>;

constexpr const char* kLog = "C:\\MAIL\\FENPOST.LOG";
constexpr const char* kEndOfNewData = "****** End Of New Prunelog Data *************";
constexpr const char* kEndOfFileFound =
    "****** Found End Of File before current date or rollover ******";

// The per-conference sums of every message table of one kind in lines
// [begin, end), read as the scans read them; conferences summing to 0 are
// left out, as a summary lists them with 0. `begin` is the line after a
// pass's starting line: the scans never read a table that line heads.
Totals TableTotals(const std::vector<std::string>& lines, std::size_t begin, std::size_t end,
                   common::Direction direction) {
  Totals totals;
  std::size_t next = begin;
  std::string line;
  while (next < end) {
    line = lines[next++];
    if (common::IsSeparatorLine(common::Parsed(line))) continue;
    while (common::IsTableHeader(common::Parsed(line), direction)) {
      const common::TableEnd how = common::ReadMessageTable(
          line, direction, [&] { return next >= end; }, [&] { line = lines[next++]; },
          [&](const common::TableRow& row) { totals[std::string(row.name)] += row.count; });
      if (how != common::TableEnd::kHandBack) break;
    }
  }
  for (auto it = totals.begin(); it != totals.end();) {
    it = it->second == 0 ? totals.erase(it) : std::next(it);
  }
  return totals;
}

// What Talmark counts in a log, pass by pass: each conference's total and
// today count (conferences at 0 left out: a summary lists every name it
// knows), and the last import it finds. Left out as well: the order of the
// conferences (a summary holds them sorted, and the sort does not keep the
// order of names that differ only in case), and the period, whose end is
// the last summary's date line when a log's import dates stand in another
// column than its export dates. nullopt when the run does not go through,
// or when the two programs do not start from the same line at the same
// date column: Talmark takes the first non-empty of the first three lines,
// and in the import pass a date beyond column 30 sends it searching on
// through later lines (and the tables among them), which Prunelog folds.
struct PassCounts {
  std::map<std::string, std::pair<std::int32_t, std::int32_t>> counts;
  bool operator==(const PassCounts&) const = default;
};
struct TalmarkCounts {
  PassCounts export_pass, import_pass;
  std::string LastImportDate, LastImportTime;
  bool operator==(const TalmarkCounts&) const = default;
};

PassCounts CountsOf(const talmark::TalmarkRun& run) {
  PassCounts pass;
  for (int number = 1; number <= run.table.ConfCount(); ++number) {
    const common::ConferenceEntry& entry = run.table.Entry(number);
    if (entry.TotalCount != 0 || entry.TodayCount != 0) {
      pass.counts[entry.ConfName] = {entry.TotalCount, entry.TodayCount};
    }
  }
  return pass;
}

void Print(const char* title, const std::optional<TalmarkCounts>& counts) {
  std::fprintf(stderr, "%s:\n", title);
  if (!counts) return;
  for (const PassCounts* pass : {&counts->export_pass, &counts->import_pass}) {
    std::fprintf(stderr, "  pass\n");
    for (const auto& [name, count] : pass->counts) {
      std::fprintf(stderr, "    [%s] %d %d\n", name.c_str(), count.first, count.second);
    }
  }
  std::fprintf(stderr, "  last import %s %s\n", counts->LastImportDate.c_str(),
               counts->LastImportTime.c_str());
}

bool SameStartingLine(const std::string& log) {
  const std::vector<std::string> lines = fuzz::DosLines(log);
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
    const std::string_view line = common::Parsed(lines[i]);
    if (line.empty()) continue;
    const auto column = common::FindDatePattern(line, 1, static_cast<int>(line.size()));
    return column && *column >= 3 && *column <= 30;
  }
  return false;
}

std::optional<TalmarkCounts> TalmarkCountsOf(const std::string& log) {
  if (!SameStartingLine(log)) return std::nullopt;
  auto fake = fuzz::MakeTalmarkPlatform(fuzz::TalmarkSetting(4), log, std::nullopt);
  talmark::TalmarkRun run(fake->platform, {"TALMARK.CFG"});
  TalmarkCounts counts;
  talmark::ScanFound imported;
  try {
    talmark::StartUp(run);
    const talmark::ScanFound exported =
        talmark::RunPass(run, talmark::PassOf(run.config, common::Direction::kExport), false);
    counts.export_pass = CountsOf(run);
    run.table.ZeroCounts();
    imported = talmark::RunPass(run, talmark::PassOf(run.config, common::Direction::kImport),
                                exported.ExportAddedConference);
    counts.import_pass = CountsOf(run);
    if (imported.DateColumn != exported.DateColumn || exported.DateColumn < 1) return std::nullopt;
  } catch (const common::OrderlyStop&) {
    return std::nullopt;
  } catch (const platform::RunTimeError&) {
    return std::nullopt;
  }
  // Without an import of today the time is only the starting line's, and
  // no bulletin shows it.
  counts.LastImportDate = imported.LastImportDate;
  if (!imported.LastImportDate.empty()) counts.LastImportTime = imported.LastImportTime;
  return counts;
}

// The line after Prunelog's starting line of a pass: the export pass's is
// the first line with the date pattern (its first "-" in column 3 or
// later), the import pass's the line two above the first import table
// header that has the pattern.
bool HasDate(const std::string& line) {
  const std::string_view text = common::Parsed(line);
  return common::FindDatePattern(text, 3, static_cast<int>(text.size())).has_value();
}
std::size_t AfterStartingLine(const std::vector<std::string>& lines, common::Direction direction) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (direction == common::Direction::kExport && HasDate(lines[i])) return i + 1;
    if (direction == common::Direction::kImport && i >= 2 &&
        common::IsImportTableHeader(common::Parsed(lines[i])) && HasDate(lines[i - 2])) {
      return i - 1;
    }
  }
  return lines.size();
}

void CheckRewrittenLog(const std::string& original, const std::string& now) {
  const std::vector<std::string> old_lines = fuzz::DosLines(original);
  const std::vector<std::string> new_lines = fuzz::DosLines(now);
  std::size_t head = 0;  // lines of the two summary blocks
  std::size_t kept = 0;  // today's lines behind the marker
  for (std::size_t i = 0; i + 1 < new_lines.size(); ++i) {
    if (new_lines[i] == kEndOfNewData && new_lines[i + 1].empty()) {
      head = i;
      kept = new_lines.size() - i - 2;
      break;
    }
    if (new_lines[i] == kEndOfFileFound && new_lines[i + 1].empty() && i + 2 == new_lines.size()) {
      head = i;
      break;
    }
  }
  Check(head > 0, "a rewritten log without its end marker");
  Check(kept <= old_lines.size(), "more lines kept than the old log had");
  const std::size_t cut = old_lines.size() - kept;
  Check(fuzz::JoinDosLines(new_lines, head + 2) == fuzz::JoinDosLines(old_lines, cut),
        "the kept lines differ from the old log's last lines");
  for (const auto direction : {common::Direction::kExport, common::Direction::kImport}) {
    Check(TableTotals(new_lines, 1, head, direction) ==
              TableTotals(old_lines, AfterStartingLine(old_lines, direction), cut, direction),
          "the summary totals differ from the folded tables");
  }
  if (const auto before = TalmarkCountsOf(original)) {
    const auto after = TalmarkCountsOf(now);
    if (after != before) {
      Print("Talmark's counts of the old log", before);
      Print("of the new log", after);
      fuzz::Fail("Talmark counts the rewritten log differently");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  platform::FakePlatform fake;
  fake.files.SetFile(kLog, original);
  fake.screen.MoveCursor(1, 4);
  const int exit_code = prunelog::RunPrunelog(fake.platform, {kLog});
  fuzz::DumpOutcome(fake, exit_code);

  Check(exit_code == 0 || exit_code == 1 || exit_code == 215, "an unexpected exit code");
  const std::string now = fake.files.File(kLog).value_or("<missing>");
  const bool reported_change =
      exit_code == 0 && ScreenHas(fake, "All finished working on ") &&
      (ScreenHas(fake, "  Start Size: ") || ScreenHas(fake, "No change in LOG file"));
  if (!reported_change) {
    Check(now == original, "a log reported as unchanged was changed");
  } else {
    CheckRewrittenLog(original, now);
  }
  if (exit_code == 0) Check(!fake.files.File("C:\\MAIL\\LOG.$$$"), "LOG.$$$ left after the run");
  return 0;
}
