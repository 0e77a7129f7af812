/*
 * Turns the conference table into the daily bulletin of one pass and supplies sums that another
 * bulletin uses too. WriteDailyBulletin opens the replacement file, chooses the full or the empty
 * form by the number of conferences, and commits at the end. In the full form the widths and sums
 * are worked out before the first line is written, since the centring of every part depends on the
 * final width.
 */
#include "talmark/daily_bulletin.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "common/run_end.h"
#include "common/stamp.h"
#include "talmark/bulletin_format.h"
#include "talmark/bulletin_line.h"
#include "talmark/conference_columns.h"
#include "talmark/empty_bulletin.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

// Half of the spare width, rounded down: a title of 62 characters in 76 columns gets 7 blanks. A
// text wider than the line gets none; a negative count would turn into a huge string size.
std::string Pad(int width, int length) {
  const int count = (width - length) / 2;
  return std::string(std::max(0, count), ' ');
}

void WriteBulletin(TalmarkRun& run, common::Direction pass_direction, common::DosTextWriter& file,
                   const ScanFound& found) {
  const BulletinCodes c = CodesOf(run.config);
  const common::Stamp& stamp = run.stamp;
  const std::string direction(common::DirectionName(pass_direction));

  const ColumnWidths widths = PrepareConferenceColumns(run.table);
  std::string column_header(kColumnHeader);
  AdjustColumnHeader(column_header, widths.total);
  const std::int32_t total_sum = SumTotals(run.table);
  const BulletinLine period = PeriodLine(c, found.FromDate, PeriodEnd(found, stamp),
                                         run.table.ConfCount(), common::GroupThousands(total_sum));
  // The header decides the width, 75 + 1 = 76 in the usual layout. A longer period text widens the
  // bulletin by its own length plus 2, which leaves a blank on either side, and kFullWidth caps
  // the result.
  int width = static_cast<int>(column_header.size()) + 1;
  if (width < period.PlainWidth()) width = period.PlainWidth() + 2;
  width = std::min(width, kFullWidth);
  const std::string double_rule = c.DoubleRule.substr(0, static_cast<std::size_t>(width));
  const std::string single_rule = c.SingleRule.substr(0, static_cast<std::size_t>(width));

  BulletinLine title = StatusTitle(c, run.config.NetworkName, pass_direction, stamp);
  title.Add(c.White, ", ").Add(c.Cyan, stamp.NowTime);
  // PlainWidth leaves the colour codes out, so a line is centred alike in every format. The length
  // of this pad also places the footer's "(".
  const std::string period_pad = Pad(width, period.PlainWidth());
  const TodaySums today_sums = SumToday(run.table);

  WriteNameRule(c, run.config.SystemName, file, width);
  file.WriteLine(c.White + Pad(width, title.PlainWidth()) + title.Coded());
  file.WriteLine(c.Green + double_rule);
  file.WriteLine(c.Magenta + column_header);
  file.WriteLine(c.Green + single_rule);
  WriteConferenceRows(c, run.table, widths, file, today_sums.TodaySum > 0);
  file.WriteLine(c.Green + double_rule);
  // Left out when nothing came in today, so the bulletin is then one line shorter.
  if (today_sums.TodaySum > 0) {
    BulletinLine today;
    today.Add(c.Magenta, "Total Messages " + direction + "ed ").Add(c.White, stamp.TodayDate);
    today.Add(c.Magenta, " in ").Add(c.Red, std::to_string(today_sums.TodayConfs));
    today.Add(c.Magenta, " conferences: ")
        .Add(c.Yellow, common::GroupThousands(today_sums.TodaySum));
    file.WriteLine(Pad(width, today.PlainWidth()) + today.Coded());
  }
  file.WriteLine(period_pad + c.White + period.Coded());
  // The footer's "(" stands just left of where the period text begins.
  WriteFooterRule(c, file, width, static_cast<int>(period_pad.size()) - 1);
}

}  // namespace

void WriteDailyBulletin(TalmarkRun& run, const PassState& pass, const ScanFound& found) {
  // Opened before the table is looked at, so a bulletin that cannot be created stops the run
  // whether or not there are conferences.
  std::unique_ptr<common::ReplacingTextWriter> bulletin =
      CreateBulletinOrStop(run, pass.BulletinPath, "Unable to open ");
  if (run.table.ConfCount() < 1) {
    if (!pass.IsExport()) {
      // Given up first: both bulletins are rewritten in their empty form.
      bulletin.reset();
      WriteEmptyBulletins(run);
      FatalStop(run, common::MakeStopMessage("Conference count was zero"));
    }
    WriteEmptyBulletin(run, bulletin->text(), common::Direction::kExport);
  } else {
    WriteBulletin(run, pass.Direction, bulletin->text(), found);
  }
  // Reached only when the whole text has been written; an exception on the way, such as an
  // overflowing sum, leaves without committing.
  bulletin->Commit();
}

std::string_view PeriodEnd(const ScanFound& found, const common::Stamp& stamp) {
  // The view points into one of the arguments, so both must outlive its use.
  return found.ThroughDate.empty() ? std::string_view(stamp.TodayDate) : found.ThroughDate;
}

std::int32_t SumTotals(const common::ConferenceTable& table) {
  std::int32_t total_sum = 0;
  // Table entries are numbered from 1 up to and including ConfCount.
  for (int e = 1; e <= table.ConfCount(); ++e) {
    total_sum = common::AddChecked(total_sum, table.Entry(e).TotalCount);
  }
  return total_sum;
}

TodaySums SumToday(const common::ConferenceTable& table) {
  TodaySums sums;
  for (int e = 1; e <= table.ConfCount(); ++e) {
    const std::int32_t today = table.Entry(e).TodayCount;
    // Skips the entry for both sums: today counts of 112, 40, 3, 0 and 0 give 155 in 3
    // conferences.
    if (today <= 0) continue;
    sums.TodaySum = common::AddChecked(sums.TodaySum, today);
    sums.TodayConfs = common::AddChecked(sums.TodayConfs, 1);
  }
  return sums;
}

}  // namespace talmark
