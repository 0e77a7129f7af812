// The last mail transfer bulletin.
#ifndef TALMARK_LAST_TRANSFER_H_
#define TALMARK_LAST_TRANSFER_H_

#include "talmark/talmark_run.h"

namespace talmark {

// Creates LastTransferBulletinPath in run.bulletin and returns the width of
// the bulletin: the period line with its total written without commas,
// plus five.
int PrepareLastTransfer(TalmarkRun& run);
// Writes the five lines, `width` wide and centred on a 79-column screen,
// into run.bulletin (the caller commits it).
void WriteLastTransferBulletin(TalmarkRun& run, int width);

}  // namespace talmark

#endif  // TALMARK_LAST_TRANSFER_H_
