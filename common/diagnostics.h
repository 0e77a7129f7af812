// The lines both programs write to standard error: one for every problem
// a run meets, each beginning with the program's name ("talmark: ..."),
// so that cron mails exactly the problems and nothing else.
#ifndef COMMON_DIAGNOSTICS_H_
#define COMMON_DIAGNOSTICS_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/diagnostic_stream.h"
#include "platform/file_system.h"

namespace common {

// Writes `program` + ": " + `text`.
void ReportProblem(platform::DiagnosticStream& stream, std::string_view program,
                   std::string_view text);
// Writes the line for an error file that could not be written, when
// `failure` says so: "talmark: cannot write the error file
// /usr/bin/TALMARK.ERR: Permission denied". Nothing for nullopt.
void ReportUnwrittenErrorFile(platform::DiagnosticStream& stream, std::string_view program,
                              const std::optional<platform::FileFailure>& failure);

// "host path: reason", as a failure is shown.
std::string FailureText(const platform::FileFailure& failure);

// The text for the end of a run with `exit_code` (above 1): "User
// Termination" for a user break; for a failed file operation (`failure`,
// the one that ended the run, carries the same code) its host path and the
// system's reason, "/srv/bbs/BLT1.TXT: No space left on device (error
// 101)"; otherwise what the code stands for, "arithmetic overflow (error
// 215)".
std::string RunTimeErrorText(int exit_code, const std::optional<platform::FileFailure>& failure);

}  // namespace common

#endif  // COMMON_DIAGNOSTICS_H_
