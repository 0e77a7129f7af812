#include "talmark/rollover.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/dos_text_file.h"
#include "common/log_replacement.h"
#include "common/run_end.h"
#include "common/temporary_log.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "talmark/monthly_totals.h"
#include "talmark/run_sequence.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kYellow = 14;
constexpr std::size_t kCopyBuffer = std::size_t{10} * 1024;
constexpr std::string_view kTemporaryName = "MAIL.$$$";

// "TM" + MMDDYY of today, in the log's directory.
std::string ArchiveBase(const TalmarkRun& run) {
  const std::string& today = run.stamp.TodayDate;
  return run.pass.LogDir + "TM" + today.substr(0, 2) + today.substr(3, 2) + today.substr(6, 2);
}

// Copies the triggering line and the rest of the log into `temporary`,
// counting the lines on the status row, and makes the copy durable.
// Returns the old log, read to its end and still open: what reaches it
// from now on is carried into the new log when it takes the log's place.
common::DosTextReader::ReadToEnd CopyNewMonth(TalmarkRun& run, const std::string& triggering_line,
                                              const std::string& temporary) {
  platform::Opened<platform::OutputFile> created = run.platform.files.CreateFresh(temporary);
  platform::ThrowIfFailed(created.error);
  run.TemporaryLog = common::NoteTemporaryFile(run.platform.files, temporary);
  common::DosTextWriter copy(std::move(created.file), kCopyBuffer);
  // A last line without its line end may be one the mail program is still
  // writing: it is left out here, and the carry-over at the replacement
  // finishes it.
  const auto unended_last_line = [&run] {
    return run.LogFile->AtEnd() && run.LogFile->LastLineUnended();
  };
  std::string unended;
  if (unended_last_line()) {
    unended = triggering_line;
  } else {
    copy.WriteLine(triggering_line);
  }
  std::string line;
  while (!run.LogFile->AtEnd()) {
    run.LineCount.Advance();
    if (!run.LogFile->ReadLine(line)) break;
    if (unended_last_line()) {
      unended = std::move(line);
      break;
    }
    copy.WriteLine(line);
  }
  run.LineCount.Show();
  common::DosTextReader::ReadToEnd old_log = run.LogFile->Release();
  old_log.unended_line = std::move(unended);
  run.LogFile.reset();
  copy.Sync();
  copy.Close();
  return old_log;
}

// `why` is shown on standard error after the message.
void ReportArchiveFailure(TalmarkRun& run, std::string_view why) {
  run.SetStopMessage("Unable to perform archive procedure on ", run.pass.LogPath);
  run.StopDiagnostic.append(": ").append(why);
  WriteErrorFile(run);
}

// The log's archive run; false (with its error-file entry) when the
// archiver did not start, ended with a non-zero code or was killed.
bool ArchiveLog(TalmarkRun& run, const std::string& archive) {
  const platform::ArchiveOutcome outcome = run.platform.archiver.Add(archive, run.pass.LogPath);
  if (outcome.succeeded()) return true;
  ReportArchiveFailure(run, platform::ArchiveOutcomeText(outcome));
  return false;
}

// True when the log is the temporary file of its directory, by that name
// or through a link: making the copy would destroy it before it is
// archived.
void ReopenLog(TalmarkRun& run) {
  run.LogFile =
      common::OpenTextOrThrow(run.platform.files, run.pass.LogPath, &run.platform.user_break);
  ShowPassLabel(run);
}

}  // namespace

void DiscardTemporaryLog(TalmarkRun& run) {
  common::DiscardTemporaryFile(run.platform.files, run.TemporaryLog);
}

RolloverResult RollOverLog(TalmarkRun& run, const std::string& triggering_line,
                           bool export_added_conference) {
  run.screen.SetColor(kYellow);
  const std::string archive = ArchiveBase(run) + ".ZIP";
  const std::string temporary = run.pass.LogDir + std::string(kTemporaryName);
  if (common::LogIsTheTemporaryFile(run.platform.files, run.pass.LogPath, temporary)) {
    platform::ThrowIfFailed(run.LogFile->Close());
    ReportArchiveFailure(run, "the log has the name of the temporary file");
    ReopenLog(run);
    return RolloverResult::kArchiveFailed;
  }
  // The rename would give the log new content where the user may not
  // write it: the run ends as a failed open for writing would, before
  // anything is written.
  platform::ThrowIfFailed(run.platform.files.CheckWritable(run.pass.LogPath));
  common::DosTextReader::ReadToEnd old_log = CopyNewMonth(run, triggering_line, temporary);

  run.screen.GoTo(kProgressColumn, run.StatusRow);
  run.screen.Write("Archiving Log ");
  run.screen.Write(run.pass.IsExport() ? "and Bulletins" : std::string(11, ' '));
  // The archiver may take a while on a large log; the terminal shows why.
  run.screen.Flush();

  // Until the old log is safe in the archive it stays the log, whole; the
  // bulletins and the monthly totals wait for it too, so the retry of a
  // later run cannot enter the same month twice.
  if (!ArchiveLog(run, archive)) {
    // A leftover temporary file harms nothing (the next rollover makes it
    // afresh), so a failed removal does not end the run.
    old_log.file->Close();
    DiscardTemporaryLog(run);
    ReopenLog(run);
    return RolloverResult::kArchiveFailed;
  }
  if (run.pass.IsExport() || !export_added_conference) UpdateMonthlyTotals(run, archive);
  // Lines the mail program appended meanwhile come after the triggering
  // line: they belong to the new month.
  const common::LogReplacement replacement = common::ReplaceLogCarryingAppends(
      run.platform, {run.screen, run.StatusRow, kProgressColumn, kProgramName}, temporary,
      run.pass.LogPath, std::move(old_log));
  // Not replaced, MAIL.$$$ is still this run's to remove at the stop.
  if (replacement.outcome != common::LogReplaced::kNotReplaced) run.TemporaryLog = {};
  if (replacement.outcome != common::LogReplaced::kReplaced) {
    common::SetReplacementStop(run, replacement, run.pass.LogPath);
    FatalStop(run);
  }
  ReopenLog(run);
  return RolloverResult::kReplaced;
}

}  // namespace talmark
