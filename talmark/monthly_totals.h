// The monthly totals bulletin: the bulletins are archived and the month's
// period lines appended to the network's .TOT file.
#ifndef TALMARK_MONTHLY_TOTALS_H_
#define TALMARK_MONTHLY_TOTALS_H_

#include <string>

#include "talmark/talmark_run.h"

namespace talmark {

// `archive` is the month archive's name with its ".ZIP".
void UpdateMonthlyTotals(TalmarkRun& run, const std::string& archive);

}  // namespace talmark

#endif  // TALMARK_MONTHLY_TOTALS_H_
