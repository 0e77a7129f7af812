// Every file operation fails in turn while each bulletin and the .TOT file
// is written: afterwards each file is its old bytes or its whole new
// content, never a part, and no temporary file is left once the run has
// ended (the exit handler closes the working files).
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "talmark/bulletin_test_fixture.h"
#include "talmark/empty_bulletin.h"
#include "talmark/monthly_totals.h"
#include "talmark/stops.h"

namespace talmark::testing {
namespace {

constexpr const char* kTotals = "C:\\WORK\\INTELEC.TOT";
constexpr const char* kErrorFile = "C:\\TALMARK\\TALMARK.ERR";

using Files = std::map<std::string, std::string>;

// The old files every case starts from: bulletins of last month and a
// .TOT file with one entry.
void SetOldFiles(platform::FakeFileSystem& files) {
  for (const char* path : {kExportBulletin, kImportBulletin, kLastBulletin}) {
    files.SetFile(path, DosText({"===(My BBS)===", std::string("  old ") + path,
                                 "  Total Messages 11-01-95 through 11-30-95 in 2 conferences: 9",
                                 "===(Talmark v2-A)==="}));
  }
  files.SetFile(kTotals, DosText({"===(My BBS)===", "Intelec Monthly Export and Import Totals",
                                  "---", "Export: October", "Import: October", ""}));
}

Files Snapshot(const platform::FakeFileSystem& files) {
  Files snapshot;
  for (const std::string& name : files.FileNames()) snapshot[name] = *files.File(name);
  return snapshot;
}

struct Writer {
  const char* name;
  std::function<void(ExampleRun&)> prepare;  // before any fault is armed
  std::function<void(ExampleRun&)> write;
};

const Writer kWriters[] = {
    {"daily bulletin",
     [](ExampleRun& r) {
       r.Fill(kFive);
     },
     [](ExampleRun& r) { WriteDailyBulletin(r.run, r.pass, r.found); }},
    {"both empty forms",
     [](ExampleRun& r) {
       r.Fill({});
       r.SetPass(false);
     },
     [](ExampleRun& r) { WriteDailyBulletin(r.run, r.pass, r.found); }},
    {"last transfer bulletin",
     [](ExampleRun& r) {
       r.Fill(kFive);
       r.SetPass(false);
       r.Write();
       r.found.LastImportDate = "12-21-95";
       r.found.LastImportTime = "10:02p";
     },
     [](ExampleRun& r) {
       const std::int32_t total_sum = SumTotals(r.run.table);
       const LastTransferStart start = PrepareLastTransfer(r.run, total_sum, r.found);
       WriteLastTransferBulletin(r.run, start.bulletin->text(), start.width, total_sum,
                                 SumToday(r.run.table), r.found);
       start.bulletin->Commit();
     }},
    {"monthly totals", [](ExampleRun&) {},
     [](ExampleRun& r) { UpdateMonthlyTotals(r.run, "C:\\MAIL\\TM122195.ZIP"); }},
};

// Runs the writer to its end, as the top-level handler would.
void RunToTheEnd(ExampleRun& r, const Writer& writer) {
  try {
    writer.write(r);
  } catch (const platform::RunTimeError&) {
  } catch (const common::OrderlyStop&) {
  }
  CloseWorkingFiles(r.run);
}

TEST(BulletinFaults, EachFileIsOldOrWholeAndNoTemporaryFileIsLeft) {
  int points = 0, failed_runs = 0;
  for (const Writer& writer : kWriters) {
    ExampleRun clean;
    SetOldFiles(clean.fake.files);
    writer.prepare(clean);
    const Files before = Snapshot(clean.fake.files);
    RunToTheEnd(clean, writer);
    Files after = Snapshot(clean.fake.files);
    after.erase(kErrorFile);
    ASSERT_NE(before, after) << writer.name;

    for (const auto& kind : platform::kFileFaultKinds) {
      for (int n = 1;; ++n) {
        ExampleRun r;
        SetOldFiles(r.fake.files);
        writer.prepare(r);
        (r.fake.files.*kind.fault) = {n, kind.code};
        RunToTheEnd(r, writer);
        if ((r.fake.files.*kind.fault).countdown != -1) break;  // never reached
        SCOPED_TRACE(std::string(writer.name) + ", " + kind.kind + " #" + std::to_string(n));
        ++points;

        Files now = Snapshot(r.fake.files);
        now.erase(kErrorFile);
        if (now != after) ++failed_runs;
        int leftovers = 0;
        for (const auto& [name, content] : now) {
          const auto old = before.find(name);
          const auto whole = after.find(name);
          const bool as_before = old != before.end() && old->second == content;
          const bool as_after = whole != after.end() && whole->second == content;
          if (!as_before && !as_after) ++leftovers;
          EXPECT_TRUE(as_before || as_after || std::string(kind.kind) == "delete")
              << name << " holds:\n"
              << content;
        }
        // A temporary file stays only where its own removal was what failed.
        EXPECT_LE(leftovers, std::string(kind.kind) == "delete" ? 1 : 0);
        for (const auto& [name, content] : before) {
          EXPECT_TRUE(now.count(name)) << name << " is gone";
        }
      }
    }
  }
  std::cout << "bulletin failure points tried: " << points << ", runs that failed: " << failed_runs
            << "\n";
  EXPECT_GT(failed_runs, 20);
}

// Directories that take no new file: every writer puts the same bytes into
// its existing file in place.
TEST(BulletinFaults, DirectoriesThatTakeNoNewFileGetTheSameBytesInPlace) {
  for (const Writer& writer : kWriters) {
    ExampleRun replaced, in_place;
    for (ExampleRun* r : {&replaced, &in_place}) {
      SetOldFiles(r->fake.files);
      writer.prepare(*r);
    }
    in_place.fake.files.closed_directories = {"C:\\PCB\\", "C:\\WORK\\"};
    in_place.fake.files.log.clear();
    RunToTheEnd(replaced, writer);
    RunToTheEnd(in_place, writer);
    EXPECT_EQ(Snapshot(replaced.fake.files), Snapshot(in_place.fake.files)) << writer.name;
    for (const std::string& operation : in_place.fake.files.log) {
      EXPECT_EQ(std::string::npos, operation.find("replace")) << writer.name << ": " << operation;
    }
  }
}

}  // namespace
}  // namespace talmark::testing
