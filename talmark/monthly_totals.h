// The monthly totals bulletin: the bulletins are archived and the month's
// period lines appended to the network's .TOT file.
#ifndef TALMARK_MONTHLY_TOTALS_H_
#define TALMARK_MONTHLY_TOTALS_H_

#include <string>

#include "talmark/talmark_run.h"

namespace talmark {

// Archives the three bulletins into `archive` (the month archive's name
// with its ".ZIP") and adds the month's entry to the .TOT file, which is
// replaced whole: its old bytes, then the entry. A month enters once: when
// the file's last entry already has the same period, that is an export
// line and an import line both equal to the ones this call would write,
// display codes and all, nothing is added (a rollover that failed after
// its totals, retried by the next run, gives no second entry). An entry
// of the same period further back, or in another format, is a month of its
// own and is added.
void UpdateMonthlyTotals(TalmarkRun& run, const std::string& archive);

}  // namespace talmark

#endif  // TALMARK_MONTHLY_TOTALS_H_
