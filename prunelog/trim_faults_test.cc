// Every file operation of a Prunelog run fails in turn: the run ends with
// the stop's message or the abnormal end's screen and code, and the log is
// never lost or half-written: it is either as it was or the complete new
// log.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "prunelog/prunelog.h"
#include "prunelog/test_logs.h"

namespace prunelog {
namespace {

using namespace prunelog::testing;

constexpr const char* kLog = "C:\\MAIL\\FENPOST.LOG";

// Two older days and then today, 12-21-95, so that a clean run has entries to fold and entries to
// keep. The 250-character line belongs to no transfer, which puts an overlong stray line into the
// runs with faults too.
std::string OlderAndToday() {
  std::vector<std::string> lines;
  Append(lines, ExportTransfer("12-19-95", {{"General", 4}, {"SYSOPS", 2}}));
  Append(lines, ImportTransfer("12-19-95", {{"General", 38}, {"Windows", 11}}));
  lines.push_back(std::string(250, 'x'));
  Append(lines, ExportTransfer("12-20-95", {{"General", 6}}));
  Append(lines, ImportTransfer("12-20-95", {{"OS2", 12}}));
  Append(lines, ExportTransfer("12-21-95", {{"SYSOPS", 1}}));
  Append(lines, ImportTransfer("12-21-95", {{"General", 3}}));
  return DosText(lines);
}

std::string OnlyOlder() {
  std::vector<std::string> lines;
  Append(lines, ExportTransfer("12-19-95", {{"General", 4}}));
  Append(lines, ImportTransfer("12-20-95", {{"General", 38}}));
  return DosText(lines);
}

std::string MonthChange() {
  std::vector<std::string> lines;
  Append(lines, ExportTransfer("11-30-95", {{"General", 4}}));
  Append(lines, ImportTransfer("12-01-95", {{"General", 38}}));
  return DosText(lines);
}

using Fault = platform::FakeFileSystem::Fault;

TEST(TrimFaults, NoFailurePointLosesTheLog) {
  const struct {
    const char* name;
    std::string log;
  } logs[] = {{"older and today's entries", OlderAndToday()},
              {"only older entries", OnlyOlder()},
              {"month change", MonthChange()}};

  int points = 0, losses = 0;
  for (const auto& log : logs) {
    platform::FakePlatform clean;
    clean.files.SetFile(kLog, log.log);
    // The run without a fault must succeed, because its log is the only content besides the old
    // log that later runs may leave behind.
    ASSERT_EQ(0, RunPrunelog(clean.platform, {kLog})) << log.name;
    const std::string new_log = clean.files.File(kLog).value_or("<missing>");

    for (const auto& kind : platform::kFileFaultKinds) {
      // The loop has no bound of its own: n grows until a run ends before its nth operation of
      // this kind. With five such operations, n = 1 to 5 fire and n = 6 does not, which ends the
      // loop. A fresh platform each round keeps one fault's leftovers out of the next.
      for (int n = 1;; ++n) {
        platform::FakePlatform fake;
        fake.files.SetFile(kLog, log.log);
        (fake.files.*kind.fault) = Fault{n, kind.code};
        const int exit_code = RunPrunelog(fake.platform, {kLog});
        // A countdown of -1 marks a fault that has fired. The check comes before the count so that
        // an undisturbed run is not taken for a failure point.
        if ((fake.files.*kind.fault).countdown != -1) break;  // not reached
        ++points;
        SCOPED_TRACE(std::string(log.name) + ", " + kind.kind + " #" + std::to_string(n) +
                     ", exit code " + std::to_string(exit_code));

        if (exit_code == 0) {
          EXPECT_TRUE(ScreenHas(fake, "All finished working on ") ||
                      ScreenHas(fake, "Log Rollover required: "));
        } else if (exit_code == 1) {
          EXPECT_TRUE(ScreenHas(fake, "Program Terminated!") ||
                      ScreenHas(fake, "Program Load Error"));
        } else {
          EXPECT_EQ(kind.code, exit_code);
          EXPECT_TRUE(ScreenHas(fake, "Abnormal Exit"));
          EXPECT_TRUE(ScreenHas(fake, "Error: " + std::to_string(exit_code)));
        }
        const std::string now = fake.files.File(kLog).value_or("<missing>");
        const bool whole = now == log.log || now == new_log;
        EXPECT_TRUE(whole);
        if (!whole) ++losses;
        // A run that ends complete has done its whole job.
        if (exit_code == 0) {
          // Stricter than the check above: the old log is acceptable after a reported failure, but
          // with exit code 0 only where a clean run leaves it unchanged too.
          EXPECT_EQ(new_log, now);
        }
      }
    }
  }
  std::cout << "trim failure points tried: " << points << ", losses: " << losses << "\n";
  EXPECT_EQ(0, losses);
  // If no fault ever fired, each loop would break at n = 1 with nothing checked and zero losses,
  // and the test would pass without this line.
  EXPECT_GT(points, 0);
}

}  // namespace
}  // namespace prunelog
