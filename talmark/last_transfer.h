// The last mail transfer bulletin.
#ifndef TALMARK_LAST_TRANSFER_H_
#define TALMARK_LAST_TRANSFER_H_

#include <cstdint>
#include <memory>

#include "common/dos_text_file.h"
#include "common/replacing_text_writer.h"
#include "talmark/daily_bulletin.h"
#include "talmark/scan.h"
#include "talmark/talmark_run.h"

namespace talmark {

// The last transfer bulletin, started, and its width.
struct LastTransferStart {
  std::unique_ptr<common::ReplacingTextWriter> bulletin;  // the caller commits it
  int width = 0;
};

// Creates LastTransferBulletinPath and works out the width of the
// bulletin: the period line of the import pass's scan (`found`) with
// `total_sum` written without commas, plus five.
LastTransferStart PrepareLastTransfer(TalmarkRun& run, std::int32_t total_sum,
                                      const ScanFound& found);
// Writes the five lines, `width` wide and centred on a 79-column screen,
// into `file`: the last import and the period the import pass's scan
// `found`.
void WriteLastTransferBulletin(TalmarkRun& run, common::DosTextWriter& file, int width,
                               std::int32_t total_sum, const TodaySums& today,
                               const ScanFound& found);

}  // namespace talmark

#endif  // TALMARK_LAST_TRANSFER_H_
