// Talmark, the status bulletin program: it reads the mail program's export
// and import logs and rewrites the bulletins callers see. This header holds
// the state of one run; every operation of the program takes it.
#ifndef TALMARK_TALMARK_RUN_H_
#define TALMARK_TALMARK_RUN_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/conference_table.h"
#include "common/dos_text_file.h"
#include "common/line_counter.h"
#include "common/log_format.h"
#include "common/replacing_text_writer.h"
#include "common/screen.h"
#include "common/stamp.h"
#include "common/temporary_log.h"
#include "platform/platform.h"
#include "talmark/display_format.h"

namespace talmark {

inline constexpr std::string_view kProgramTag = "Talmark v2-A";
// The name that begins every line on standard error.
inline constexpr std::string_view kProgramName = "talmark";
// The error file, in the home directory.
inline constexpr std::string_view kErrorFileName = "TALMARK.ERR";
// The column of the status row where the line count, "Whew!", the
// rollover's texts and the last transfer's label begin.
inline constexpr int kProgressColumn = 28;
// The temporary new log a rollover makes in the log's directory.
inline constexpr std::string_view kTemporaryLogName = "MAIL.$$$";

// The ten lines of the configuration file and what is derived from them.
// Paths hold whole paths as written; the bulletin names are upper-cased
// and keep their widths.
struct Config {
  std::string SystemName;                // line 1, at most 60 characters
  std::string NetworkName;               // line 3, at most 18
  std::string ExportLogPath;             // line 4
  std::string ExportBulletinPath;        // line 5
  std::string ImportLogPath;             // line 6
  std::string ImportBulletinPath;        // line 7
  std::string LastTransferBulletinPath;  // line 8
  DisplayFormat Format = DisplayFormat::kPcb;  // line 9
  bool NormalTone = false;               // line 10: TextTone is Normal, else Bright

  std::string ExportLogDir, ImportLogDir;  // directory parts, "" for none
  std::string ExportBulletinName, ImportBulletinName, LastTransferBulletinName;  // at most 8
  int ExportLogDrive = 0, ImportLogDrive = 0;  // 0 default drive, 1 A:, 3 C: ...
};

// The settings of one pass, from the configuration (PassOf).
struct PassState {
  common::Direction Direction = common::Direction::kExport;
  std::string LogPath;
  std::string BulletinPath;
  std::string LogDir;
  int LogDrive = 0;
  bool IsExport() const { return Direction == common::Direction::kExport; }
};

struct TalmarkRun {
  TalmarkRun(platform::Platform& host, std::vector<std::string> command_line)
      : platform(host),
        screen(host.console, host.user_break),
        LineCount(screen, kProgressColumn, 1024),
        arguments(std::move(command_line)) {}

  platform::Platform& platform;
  common::Screen screen;
  common::LineCounter LineCount;       // the lines of the log read so far
  std::vector<std::string> arguments;  // the command line after the program name

  // Start-up.
  platform::TextAttribute SavedTextAttr = platform::kDefaultAttribute;
  int StatusRow = 1;
  common::Stamp stamp;
  std::string HomeDir;  // as found, ends with a separator; "" until found
  // HomeDir is the program's own directory, which TALMARK did not name.
  bool HomeDirIsFallback = false;
  Config config;

  // The conference table both passes count into.
  common::ConferenceTable table;

  // kTemporaryLogName while a rollover makes it.
  common::TemporaryFile TemporaryLog;

  // The locks of the logs' directories, held to the end of the run.
  std::vector<std::unique_ptr<platform::DirectoryLock>> log_locks;
};

}  // namespace talmark

#endif  // TALMARK_TALMARK_RUN_H_
