#include "talmark/monthly_totals.h"

namespace talmark {

// Placeholder until the monthly totals land.
void UpdateMonthlyTotals(TalmarkRun&, const std::string&) {}

}  // namespace talmark
