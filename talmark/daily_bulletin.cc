#include "talmark/daily_bulletin.h"

namespace talmark {

// Placeholders until the daily bulletins land.
void WriteDailyBulletin(TalmarkRun&) {}
void SumTotals(TalmarkRun&) {}
void SumToday(TalmarkRun& run) {
  run.TodaySum = 0;
  run.TodayConfs = 0;
}

}  // namespace talmark
