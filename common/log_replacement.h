// Replacing a log by its new version without losing what the mail program
// appends to the old log meanwhile. The run keeps the old log open from its
// read to the end; the new log is complete in its temporary file. Then:
//   1. every byte that reached the old log since it was read is appended to
//      the new log, round after round until a round finds none (at most
//      kCatchUpRounds rounds, for a writer that never stops);
//   2. the run waits until no process holds the old log open for writing
//      (a mail program that keeps its log open for a whole session), for
//      kWriterWaitMilliseconds at the most, carrying over what it writes;
//      the wait is shown on the status row and on standard error. At the
//      bound the log is left as it was (kNotReplaced);
//   3. from that check to the rename the old log is leased: a writer that
//      opens it in between breaks the lease, and then the rename waits for
//      it as in 2 (but not for the kBreaksOfAWriterPerLine-th break in one
//      wait: a writer that keeps coming back opens the log for each line,
//      and what it writes in that moment is carried over as in 5);
//   4. the new log takes the log's place (FileSystem::Replace: flushed, the
//      old file's permissions and owner, a link's target, the directory
//      flushed);
//   5. what still reaches the old file, from a writer whose open came in
//      the last moment before the rename, is appended to the new log until
//      no writer holds the old file, for kWriterWaitMilliseconds at the
//      most (kWriterStayed beyond).
// Where the host cannot tell who holds a file open, 2 and 3 are passed over
// and 5 ends once the old file has been quiet for kQuietPolls polls, or
// after kMaxPolls polls.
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
#include "common/screen.h"
#include "common/stop_message.h"
#include "platform/platform.h"

namespace common {

inline constexpr int kCatchUpRounds = 16;
inline constexpr int kPollMilliseconds = 10;
// The longest wait for a writer, before the rename and again after it.
inline constexpr int kWriterWaitMilliseconds = 60'000;
inline constexpr int kWriterWaitPolls = kWriterWaitMilliseconds / kPollMilliseconds;
// A wait shorter than this (a writer that opens the log for each line and
// happened to hold it) is not shown.
inline constexpr int kWaitShownAfterPolls = 100;
// A lease broken this many times in one wait is broken by a writer that
// opens the log for each line.
inline constexpr int kBreaksOfAWriterPerLine = 3;
// Where the host cannot tell who holds the old file: 200 ms without a new
// byte, 3 s at most.
inline constexpr int kQuietPolls = 20;
inline constexpr int kMaxPolls = 300;

// What became of a replacement.
enum class LogReplaced {
  kReplaced,      // the new log holds every line, the old log's and the appended ones
  kNotReplaced,   // a writer held the log open to the bound: the log is as it was
  kWriterStayed,  // replaced, but a writer still held the old file at the bound
};
struct LogReplacement {
  LogReplaced outcome = LogReplaced::kReplaced;
  std::int64_t lines_carried = 0;  // lines appended to the new log
  // kWriterStayed: the old file's byte offset from which what its writer
  // wrote reached only the old file.
  std::int64_t stayed_from = 0;
};

// Where a wait for a writer is shown: on `row` of `screen` from `column`,
// and on standard error in a line beginning with `program`.
struct WaitNotice {
  Screen& screen;
  int row;
  int column;
  std::string_view program;
};

// Replaces `target` by the complete file `replacement` as above, with the
// files, the pauses, standard error and the user break of `platform`.
// `old_log` is the old log as its reader left it at its end
// (DosTextReader::Release): the bytes up to its position are what the new
// log already accounts for; when the text ended at a byte 26, what stands
// behind it then is not text and is passed over. On kNotReplaced
// `replacement` is left for the caller to remove. Failures throw
// platform::RunTimeError, a user break during a wait UserBreak; before the
// rename either leaves the log as it was.
LogReplacement ReplaceLogCarryingAppends(platform::Platform& platform, const WaitNotice& notice,
                                         std::string_view replacement, std::string_view target,
                                         DosTextReader::ReadToEnd old_log);

// The stop message for a replacement that did not end kReplaced, for the
// log `log_path`: "Another program still holds the log " + the path, or
// "Lines from byte N reached only the old log " + the path; standard error
// also gets the cause.
StopMessage ReplacementStop(platform::FileSystem& files, const LogReplacement& replacement,
                            std::string_view log_path);

}  // namespace common

#endif  // COMMON_LOG_REPLACEMENT_H_
