// The monthly totals bulletin: the bulletins are archived and the month's
// period lines appended to the network's .TOT file.
#ifndef TALMARK_MONTHLY_TOTALS_H_
#define TALMARK_MONTHLY_TOTALS_H_

#include <string>

#include "talmark/talmark_run.h"

namespace talmark {

// Archives the three bulletins into `archive` (the month archive's name
// with its ".ZIP") and adds the month's entry to the .TOT file, replacing
// the file whole: its old bytes, then the entry.
//
// A month enters once. When the file's last entry (its last three lines)
// holds the same period, nothing is added: the same period is an export
// line and an import line both equal to the two lines this call would
// write, display codes included, followed by the empty line. So a rollover
// that failed after its totals, retried by the next run from the same
// bulletins, gives no second entry. An equal entry further back, or one
// written in another format, counts as a month of its own.
void UpdateMonthlyTotals(TalmarkRun& run, const std::string& archive);

}  // namespace talmark

#endif  // TALMARK_MONTHLY_TOTALS_H_
