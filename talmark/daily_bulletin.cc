#include "talmark/daily_bulletin.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/run_end.h"
#include "common/stamp.h"
#include "talmark/bulletin_format.h"
#include "talmark/conference_columns.h"
#include "talmark/empty_bulletin.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kMaxWidth = 79;

std::string Pad(int width, std::size_t length) {
  const int count = (width - static_cast<int>(length)) / 2;
  return std::string(std::max(0, count), ' ');
}

std::string PeriodLine(const TalmarkRun& run) {
  return "Total Messages " + run.FromDate + " through " + run.ThroughDate + " in " +
         std::to_string(run.table.ConfCount()) +
         " conferences: " + common::GroupThousands(run.TotalSum);
}

void WriteBulletin(TalmarkRun& run, common::DosTextWriter& file) {
  const BulletinCodes& c = run.codes;
  const common::Stamp& stamp = run.stamp;
  const std::string direction(common::DirectionName(run.pass.Direction));

  PrepareConferenceColumns(run);
  SumTotals(run);
  const std::string period = PeriodLine(run);
  int width = static_cast<int>(c.ColumnHeader.size()) + 1;
  if (width < static_cast<int>(period.size())) width = static_cast<int>(period.size()) + 2;
  width = std::min(width, kMaxWidth);
  run.codes.DoubleRule.resize(std::min<std::size_t>(width, c.DoubleRule.size()));
  run.codes.SingleRule.resize(std::min<std::size_t>(width, c.SingleRule.size()));

  const std::string title = run.config.NetworkName + " Network Mail " + direction +
                            " Status: " + stamp.TodayName + ", " + stamp.TodayDate + ", " +
                            stamp.NowTime;
  const std::string period_pad = Pad(width, period.size());
  SumToday(run);

  WriteNameRule(run, file);
  file.WriteLine(c.White + Pad(width, title.size()) + run.config.NetworkName + " Network Mail " +
                 direction + " Status: " + c.Cyan + stamp.TodayName + ", " + c.Yellow +
                 stamp.TodayDate + c.White + ", " + c.Cyan + stamp.NowTime);
  file.WriteLine(c.Green + c.DoubleRule);
  file.WriteLine(c.Magenta + c.ColumnHeader);
  file.WriteLine(c.Green + c.SingleRule);
  WriteConferenceRows(run, file);
  file.WriteLine(c.Green + c.DoubleRule);
  if (run.TodaySum > 0) {
    const std::string confs = std::to_string(run.TodayConfs);
    const std::string sum = common::GroupThousands(run.TodaySum);
    const std::string today = "Total Messages " + direction + "ed " + stamp.TodayDate + " in " +
                              confs + " conferences: " + sum;
    file.WriteLine(Pad(width, today.size()) + c.Magenta + "Total Messages " + direction + "ed " +
                   c.White + stamp.TodayDate + c.Magenta + " in " + c.Red + confs + c.Magenta +
                   " conferences: " + c.Yellow + sum);
  }
  file.WriteLine(period_pad + c.White + "Total Messages " + c.Yellow + run.FromDate + c.White +
                 " through " + c.Yellow + run.ThroughDate + c.White + " in " + c.Cyan +
                 std::to_string(run.table.ConfCount()) + c.White + " conferences: " + c.Red +
                 common::GroupThousands(run.TotalSum));
  // The footer's "(" stands just left of where the period text begins.
  WriteFooterRule(run, file, static_cast<int>(period_pad.size()) - 1);
}

}  // namespace

void WriteDailyBulletin(TalmarkRun& run) {
  CreateBulletinOrStop(run, run.pass.BulletinPath, "Unable to open ");
  if (run.table.ConfCount() < 1) {
    if (!run.pass.IsExport()) {
      WriteEmptyBulletins(run);
      run.SetStopMessage("Conference count was zero");
      FatalStop(run);
    }
    WriteEmptyBulletin(run, run.bulletin->text(), common::Direction::kExport);
  } else {
    WriteBulletin(run, run.bulletin->text());
  }
  run.bulletin->Commit();
  run.bulletin.reset();
}

void SumTotals(TalmarkRun& run) {
  run.TotalSum = 0;
  for (int e = 1; e <= run.table.ConfCount(); ++e) {
    run.TotalSum = common::AddChecked(run.TotalSum, run.table.Entry(e).TotalCount);
  }
  if (run.ThroughDate.empty()) run.ThroughDate = run.stamp.TodayDate;
}

void SumToday(TalmarkRun& run) {
  run.TodaySum = 0;
  run.TodayConfs = 0;
  for (int e = 1; e <= run.table.ConfCount(); ++e) {
    const std::int32_t today = run.table.Entry(e).TodayCount;
    if (today <= 0) continue;
    run.TodaySum = common::AddChecked(run.TodaySum, today);
    run.TodayConfs = common::AddChecked(run.TodayConfs, 1);
  }
}

}  // namespace talmark
