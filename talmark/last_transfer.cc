#include "talmark/last_transfer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/stamp.h"
#include "talmark/bulletin_format.h"
#include "talmark/daily_bulletin.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

std::string Spaces(int count) { return std::string(std::max(0, count), ' '); }

// The block is as wide as the period line with its total written without
// commas, plus five, and centred on a 79-column screen.
struct Layout {
  std::string margin, title_pad, imported_pad;
};

Layout ComputeLayout(const TalmarkRun& run) {
  const int width = static_cast<int>(run.codes.DoubleRule.size());
  // Measured with ThroughDate, as long as the LastImportDate written later.
  const std::string title = "The Last " + run.config.NetworkName + " Import Mail was " +
                            run.ThroughDate + " at " + run.LastImportTime;
  // Measured with ConfCount, though the line shows TodayConfs.
  const std::string imported = "Total Messages Imported in " +
                               std::to_string(run.table.ConfCount()) +
                               " conferences: " + common::GroupThousands(run.TodaySum);
  return {Spaces((79 - width) / 2), Spaces((width - static_cast<int>(title.size())) / 2),
          Spaces((width - static_cast<int>(imported.size())) / 2)};
}

}  // namespace

void PrepareLastTransfer(TalmarkRun& run) {
  CreateBulletinOrStop(run, run.config.LastTransferBulletinPath, "Error opening ");
  SumTotals(run);
  const std::string width_text = "Total Messages " + run.FromDate + " through " + run.ThroughDate +
                                 " in " + std::to_string(run.table.ConfCount()) +
                                 " conferences: " + std::to_string(run.TotalSum);
  const std::size_t width = width_text.size() + 5;
  std::string& rule = run.codes.DoubleRule;
  const char fill = rule.empty() ? run.codes.DoubleChar : rule.front();
  rule.resize(width, fill);
  SumToday(run);
}

void WriteLastTransferBulletin(TalmarkRun& run) {
  common::DosTextWriter& file = run.bulletin->text();
  const BulletinCodes& c = run.codes;
  const Layout layout = ComputeLayout(run);
  const std::string direction(common::DirectionName(run.pass.Direction));

  file.Write(layout.margin);
  WriteNameRule(run, file);
  file.WriteLine(layout.margin + c.White + layout.title_pad + "The Last " + run.config.NetworkName +
                 " " + direction + " Mail was " + c.Yellow + run.LastImportDate + c.White + " at " +
                 c.Cyan + run.LastImportTime);
  SumToday(run);
  file.WriteLine(layout.margin + c.Magenta + layout.imported_pad + "Total Messages " + direction +
                 "ed in " + c.Red + std::to_string(run.TodayConfs) + c.Magenta +
                 " conferences: " + c.Green + common::GroupThousands(run.TodaySum));
  SumTotals(run);
  file.WriteLine(layout.margin + c.White + "  " + "Total Messages " + c.Yellow + run.FromDate +
                 c.White + " through " + c.Yellow + run.ThroughDate + c.White + " in " + c.Cyan +
                 std::to_string(run.table.ConfCount()) + c.White + " conferences: " + c.Red +
                 common::GroupThousands(run.TotalSum));
  file.Write(layout.margin);
  WriteFooterRule(run, file, 1);
}

}  // namespace talmark
