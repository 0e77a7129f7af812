#include "talmark/last_transfer.h"

namespace talmark {

// Placeholders until the last transfer bulletin lands.
void PrepareLastTransfer(TalmarkRun&) {}
void WriteLastTransferBulletin(TalmarkRun&) {}

}  // namespace talmark
