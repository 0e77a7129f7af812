/*
 * Drives the export pass directly on a fake platform, with the run's start-up fields filled in by
 * hand, so that the log's input can be made to stop partway and the run's line counter compared
 * with the screen afterwards.
 */
#include "prunelog/scan_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/dos_text_file.h"
#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "prunelog/test_logs.h"

namespace prunelog {
namespace {

constexpr const char* kLog = "C:\\WORK\\FENPOST.LOG";
constexpr int kStatusRow = 2;

// The count is drawn only every few thousand lines; whatever ends a pass
// between two drawings, the progress row shows the lines it read.
TEST(ScanPass, CountShownExactlyAfterABreakOrAFailure) {
  // The date must be before the fake clock's 12-21-95, or the pass would end at once as only
  // today's; the "x" lines are neither dated nor table headers, so the scan reads on.
  std::vector<std::string> log = {testing::DatedLine("12-20-95", "export to")};
  for (int n = 0; n < 20000; ++n) log.push_back("x");
  const struct {
    const char* name;
    bool user_break;  // else a failed read
  } cases[] = {{"a user break", true}, {"a failed read", false}};
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile(kLog, testing::DosText(log));
    PrunelogRun run(fake.platform, {"fenpost.log"});
    run.stamp = common::StampNow(fake.clock.Now());
    run.StatusRow = kStatusRow;
    run.TempLogFile =
        std::make_unique<common::DosTextWriter>(fake.files.CreateFresh("C:\\WORK\\LOG.$$$").file);
    std::unique_ptr<platform::InputFile> file = fake.files.OpenForReading(kLog).file;
    if (c.user_break) {
      file = std::make_unique<platform::BreakAfterReads>(std::move(file), fake.user_break, 300);
    } else {
      fake.files.fail_read = {300, platform::kDiskReadError};
    }
    common::DosTextReader reader(std::move(file), &fake.user_break, 64);

    if (c.user_break) {
      EXPECT_THROW(ScanExportPass(run, reader), common::UserBreak) << c.name;
    } else {
      EXPECT_THROW(ScanExportPass(run, reader), platform::RunTimeError) << c.name;
    }
    const std::int32_t lines = run.LineCount.Count();
    // Past one drawing but not on a multiple of 4096, the row can match only if the unwinding pass
    // drew the count again.
    EXPECT_GT(lines, kProgressShowEvery) << c.name;
    EXPECT_LT(lines, 20000) << c.name;
    EXPECT_NE(0, lines % kProgressShowEvery) << c.name;
    // The padding keeps substr in range; the blank compared after the number rules out leftover
    // digits.
    const std::string row = fake.screen.RowText(kStatusRow) + std::string(80, ' ');
    EXPECT_EQ(std::to_string(lines) + " ",
              row.substr(kProgressColumn - 1, std::to_string(lines).size() + 1))
        << c.name;
  }
}

}  // namespace
}  // namespace prunelog
