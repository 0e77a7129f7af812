#include "talmark/run_sequence.h"

#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "common/orphan_temporaries.h"
#include "common/run_end.h"
#include "common/stamp.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "talmark/banner.h"
#include "talmark/bulletin_format.h"
#include "talmark/config.h"
#include "talmark/daily_bulletin.h"
#include "talmark/home_dir.h"
#include "talmark/last_transfer.h"
#include "talmark/log_locks.h"
#include "talmark/pass_label.h"
#include "talmark/scan.h"
#include "talmark/scan_pass.h"
#include "talmark/shared_log_reading.h"
#include "talmark/stops.h"
#include "talmark/talmark.h"

namespace talmark {

namespace {

// The counts of the export pass go; the conference names it found stay, so
// the import bulletin lists them in the same table.
void ResetBetweenPasses(TalmarkRun& run) {
  run.table.ZeroCounts();
  run.screen.GoTo(kProgressColumn, run.StatusRow);
  run.screen.Write("       ");
}

void WriteLastTransfer(TalmarkRun& run, const TodaySums& today, const ScanFound& imported) {
  common::Screen& screen = run.screen;
  screen.GoTo(kProgressColumn, run.StatusRow);
  screen.WriteColored(15, "Last Import: ");
  screen.WriteColored(12, run.config.LastTransferBulletinName);
  screen.ClearToEndOfRow();
  screen.Flush();
  run.platform.environment.Pause(500);
  const std::int32_t total_sum = SumTotals(run.table);
  const LastTransferStart start = PrepareLastTransfer(run, total_sum, imported);
  WriteLastTransferBulletin(run, start.bulletin->text(), start.width, total_sum, today, imported);
  start.bulletin->Commit();
}

void WriteSummaryLine(TalmarkRun& run, bool last_transfer_written) {
  common::Screen& screen = run.screen;
  const Config& config = run.config;
  screen.GoTo(35, run.StatusRow);
  screen.ClearToEndOfRow();
  screen.GoTo(1, run.StatusRow);
  screen.WriteColored(15, "   All finished with ");
  screen.WriteColored(12, config.ExportBulletinName);
  screen.WriteColored(15, ", ");
  screen.WriteColored(12, config.ImportBulletinName);
  screen.WriteColored(15, " and ");
  screen.SetColor(12);
  if (last_transfer_written) {
    screen.Write(config.LastTransferBulletinName);
  } else {
    screen.Write("no " + config.LastTransferBulletinName + " this run!");
  }
}

// What killed runs left: the logs' MAIL.$$$ (this run holds their locks)
// and the temporaries of gone processes beside the logs, the month
// archives, the bulletins and the .TOT file.
void RemoveLeftovers(TalmarkRun& run) {
  const Config& config = run.config;
  platform::FileSystem& files = run.platform.files;
  for (const auto& [log, directory] : {std::pair{&config.ExportLogPath, &config.ExportLogDir},
                                       std::pair{&config.ImportLogPath, &config.ImportLogDir}}) {
    common::RemoveLeftoverTemporaryLog(files, *log, *directory + std::string(kTemporaryLogName));
  }
  std::set<std::string> directories = {config.ExportLogDir, config.ImportLogDir, ""};
  for (const std::string* bulletin :
       {&config.ExportBulletinPath, &config.ImportBulletinPath, &config.LastTransferBulletinPath}) {
    directories.insert(platform::DosDirectoryPart(*bulletin));
  }
  for (const std::string& directory : directories) {
    common::RemoveOrphanTemporaries(files, run.platform.environment, directory);
  }
}

void MainBlock(TalmarkRun& run, SharedLogReading shared_log) {
  StartUp(run);
  // A log both passes read is read once, for both scans side by side.
  const bool one_read =
      shared_log == SharedLogReading::kOnce && platform::UpperCase(run.config.ExportLogPath) ==
                                                   platform::UpperCase(run.config.ImportLogPath);
  ImportAlongside alongside;
  const ScanFound exported = RunPass(run, PassOf(run.config, common::Direction::kExport), false,
                                     one_read ? &alongside : nullptr);
  ResetBetweenPasses(run);
  const ScanFound imported =
      RunPass(run, PassOf(run.config, common::Direction::kImport), exported.ExportAddedConference,
              one_read ? &alongside : nullptr);

  const TodaySums today = SumToday(run.table);
  const bool last_transfer = today.TodaySum > 0;
  if (last_transfer) WriteLastTransfer(run, today, imported);
  WriteSummaryLine(run, last_transfer);
  // Below the banner, so the shell prompt comes under it.
  run.screen.GoTo(1, run.screen.CursorRow() + 5);
}

}  // namespace

void StartUp(TalmarkRun& run) {
  common::Screen& screen = run.screen;
  run.SavedTextAttr = screen.TextAttribute();
  screen.DetectDisplay();
  screen.HideCursor();
  run.StatusRow = screen.CursorRow();
  // The only clock reading of the run: every date and time it writes is this one.
  run.stamp = common::StampNow(run.platform.clock.Now());
  FindHomeDir(run);
  ReadConfig(run);
  // Both logs are this run's alone until it ends: the log, its archive, the
  // monthly totals and the bulletins are never the work of two runs at once.
  LockLogs(run, {run.config.ExportLogPath, run.config.ImportLogPath});
  RemoveLeftovers(run);

  screen.WriteColored(15, "  Working! Please Wait! ");
  screen.WriteLineColored(10, std::string(1, common::kBoxVertical));
  DrawBanner(screen);
  run.StatusRow = screen.CursorRow() - 5;

  run.table.Clear();
}

PassState PassOf(const Config& config, common::Direction direction) {
  const bool export_pass = direction == common::Direction::kExport;
  PassState pass;
  pass.Direction = direction;
  pass.LogPath = export_pass ? config.ExportLogPath : config.ImportLogPath;
  pass.BulletinPath = export_pass ? config.ExportBulletinPath : config.ImportBulletinPath;
  pass.LogDir = export_pass ? config.ExportLogDir : config.ImportLogDir;
  pass.LogDrive = export_pass ? config.ExportLogDrive : config.ImportLogDrive;
  return pass;
}

ScanFound RunPass(TalmarkRun& run, const PassState& pass, bool export_added_conference,
                  ImportAlongside* alongside) {
  ShowPassLabel(run, pass);
  std::optional<ScanFound> found;
  if (alongside != nullptr && !pass.IsExport()) found = TakeImportAlongside(run, *alongside);
  if (!found) {
    // The configuration reader made sure the log opens; failing now is an
    // abnormal end. A stop closes the log as it unwinds.
    std::unique_ptr<common::DosTextReader> log =
        common::OpenTextOrThrow(run.platform.files, pass.LogPath, &run.platform.user_break);
    found = ScanPass(run, pass, log, export_added_conference, pass.IsExport() ? alongside : nullptr)
                .found;
  }
  WriteDailyBulletin(run, pass, *found);
  return *found;
}

int RunTalmark(platform::Platform& platform, const std::vector<std::string>& arguments) {
  return RunTalmarkReading(platform, arguments, SharedLogReading::kOnce);
}

int RunTalmarkReading(platform::Platform& platform, const std::vector<std::string>& arguments,
                      SharedLogReading shared_log) {
  TalmarkRun run(platform, arguments);
  return ExitHandler(run, common::RunToEnd([&run, shared_log] { MainBlock(run, shared_log); }));
}

}  // namespace talmark
