#include "talmark/last_transfer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/stamp.h"
#include "talmark/bulletin_format.h"
#include "talmark/bulletin_line.h"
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

// The bulletin follows the import pass and tells of its transfers.
BulletinLine TitleLine(const BulletinCodes& c, std::string_view network_name,
                       std::string_view date, std::string_view time) {
  BulletinLine title;
  title.Add("", "The Last " + std::string(network_name) + " Import Mail was ");
  title.Add(c.Yellow, date).Add(c.White, " at ").Add(c.Cyan, time);
  return title;
}

BulletinLine ImportedLine(const BulletinCodes& c, int conferences, std::int32_t today_sum) {
  BulletinLine imported;
  imported.Add("", "Total Messages Imported in ");
  imported.Add(c.Red, std::to_string(conferences)).Add(c.Magenta, " conferences: ");
  imported.Add(c.Green, common::GroupThousands(today_sum));
  return imported;
}

Layout ComputeLayout(const TalmarkRun& run, const BulletinCodes& c, int width,
                     std::int32_t today_sum, const ScanFound& found) {
  // The pads are measured on the title with the period's end and on the
  // imported line with ConfCount in place of what they show (LastImportDate,
  // TodayConfs): with fewer conferences of today than in all, the imported
  // line stands a little left of its centre.
  const int title =
      TitleLine(c, run.config.NetworkName, PeriodEnd(found, run.stamp), found.LastImportTime)
          .PlainWidth();
  const int imported = ImportedLine(c, run.table.ConfCount(), today_sum).PlainWidth();
  return {Spaces((79 - width) / 2), Spaces((width - title) / 2), Spaces((width - imported) / 2)};
}

}  // namespace

LastTransferStart PrepareLastTransfer(TalmarkRun& run, std::int32_t total_sum,
                                      const ScanFound& found) {
  LastTransferStart start;
  start.bulletin = CreateBulletinOrStop(run, run.config.LastTransferBulletinPath, "Error opening ");
  start.width = PeriodLine(CodesOf(run.config), found.FromDate, PeriodEnd(found, run.stamp),
                           run.table.ConfCount(), std::to_string(total_sum))
                    .PlainWidth() +
                5;
  return start;
}

void WriteLastTransferBulletin(TalmarkRun& run, common::DosTextWriter& file, int width,
                               std::int32_t total_sum, const TodaySums& today,
                               const ScanFound& found) {
  const BulletinCodes c = CodesOf(run.config);
  const Layout layout = ComputeLayout(run, c, width, today.TodaySum, found);

  file.Write(layout.margin);
  WriteNameRule(c, run.config.SystemName, file, width);
  file.WriteLine(
      layout.margin + c.White + layout.title_pad +
      TitleLine(c, run.config.NetworkName, found.LastImportDate, found.LastImportTime).Coded());
  file.WriteLine(layout.margin + c.Magenta + layout.imported_pad +
                 ImportedLine(c, today.TodayConfs, today.TodaySum).Coded());
  file.WriteLine(layout.margin + c.White + "  " +
                 PeriodLine(c, found.FromDate, PeriodEnd(found, run.stamp), run.table.ConfCount(),
                            common::GroupThousands(total_sum))
                     .Coded());
  file.Write(layout.margin);
  WriteFooterRule(c, file, width, 1);
}

}  // namespace talmark
