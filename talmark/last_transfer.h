// The last mail transfer bulletin.
#ifndef TALMARK_LAST_TRANSFER_H_
#define TALMARK_LAST_TRANSFER_H_

#include <cstdint>

#include "talmark/daily_bulletin.h"
#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace talmark {

// Creates LastTransferBulletinPath in run.bulletin and returns the width of
// the bulletin: the period line of the import pass's scan (`found`) with
// `total_sum` written without commas, plus five.
int PrepareLastTransfer(TalmarkRun& run, std::int32_t total_sum, const ScanFound& found);
// Writes the five lines, `width` wide and centred on a 79-column screen,
// into run.bulletin (the caller commits it): the last import and the
// period the import pass's scan `found`.
void WriteLastTransferBulletin(TalmarkRun& run, int width, std::int32_t total_sum,
                               const TodaySums& today, const ScanFound& found);

}  // namespace talmark

#endif  // TALMARK_LAST_TRANSFER_H_
