// Replacing a log by its new version without losing what the mail program
// appends to the old log meanwhile. The run keeps the old log open from its
// read to the end; the new log is complete in its temporary file. Then:
//   1. every byte that reached the old log since it was read is appended to
//      the new log, round after round until a round finds none (at most
//      kCatchUpRounds rounds, for a writer that never stops);
//   2. the new log takes the log's place (FileSystem::Replace: flushed, the
//      old file's permissions and owner, a link's target, the directory
//      flushed);
//   3. what still reaches the old file, from writers that had it open, is
//      appended to the new log until no writer holds the old file open
//      (where the host cannot tell: until it has been quiet for kQuietPolls
//      polls kPollMilliseconds apart), for kMaxPolls polls at the most.
// Appends go through O_APPEND in whole lines only (a line ends at CR LF, CR
// or LF), so they never split a line that the mail program appends to the
// new log by name at the same moment; a line still unfinished at the very
// end is written with a CR LF. Every byte of the old log lands in the new
// log exactly once: the copy goes on from where the read stopped.
#ifndef COMMON_LOG_REPLACEMENT_H_
#define COMMON_LOG_REPLACEMENT_H_

#include <cstdint>
#include <string_view>

#include "common/dos_text_file.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace common {

inline constexpr int kCatchUpRounds = 16;
inline constexpr int kPollMilliseconds = 10;
inline constexpr int kQuietPolls = 20;  // 200 ms without a new byte
inline constexpr int kMaxPolls = 300;   // 3 s of polls after the rename

// Replaces `target` by the complete file `replacement` as above. `old_log`
// is the old log as its reader left it at its end (DosTextReader::Release):
// the bytes up to its position are what the new log already accounts for;
// when the text ended at a byte 26, what stands behind it then is not text
// and is passed over. Returns the number of lines carried over. Failures
// throw platform::RunTimeError; a failure before the rename leaves the log
// as it was.
std::int64_t ReplaceLogCarryingAppends(platform::FileSystem& files,
                                       platform::Environment& environment,
                                       std::string_view replacement, std::string_view target,
                                       DosTextReader::ReadToEnd old_log);

}  // namespace common

#endif  // COMMON_LOG_REPLACEMENT_H_
