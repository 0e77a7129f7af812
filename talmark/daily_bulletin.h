// The daily export and import bulletins, and the sums they and the last
// transfer bulletin share.
#ifndef TALMARK_DAILY_BULLETIN_H_
#define TALMARK_DAILY_BULLETIN_H_

#include <cstdint>

#include "common/conference_table.h"
#include "talmark/talmark_run.h"

namespace talmark {

struct TodaySums {
  std::int32_t TodaySum = 0;    // the positive today counts
  std::int32_t TodayConfs = 0;  // the entries that have one
};

// Rewrites run.pass.BulletinPath from the conference table. An empty
// ThroughDate (no dated line was read) becomes TodayDate.
void WriteDailyBulletin(TalmarkRun& run);
// The sum of every entry's TotalCount. An overflow throws RunTimeError (215).
std::int32_t SumTotals(const common::ConferenceTable& table);
// The sums of the positive today counts. An overflow throws RunTimeError (215).
TodaySums SumToday(const common::ConferenceTable& table);

}  // namespace talmark

#endif  // TALMARK_DAILY_BULLETIN_H_
