// The status row's label of the pass under way: the direction and the
// bulletin the pass rewrites.
#ifndef TALMARK_PASS_LABEL_H_
#define TALMARK_PASS_LABEL_H_

#include "talmark/talmark_run.h"

namespace talmark {

// The label of `pass` at column 35 of StatusRow; leaves yellow (14) selected.
void ShowPassLabel(TalmarkRun& run, const PassState& pass);

}  // namespace talmark

#endif  // TALMARK_PASS_LABEL_H_
