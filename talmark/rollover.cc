#include "talmark/rollover.h"

#include <charconv>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "common/run_end.h"
#include "platform/dos_path.h"
#include "platform/error_code.h"
#include "talmark/monthly_totals.h"
#include "talmark/run_sequence.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

constexpr int kStatusColumn = 28;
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
void CopyNewMonth(TalmarkRun& run, const std::string& triggering_line,
                  const std::string& temporary) {
  platform::Opened<platform::OutputFile> created = run.platform.files.CreateFresh(temporary);
  platform::ThrowIfFailed(created.error);
  common::DosTextWriter copy(std::move(created.file), kCopyBuffer);
  copy.WriteLine(triggering_line);
  std::string line;
  while (!run.log->AtEnd()) {
    run.LineCount = common::AddChecked(run.LineCount, 1);
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, run.LineCount).ptr;
    run.screen.GoTo(kStatusColumn, run.StatusRow);
    run.screen.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    if (!run.log->ReadLine(line)) break;
    copy.WriteLine(line);
  }
  platform::ThrowIfFailed(run.log->Close());
  run.log.reset();
  copy.Sync();
  copy.Close();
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

// True when the log itself has the temporary file's name in its directory:
// making the copy would destroy it before it is archived.
bool LogIsTheTemporaryFile(const TalmarkRun& run) {
  const platform::DosPathParts parts = platform::SplitDosPath(run.pass.LogPath);
  return platform::UpperCase(parts.name + parts.extension) == kTemporaryName;
}

void ReopenLog(TalmarkRun& run) {
  run.log = common::OpenTextOrThrow(run.platform.files, run.pass.LogPath, &run.platform.user_break);
  ShowPassLabel(run);
}

}  // namespace

RolloverResult RollOverLog(TalmarkRun& run, const std::string& triggering_line) {
  run.screen.SetColor(kYellow);
  const std::string archive = ArchiveBase(run) + ".ZIP";
  if (LogIsTheTemporaryFile(run)) {
    platform::ThrowIfFailed(run.log->Close());
    ReportArchiveFailure(run, "the log has the name of the temporary file");
    ReopenLog(run);
    return RolloverResult::kArchiveFailed;
  }
  const std::string temporary = run.pass.LogDir + std::string(kTemporaryName);
  CopyNewMonth(run, triggering_line, temporary);

  run.screen.GoTo(kStatusColumn, run.StatusRow);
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
    run.platform.files.Remove(temporary);
    ReopenLog(run);
    return RolloverResult::kArchiveFailed;
  }
  if (run.pass.IsExport() || !run.ExportAddedConference) UpdateMonthlyTotals(run, archive);
  platform::ThrowIfFailed(run.platform.files.Replace(temporary, run.pass.LogPath));
  ReopenLog(run);
  return RolloverResult::kReplaced;
}

}  // namespace talmark
