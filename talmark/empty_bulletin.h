// The no-entries form of the daily bulletins.
#ifndef TALMARK_EMPTY_BULLETIN_H_
#define TALMARK_EMPTY_BULLETIN_H_

#include "common/dos_text_file.h"
#include "common/log_format.h"
#include "talmark/talmark_run.h"

namespace talmark {

// Writes the five lines of the empty form for `direction` into `file`.
void WriteEmptyBulletin(TalmarkRun& run, common::DosTextWriter& file, common::Direction direction);
// Rewrites both daily bulletins in the empty form; the usage screen when
// one cannot be created.
void WriteEmptyBulletins(TalmarkRun& run);

}  // namespace talmark

#endif  // TALMARK_EMPTY_BULLETIN_H_
