// The state of one Prunelog run, what lives from its start to its end: the
// log named on the command line, the temporary new log beside it, the
// conference table the two passes fold the old tables into, and the locks.
// Every operation of the program takes it; the reader of the log belongs to
// the steps that read it, and what a pass finds out is its result.
#ifndef PRUNELOG_PRUNELOG_RUN_H_
#define PRUNELOG_PRUNELOG_RUN_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/conference_table.h"
#include "common/dos_text_file.h"
#include "common/error_file.h"
#include "common/line_counter.h"
#include "common/screen.h"
#include "common/stamp.h"
#include "common/temporary_log.h"
#include "platform/dos_path.h"
#include "platform/platform.h"

namespace prunelog {

// The name of the temporary new log, in the log's directory.
inline constexpr std::string_view kTempLogName = "LOG.$$$";
// The error file, in the current directory.
inline constexpr std::string_view kErrorFileName = "PRUNELOG.ERR";
// The name that begins every line on standard error.
inline constexpr std::string_view kProgramName = "prunelog";
// Texts that name a path on the screen or in the error file show at most
// this many characters of it; the file operations use the whole path.
inline constexpr std::size_t kShownPathWidth = 79;
// The column of StatusRow where the line count and the passes' texts begin.
inline constexpr int kProgressColumn = 33;
// The line count reaches the screen every this many lines, and at every
// end of a pass.
inline constexpr int kProgressShowEvery = 4096;
// LOG.$$$ is written out to the disk as it grows, this many bytes at a
// time, so that its flush before it replaces the log has little left to do.
inline constexpr std::int64_t kWriteBackEvery = 8 * 1024 * 1024;

struct PrunelogRun {
  PrunelogRun(platform::Platform& host, std::vector<std::string> command_line)
      : platform(host),
        screen(host.console, host.user_break),
        LineCount(screen, kProgressColumn, kProgressShowEvery),
        arguments(std::move(command_line)),
        ErrorFile(common::FallbackErrorFile(host.environment.CurrentDirectory(),
                                            std::string(kErrorFileName))),
        SavedTextAttr(host.console.Attribute()) {}

  // TrimLogPath as the screen and the error file show it: upper-cased, cut.
  std::string ShownLogPath() const {
    return platform::UpperCase(TrimLogPath).substr(0, kShownPathWidth);
  }

  platform::Platform& platform;
  common::Screen screen;
  common::LineCounter LineCount;       // the lines the current pass has read
  std::vector<std::string> arguments;  // the command line after the program name
  // PRUNELOG.ERR in the current directory; "" when that is a system
  // directory: standard error alone then takes the entries.
  std::string ErrorFile;

  // Start-up.
  platform::TextAttribute SavedTextAttr;
  int StatusRow = 1;
  common::Stamp stamp;
  std::string TrimLogPath;  // the first argument as written, whole
  std::string TrimLogDir;   // its directory part, "" for a bare name
  int TrimLogDrive = 0;     // 0 the current drive, 1 A:, 3 C: ...
  std::string TempLogPath;  // TrimLogDir + "LOG.$$$"

  // The new log being written, from start-up to the replacement. The exit
  // handler closes it only after it has named the failure that ended the
  // run: its close writes what it still holds.
  std::unique_ptr<common::DosTextWriter> TempLogFile;
  common::TemporaryFile TempLogMade;  // LOG.$$$ while this run's file stands under the name
  bool LogReplaced = false;           // a stop after the new log took the log's place
  // The lock of the log's directory, held to the end of the run.
  std::vector<std::unique_ptr<platform::DirectoryLock>> LogLocks;

  // The table the passes fold into.
  common::ConferenceTable table;
};

}  // namespace prunelog

#endif  // PRUNELOG_PRUNELOG_RUN_H_
