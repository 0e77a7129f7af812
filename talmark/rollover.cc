#include "talmark/rollover.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dos_text_file.h"
#include "common/line_counter.h"
#include "common/log_replacement.h"
#include "common/run_end.h"
#include "common/temporary_log.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "talmark/month_archive.h"
#include "talmark/monthly_totals.h"
#include "talmark/pass_label.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kYellow = 14;
constexpr std::size_t kCopyBuffer = std::size_t{10} * 1024;

// "TM" + MMDDYY of today, in the log's directory.
std::string ArchiveBase(const TalmarkRun& run, const PassState& pass) {
  const std::string& today = run.stamp.TodayDate;
  return pass.LogDir + "TM" + today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 2);
}

// Copies the triggering line and the rest of the log into `temporary`,
// counting the lines on the status row, and makes the copy durable.
// Returns the old log, read to its end and still open: what reaches it
// from now on is carried into the new log when it takes the log's place.
common::DosTextReader::ReadToEnd CopyNewMonth(TalmarkRun& run, common::DosTextReader& log,
                                              const std::string& triggering_line,
                                              const std::string& temporary) {
  platform::Opened<platform::OutputFile> created = run.platform.files.CreateFresh(temporary);
  platform::ThrowIfFailed(created.status);
  run.TemporaryLog = common::NoteTemporaryFile(run.platform.files, temporary);
  common::DosTextWriter copy(std::move(created.file), kCopyBuffer);
  // A last line without its line end may be one the mail program is still
  // writing: it is left out here, and the carry-over at the replacement
  // finishes it.
  const auto unended_last_line = [&log] { return log.AtEnd() && log.LastLineUnended(); };
  std::string unended;
  if (unended_last_line()) {
    unended = triggering_line;
  } else {
    copy.WriteLine(triggering_line);
  }
  std::string line;
  {
    // However the copy ends, the counter shows the lines it copied.
    const common::LineCountShownAtEnd shown(run.LineCount);
    while (!log.AtEnd()) {
      run.LineCount.Advance();
      if (!log.ReadLine(line)) break;
      if (unended_last_line()) {
        unended = std::move(line);
        break;
      }
      copy.WriteLine(line);
    }
  }
  common::DosTextReader::ReadToEnd old_log = log.Release();
  old_log.unended_line = std::move(unended);
  copy.Sync();
  copy.Close();
  return old_log;
}

// `why` is shown on standard error after the message.
void ReportArchiveFailure(TalmarkRun& run, const PassState& pass, std::string_view why) {
  common::StopMessage message = common::MakeStopMessage(
      run.platform.files, "Unable to perform archive procedure on ", pass.LogPath);
  message.diagnostic.append(": ").append(why);
  WriteErrorFile(run, message);
}

// What goes into the month archive: the whole log, and, in the rollover
// that writes the monthly totals, those of the three bulletins that exist.
// The log's member must reach at least as far as the log did before the
// archiver read it: every byte before the new month is then in it.
std::vector<ArchivedFile> FilesToArchive(TalmarkRun& run, const PassState& pass,
                                         bool with_bulletins) {
  platform::FileSystem& files = run.platform.files;
  std::vector<ArchivedFile> archived = {{pass.LogPath, files.FileSize(pass.LogPath)}};
  if (!with_bulletins) return archived;
  for (const std::string* bulletin :
       {&run.config.ExportBulletinPath, &run.config.ImportBulletinPath,
        &run.config.LastTransferBulletinPath}) {
    if (files.IsRegularFile(*bulletin)) archived.push_back({*bulletin, files.FileSize(*bulletin)});
  }
  return archived;
}

// The month change cannot be made now: the files stay as they were and
// the run stops before any later bulletin is rewritten, so the next run
// makes the whole month change, from the same log and the same bulletins.
[[noreturn]] void StopMonthChange(TalmarkRun& run, const PassState& pass,
                                  const MonthArchiveResult& archived) {
  common::StopMessage message =
      archived.failed_file == 0
          ? common::MakeStopMessage(run.platform.files, "Unable to perform archive procedure on ",
                                    pass.LogPath)
          : common::MakeStopMessage("Unable to perform archive procedure on Bulletins");
  message.diagnostic.append(": ").append(archived.failure).append(kMonthChangeWaits);
  FatalStop(run, message);
}

void ReportSetAside(TalmarkRun& run, const std::string& archive, const std::string& aside) {
  common::StopMessage message =
      common::MakeStopMessage(run.platform.files, "Unreadable archive renamed to ", aside);
  message.diagnostic = "Unreadable archive " + run.platform.files.ShownPath(archive) +
                       " renamed to " + run.platform.files.ShownPath(aside);
  WriteErrorFile(run, message);
}

// Opens the log again for the pass to read on, the old reader being
// closed or given up by now, and puts the pass label back over the
// rollover's texts on the status row.
void ReopenLog(TalmarkRun& run, const PassState& pass,
               std::unique_ptr<common::DosTextReader>& log) {
  log = common::OpenTextOrThrow(run.platform.files, pass.LogPath, &run.platform.user_break);
  ShowPassLabel(run, pass);
}

}  // namespace

RolloverResult RollOverLog(TalmarkRun& run, const PassState& pass,
                           std::unique_ptr<common::DosTextReader>& log,
                           const std::string& triggering_line, std::string_view closing_date,
                           bool export_added_conference) {
  run.screen.SetColor(kYellow);
  const std::string archive = ArchiveBase(run, pass) + ".ZIP";
  const std::string temporary = pass.LogDir + std::string(kTemporaryLogName);
  if (common::LogIsTheTemporaryFile(run.platform.files, pass.LogPath, temporary)) {
    platform::ThrowIfFailed(log->Close());
    ReportArchiveFailure(run, pass, "the log has the name of the temporary file");
    ReopenLog(run, pass, log);
    return RolloverResult::kArchiveFailed;
  }
  // The rename would give the log new content where the user may not
  // write it: the run ends as a failed open for writing would, before
  // anything is written.
  platform::ThrowIfFailed(run.platform.files.CheckWritable(pass.LogPath));
  common::DosTextReader::ReadToEnd old_log = CopyNewMonth(run, *log, triggering_line, temporary);
  log.reset();

  run.screen.GoTo(kProgressColumn, run.StatusRow);
  run.screen.Write("Archiving Log ");
  run.screen.Write(pass.IsExport() ? "and Bulletins" : std::string(11, ' '));
  // The archiver may take a while on a large log; the terminal shows why.
  run.screen.Flush();

  // Each step is durable before the next one drops what it depends on:
  // the archive holds the old log before the .TOT entry is added, and both
  // before the log is cut. A crash between any two leaves a state that the
  // next run's rollover completes.
  const bool totals_due = pass.IsExport() || !export_added_conference;
  const MonthArchiveResult archived =
      BuildMonthArchive(run.platform, archive, FilesToArchive(run, pass, totals_due));
  if (!archived.set_aside.empty()) ReportSetAside(run, archive, archived.set_aside);
  if (!archived.succeeded()) {
    old_log.file->Close();
    StopMonthChange(run, pass, archived);
  }
  if (totals_due) UpdateMonthlyTotals(run, closing_date);
  // Lines the mail program appended meanwhile come after the triggering
  // line: they belong to the new month.
  const common::LogReplacement replacement = common::ReplaceLogCarryingAppends(
      run.platform, {run.screen, run.StatusRow, kProgressColumn, kProgramName}, temporary,
      pass.LogPath, std::move(old_log));
  // Not replaced, MAIL.$$$ is still this run's to remove at the stop.
  if (replacement.outcome != common::LogReplaced::kNotReplaced) run.TemporaryLog = {};
  if (replacement.outcome != common::LogReplaced::kReplaced) {
    FatalStop(run, common::ReplacementStop(run.platform.files, replacement, pass.LogPath));
  }
  ReopenLog(run, pass, log);
  return RolloverResult::kReplaced;
}

}  // namespace talmark
