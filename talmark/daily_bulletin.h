// The daily export and import bulletins, and the sums they and the last
// transfer bulletin share.
#ifndef TALMARK_DAILY_BULLETIN_H_
#define TALMARK_DAILY_BULLETIN_H_

#include <cstdint>
#include <string_view>

#include "common/conference_table.h"
#include "common/stamp.h"
#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace talmark {

struct TodaySums {
  std::int32_t TodaySum = 0;    // the positive today counts
  std::int32_t TodayConfs = 0;  // the entries that have one
};

// Rewrites the bulletin of `pass` from the conference table, with the
// period the pass's scan `found`.
void WriteDailyBulletin(TalmarkRun& run, const PassState& pass, const ScanFound& found);
// The period's last date as the bulletins show it: found.ThroughDate, or
// TodayDate when it is empty (no dated line was read).
std::string_view PeriodEnd(const ScanFound& found, const common::Stamp& stamp);
// The sum of every entry's TotalCount. An overflow throws RunTimeError (215).
std::int32_t SumTotals(const common::ConferenceTable& table);
// The sums of the positive today counts. An overflow throws RunTimeError (215).
TodaySums SumToday(const common::ConferenceTable& table);

}  // namespace talmark

#endif  // TALMARK_DAILY_BULLETIN_H_
