// The last mail transfer bulletin.
#ifndef TALMARK_LAST_TRANSFER_H_
#define TALMARK_LAST_TRANSFER_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Creates LastTransferBulletinPath in run.bulletin and computes the layout.
void PrepareLastTransfer(TalmarkRun& run);
// Writes the five lines into run.bulletin (the caller commits it).
void WriteLastTransferBulletin(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_LAST_TRANSFER_H_
