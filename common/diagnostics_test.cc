/*
 * Checks the exact texts: the wording RunTimeErrorText picks for a code and a failure, and the
 * lines that reach a fake diagnostic stream.
 */
#include "common/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace common {
namespace {

TEST(RunTimeErrorText, Table) {
  // Carries code 101, so its path may show only in a row for 101; beside 215 or 255 it must stay
  // out of the text.
  const platform::FileFailure full{"/srv/bbs/BLT1.TXT", "No space left on device", 101};
  const struct {
    int code;
    std::optional<platform::FileFailure> last;
    const char* text;
  } cases[] = {
      {101, full, "/srv/bbs/BLT1.TXT: No space left on device (error 101)"},
      // A code no file operation gave names no file, even after a failure.
      {215, full, "arithmetic overflow (error 215)"},
      {215, std::nullopt, "arithmetic overflow (error 215)"},
      {203, std::nullopt, "out of memory (error 203)"},
      {101, std::nullopt, "disk write error (error 101)"},
      {255, full, "User Termination"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, RunTimeErrorText(c.code, c.last)) << c.code;
}

TEST(ReportProblem, LinesBeginWithTheProgramName) {
  platform::FakeDiagnosticStream stream;
  ReportProblem(stream, "talmark", "Unable to locate /srv/bbs/FEN.LOG");
  // Adds no line for nullopt, so the three calls leave two lines in the stream.
  ReportUnwrittenErrorFile(stream, "talmark", std::nullopt);
  // The code 5 does not appear in the line, as FailureText uses only path and reason.
  ReportUnwrittenErrorFile(stream, "talmark",
                           platform::FileFailure{"/usr/bin/TALMARK.ERR", "Permission denied", 5});
  EXPECT_EQ((std::vector<std::string>{
                "talmark: Unable to locate /srv/bbs/FEN.LOG",
                "talmark: cannot write the error file /usr/bin/TALMARK.ERR: Permission denied"}),
            stream.lines);
}

}  // namespace
}  // namespace common
