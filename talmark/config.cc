#include "talmark/config.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/diagnostics.h"
#include "common/dos_text_file.h"
#include "common/run_end.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "talmark/display_format.h"
#include "talmark/empty_bulletin.h"
#include "talmark/log_locks.h"
#include "talmark/stops.h"
#include "talmark/usage_screen.h"

namespace talmark {

namespace {

// The name the screen shows for a bulletin: upper case, as DOS texts are.
std::string BulletinName(std::string_view path) {
  return platform::UpperCase(platform::SplitDosPath(path).name).substr(0, 8);
}

// The byte order mark some editors put in front of a UTF-8 text.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A failed open that a user break interrupted is the break, not a missing
// file.
void ThrowIfBreak(TalmarkRun& run) {
  if (run.platform.user_break.Requested()) throw common::UserBreak{};
}

// Reads the configuration's lines in order, the first without a leading
// byte order mark. After a failed read every later line reads as empty,
// and the failure is kept; a line past the end reads as empty too.
class ConfigLines {
 public:
  explicit ConfigLines(common::DosTextReader& reader) : reader_(reader) {}

  std::string Next() {
    std::string line;
    if (failed_) return line;
    try {
      if (reader_.ReadLine(line)) {
        if (read_ == 0 && line.starts_with(kUtf8ByteOrderMark)) {
          line.erase(0, kUtf8ByteOrderMark.size());
        }
        ++read_;
      }
    } catch (const platform::RunTimeError& error) {
      failed_ = true;
      failure_ = error.failure();
      line.clear();
    }
    return line;
  }
  bool failed() const { return failed_; }
  // The failed read's path and reason; null when there are none.
  const platform::FileFailure* failure() const { return failure_ ? &*failure_ : nullptr; }
  // The lines the file held of those asked for so far.
  int read() const { return read_; }

 private:
  common::DosTextReader& reader_;
  bool failed_ = false;
  std::optional<platform::FileFailure> failure_;
  int read_ = 0;
};

// `failure` as standard error shows it, or `path` when there is none.
std::string FailureOf(TalmarkRun& run, const platform::FileFailure* failure,
                      const std::string& path) {
  return failure ? common::FailureText(*failure) : run.platform.files.ShownPath(path);
}

void TestOpenLog(TalmarkRun& run, const std::string& path, common::Direction log) {
  auto opened = run.platform.files.OpenForReading(path);
  if (!opened.status.ok()) {
    ThrowIfBreak(run);
    ReportMissingLog(run, log);
  }
  platform::ThrowIfFailed(opened.file->Close());
}

}  // namespace

void ReadConfig(TalmarkRun& run) {
  run.screen.WriteColored(142, "Configuring!" + std::string(12, '\b'));
  // The word stands for as long as the file takes to open and read (a slow
  // disk, a named pipe): it is shown now, not at the next repaint, which
  // would come after the banner has covered it.
  run.screen.Flush();
  if (run.arguments.empty()) UsageScreen(run, "no configuration file named");

  std::string config_path = run.arguments[0];
  if (!platform::HasDirectoryPart(config_path)) config_path = run.HomeDir + config_path;
  auto opened = run.platform.files.OpenForReading(config_path);
  if (!opened.status.ok()) {
    ThrowIfBreak(run);
    UsageScreen(run, FailureOf(run, opened.status.failure(), config_path));
  }
  common::DosTextReader reader(std::move(opened.file), &run.platform.user_break);
  ConfigLines lines(reader);

  Config& config = run.config;
  config.SystemName = lines.Next().substr(0, 60);
  lines.Next();  // line 2 is not used
  config.NetworkName = lines.Next().substr(0, 18);
  // Paths stay as written: a file the run creates takes the case the
  // sysop wrote; existing names match in any case.
  config.ExportLogPath = lines.Next();
  config.ExportLogDir = platform::DosDirectoryPart(config.ExportLogPath);
  config.ExportBulletinPath = lines.Next();
  config.ExportBulletinName = BulletinName(config.ExportBulletinPath);
  config.ImportLogPath = lines.Next();
  config.ImportLogDir = platform::DosDirectoryPart(config.ImportLogPath);
  config.ImportBulletinPath = lines.Next();
  config.ImportBulletinName = BulletinName(config.ImportBulletinPath);
  config.LastTransferBulletinPath = lines.Next();
  config.LastTransferBulletinName = BulletinName(config.LastTransferBulletinPath);

  const std::optional<DisplayFormat> format =
      ParseDisplayFormat(platform::UpperCase(lines.Next()).substr(0, LongestFormatWord()));
  // Line 10 is read before line 9 is judged, so that a refusal can say
  // how many lines the file has.
  const std::string tone = platform::UpperCase(lines.Next());
  if (!format) {
    std::string problem =
        run.platform.files.ShownPath(config_path) + ": line 9 is not " + DisplayFormatWordList();
    if (!lines.failed() && lines.read() < 10) {
      problem += " (the file has " + std::to_string(lines.read()) + " of the 10 lines)";
    }
    UsageScreen(run, problem);
  }
  config.Format = *format;

  // A failed close is the later failure of the two, and the one named.
  const platform::FileStatus closed = reader.Close();
  if (!closed.ok() || lines.failed()) {
    UsageScreen(run, FailureOf(run, closed.ok() ? lines.failure() : closed.failure(), config_path));
  }

  config.NormalTone = tone == "NORMAL";
  config.ExportLogDrive = platform::DosDriveNumber(config.ExportLogPath);
  config.ImportLogDrive = platform::DosDriveNumber(config.ImportLogPath);

  TestOpenLog(run, config.ExportLogPath, common::Direction::kExport);
  TestOpenLog(run, config.ImportLogPath, common::Direction::kImport);
}

void ReportMissingLog(TalmarkRun& run, common::Direction log) {
  // The export log did open, so another run may be working on it and on
  // these bulletins (reading them for the monthly totals): they wait for
  // its lock.
  if (log == common::Direction::kImport) LockLogs(run, {run.config.ExportLogPath});
  WriteEmptyBulletins(run);
  const std::string& path =
      log == common::Direction::kExport ? run.config.ExportLogPath : run.config.ImportLogPath;
  FatalStop(run, common::MakeStopMessage(run.platform.files, "Unable to locate ", path));
}

}  // namespace talmark
