// The monthly totals bulletin: the month's period lines appended to the
// network's .TOT file.
#ifndef TALMARK_MONTHLY_TOTALS_H_
#define TALMARK_MONTHLY_TOTALS_H_

#include <string_view>

#include "talmark/talmark_run.h"

namespace talmark {

// Adds the month's entry to the .TOT file, replacing the file whole: its
// old bytes, then the entry, flushed before the call returns.
//
// A month enters once, whatever the retries: nothing is added when the
// file already holds an entry line whose period ends in the month (and
// year) of `closing_date`, the first date of the log being rolled over.
// So a rollover that failed after its totals, retried by the next run, or
// the second of two logs rolled over by a later run, gives no second
// entry. Nothing is added either when the last entry equals this one,
// codes and all (a month whose bulletins have no period line).
void UpdateMonthlyTotals(TalmarkRun& run, std::string_view closing_date);

}  // namespace talmark

#endif  // TALMARK_MONTHLY_TOTALS_H_
