// One pass of the trimming over the log: the export pass folds the export
// tables older than today into the conference table and writes the export
// summary to LOG.$$$; the import pass does the same for the import tables,
// appends the marker and today's lines, and has the log replaced by
// LOG.$$$.
//
// A pass ends at the first line dated today, at the end of the log, or when
// the table holds 1500 conferences; at a month change it gives up LOG.$$$;
// when the log starts with today's date it gives up LOG.$$$ as well. The
// log is replaced only when nothing is lost or counted twice: when the two
// passes stopped on the same line, no message table lay before a pass's
// starting line, and no table brought more than 1501 conferences.
// Otherwise FatalStop says why and the log stays as it was.
#ifndef PRUNELOG_SCAN_PASS_H_
#define PRUNELOG_SCAN_PASS_H_

#include <cstdint>
#include <string>

#include "common/dos_text_file.h"
#include "common/log_format.h"
#include "prunelog/prunelog_run.h"

namespace prunelog {

enum class PassEnd {
  kFolded,       // the summary is written; after the import pass the log is replaced
  kOnlyToday,    // the log starts with today's date: nothing to fold
  kMonthChange,  // the log spans a month change: it needs a rollover first
};

// What the export pass found that the import pass must share: where the
// dates stand, the month of the starting line ("12"), the line on which it
// stopped (the import pass must stop on the same one), and the first
// reason found to keep the log as it is ("" = none), which becomes the
// stop's message.
struct ExportFindings {
  int ExportDateColumn = 0;
  std::string StartMonth;
  std::int32_t ExportStopLine = 0;
  std::string KeepLogReason;
};

struct ExportPassResult {
  PassEnd end;
  ExportFindings findings;  // complete when `end` is kFolded
};

struct ImportPassResult {
  PassEnd end;
  // After an import pass that replaced the log: its lines before (those the
  // export pass read plus today's lines kept) and after.
  std::int32_t StartLineCount = 0, EndLineCount = 0;
};

// Both passes read `log` from its first line and FatalStop when it has no
// starting date. The export pass starts with an empty conference table;
// the import pass with the table the export pass left, its counts zeroed,
// and takes `exported`. At its end the import pass hands `log` over to the
// replacement, which closes it.
ExportPassResult ScanExportPass(PrunelogRun& run, common::DosTextReader& log);
ImportPassResult ScanImportPass(PrunelogRun& run, common::DosTextReader& log,
                                const ExportFindings& exported);

}  // namespace prunelog

#endif  // PRUNELOG_SCAN_PASS_H_
