// The daily export and import bulletins, and the sums they and the last
// transfer bulletin share.
#ifndef TALMARK_DAILY_BULLETIN_H_
#define TALMARK_DAILY_BULLETIN_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Rewrites run.pass.BulletinPath from the conference table.
void WriteDailyBulletin(TalmarkRun& run);
// TotalSum; an empty ThroughDate becomes TodayDate.
void SumTotals(TalmarkRun& run);
// TodaySum and TodayConfs over the positive today counts.
void SumToday(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_DAILY_BULLETIN_H_
