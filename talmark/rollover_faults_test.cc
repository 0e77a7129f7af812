// Every file operation of a run with a month rollover fails in turn, and
// every archiver run fails in each of its ways: the run ends with the
// screen and exit code of its kind of end, and no line of a log is lost. A log is
// either as it was or the complete new log, and it is the new log only
// after its whole old content went into the archive.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/test_log_lines.h"
#include "platform/fake_platform.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

constexpr const char* kExportLog = "C:\\MAIL\\EXPORT.LOG";
constexpr const char* kImportLog = "C:\\MAIL\\IMPORT.LOG";

using common::DosText;

// A November day, then December up to today (Thursday 12-21-95), with one
// line longer than 200 characters in the part the rollover copies.
std::vector<std::string> Day(const std::string& date, bool exporting) {
  using namespace common::testing::joining;
  const common::testing::Lines dated = {
      common::testing::DatedLine(date, "21:05", "Fen-Post transfer with Intelec hub"), ""};
  if (exporting) {
    return dated + common::testing::ExportTable({common::testing::ExportRow(1, "General", 4),
                                                 common::testing::ExportRow(2, "SYSOPS", 12)});
  }
  return dated + common::testing::ImportTable({common::testing::ImportRow(1, "General", 38),
                                               common::testing::ImportRow(2, "Windows", 11)});
}

std::string MonthChangeLog(bool exporting) {
  std::vector<std::string> lines = Day("11-29-95", exporting);
  for (const char* date : {"12-01-95", "12-20-95", "12-21-95"}) {
    for (const std::string& line : Day(date, exporting)) lines.push_back(line);
  }
  lines.insert(lines.begin() + 9, std::string(250, 'x'));
  return DosText(lines);
}

// The log from its first December line on: what a rollover leaves.
std::string NewMonthPart(const std::string& log) { return log.substr(log.find("  12-01-95")); }

struct Scenario {
  const char* name;
  bool two_logs;  // else one file for both
};

void PrepareRun(platform::FakePlatform& fake, const Scenario& scenario) {
  const std::string import_path = scenario.two_logs ? kImportLog : kExportLog;
  fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                     "My BBS\r\nnot used\r\nIntelec\r\n" + std::string(kExportLog) +
                         "\r\nC:\\PCB\\BLT1.TXT\r\n" + import_path +
                         "\r\nC:\\PCB\\BLT2.TXT\r\nC:\\PCB\\BLT3.TXT\r\nPCB\r\nBRIGHT\r\n");
  if (scenario.two_logs) {
    fake.files.SetFile(kExportLog, MonthChangeLog(true));
    fake.files.SetFile(kImportLog, MonthChangeLog(false));
  } else {
    fake.files.SetFile(kExportLog, MonthChangeLog(true) + MonthChangeLog(false));
  }
  fake.screen.MoveCursor(1, 4);
}

// A failure point: what it sets up, and the code a run-time failure there
// ends the run with (0 for an archiver answer, which never ends the run).
struct FailurePoint {
  std::string name;
  std::function<void(platform::FakePlatform&)> arm;
  int code;
};

struct Tally {
  int points = 0, losses = 0;
};

// Runs Talmark with one failure point armed; returns false when the point
// was never reached (the countdown is beyond the run's operations).
bool RunWithFault(const Scenario& scenario, const FailurePoint& point,
                  const std::function<bool(platform::FakePlatform&)>& reached, Tally& tally) {
  platform::FakePlatform fake;
  PrepareRun(fake, scenario);
  const std::string export_log = *fake.files.File(kExportLog);
  const std::optional<std::string> import_log = fake.files.File(kImportLog);
  point.arm(fake);
  const int exit_code = RunTalmark(fake.platform, {"TALMARK.CFG"});
  if (!reached(fake)) return false;
  ++tally.points;
  SCOPED_TRACE(std::string(scenario.name) + ", " + point.name + ", exit code " +
               std::to_string(exit_code));

  // Finished, an orderly stop, or an abnormal end showing its code.
  if (exit_code == 0) {
    EXPECT_TRUE(ScreenHas(fake, "All finished with "));
  } else if (exit_code == 1) {
    EXPECT_TRUE(ScreenHas(fake, "Program Terminated!") || ScreenHas(fake, "Syntax: "));
  } else {
    EXPECT_EQ(point.code, exit_code);
    EXPECT_TRUE(ScreenHas(fake, "Abnormal Exit"));
    EXPECT_TRUE(ScreenHas(fake, "Error: " + std::to_string(exit_code)));
  }

  // No line lost: each log is the old one, or the new month's part of it
  // with the old log whole in the archive.
  auto check_log = [&](const char* path, const std::string& old_log) {
    const std::string now = fake.files.File(path).value_or("<missing>");
    bool archived = false;
    for (std::size_t i = 0; i < fake.archiver.runs.size(); ++i) {
      const auto& run = fake.archiver.runs[i];
      const auto answer = fake.archiver.outcome_of_run.find(i);
      const bool succeeded = answer == fake.archiver.outcome_of_run.end()
                                 ? fake.archiver.outcome.succeeded()
                                 : answer->second.succeeded();
      if (succeeded && run.file == path && run.content == old_log) archived = true;
    }
    const bool kept = now == old_log;
    const bool cut = now == NewMonthPart(old_log) && archived;
    EXPECT_TRUE(kept || cut) << path;
    if (!kept && !cut) ++tally.losses;
  };
  check_log(kExportLog, export_log);
  if (import_log) check_log(kImportLog, *import_log);
  return true;
}

using Fault = platform::FakeFileSystem::Fault;

// Fails the n-th operation of one kind, for n = 1, 2, ... until a run no
// longer reaches it.
void FailEachOperation(const Scenario& scenario, const char* kind,
                       Fault platform::FakeFileSystem::*fault, int code, Tally& tally) {
  for (int n = 1;; ++n) {
    const FailurePoint point{std::string(kind) + " #" + std::to_string(n),
                             [&](platform::FakePlatform& fake) {
                               (fake.files.*fault) = Fault{n, code};
                             },
                             code};
    auto reached = [&](platform::FakePlatform& fake) {
      return (fake.files.*fault).countdown == -1;
    };
    if (!RunWithFault(scenario, point, reached, tally)) break;
  }
}

TEST(RolloverFaults, NoFailurePointLosesALine) {
  const Scenario scenarios[] = {{"one log file", false}, {"two log files", true}};
  const struct {
    const char* name;
    platform::ArchiveOutcome outcome;
  } answers[] = {{"not started", {false, false, 0}},
                 {"exit code 12", {true, true, 12}},
                 {"killed", {true, false, 0}}};

  Tally tally;
  for (const Scenario& scenario : scenarios) {
    // Both logs cross the month change: without faults each is cut.
    {
      platform::FakePlatform fake;
      PrepareRun(fake, scenario);
      const std::string export_log = *fake.files.File(kExportLog);
      ASSERT_EQ(0, RunTalmark(fake.platform, {"TALMARK.CFG"})) << scenario.name;
      ASSERT_EQ(NewMonthPart(export_log), fake.files.File(kExportLog)) << scenario.name;
    }
    for (const auto& kind : platform::kFileFaultKinds) {
      FailEachOperation(scenario, kind.kind, kind.fault, kind.code, tally);
    }
    for (const auto& answer : answers) {
      for (std::size_t run_index = 0;; ++run_index) {
        const FailurePoint point{
            std::string("archiver run #") + std::to_string(run_index + 1) + " " + answer.name,
            [&](platform::FakePlatform& fake) {
              fake.archiver.outcome_of_run[run_index] = answer.outcome;
            },
            0};
        auto reached = [&](platform::FakePlatform& fake) {
          return fake.archiver.runs.size() > run_index;
        };
        if (!RunWithFault(scenario, point, reached, tally)) break;
      }
    }
  }
  std::cout << "rollover failure points tried: " << tally.points << ", losses: " << tally.losses
            << "\n";
  EXPECT_EQ(0, tally.losses);
  EXPECT_GT(tally.points, 0);
}

}  // namespace
}  // namespace talmark
