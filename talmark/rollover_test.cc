/*
 * Runs RollOverLog, and in the last test ScanPass, on a fake platform and compares the files left
 * behind byte for byte. The fixture fills the configuration and picks an export pass; SetPass
 * changes the pass, and OpenAtTrigger then writes the log and reads it up to the triggering line,
 * where the call takes over. The two go in that order, since OpenAtTrigger uses the path SetPass
 * stored. A recording archiver stands between the run and the fake's own, and keeps the state of
 * the log and its copy at the start of an archive run. Tests that loop over cases share one fake,
 * so a case first clears what the one before it left.
 */
#include "talmark/rollover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/dos_text_file.h"
#include "common/line_end_styles.h"
#include "common/log_format.h"
#include "common/run_end.h"
#include "common/test_log_lines.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "talmark/bulletin_format.h"
#include "talmark/scan_pass.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

// The fixture hands this row to the run as its StatusRow, and the recording archiver and PassLabel
// read the same row back.
constexpr int kStatusRow = 10;

using common::DosText;

// The first line dated in the new month, against the closing date 11-28-95 that the tests pass.
// OpenAtTrigger stops at the first line equal to it, so the old month's lines must not contain it.
const std::string kTrigger = "  12-01-95  00:05  Fen-Post export run";
// Twelve characters and 288 x's put the end mark behind 300 characters, so a copy that cut long
// lines at 300 or fewer would differ from the expected log.
const std::string kLongLine = "  long line " + std::string(288, 'x') + "|end";
using common::testing::ExportTable;
using common::testing::Lines;
using namespace common::testing::joining;
// A row of an export table: the name in columns 8-22, the count ending in
// column 60.
std::string ExportRow(int number, const std::string& name, int count) {
  return common::testing::ExportRow(number, name, count, common::testing::kBlankRanges, "");
}

// General counts 12 here and 7 in kNewMonth, so a total tells which lines were read: 7 for the new
// month alone, 19 if both months were added up.
const Lines kOldMonth = Lines{"  11-28-95  23:10  Fen-Post export run", ""} +
                        ExportTable({ExportRow(1, "General", 12)});
// Must stand below kTrigger and kLongLine: constants of one file are initialized in the order of
// their definitions. The first element is the line the reader has already passed; the others are
// still to be copied when RollOverLog is called.
const Lines kNewMonth =
    Lines{kTrigger, ""} + ExportTable({ExportRow(1, "General", 7)}) + Lines{kLongLine};

// What the file system and the status row looked like when an archive run
// started; the runs answer with scripted outcomes (success when used up).
struct ArchiveRun {
  std::string archive, file, status;
  // No value means that the file did not exist at that moment; a file without content gives an
  // empty string instead.
  std::optional<std::string> log, temporary;
};

// The fake's archiver, with the status row and the two logs recorded at
// each run.
class RecordingArchiver : public platform::Archiver {
 public:
  RecordingArchiver(platform::FakePlatform& fake) : fake_(fake) {}
  // Records first and forwards afterwards, so an entry shows the files as they were before this
  // member was added. A run scripted to fail is recorded like one that succeeds.
  platform::ArchiveOutcome Add(std::string_view archive, std::string_view file,
                               std::string_view work_directory) override {
    std::string status;
    // Columns 28 to 54 are 27 characters, the exact length of "Archiving Log and Bulletins". A
    // shorter text is therefore recorded with its trailing blanks.
    for (int column = 28; column <= 54; ++column)
      status += fake_.screen.At(column, kStatusRow).character;
    runs.push_back({std::string(archive), std::string(file), status, fake_.files.File(log_path),
                    fake_.files.File(temporary_path)});
    return fake_.archiver.Add(archive, file, work_directory);
  }
  // Passed on without a record: runs counts additions to the archive, not checks of it.
  platform::ArchiveOutcome Test(std::string_view archive) override {
    return fake_.archiver.Test(archive);
  }
  platform::Opened<platform::InputFile> OpenMember(std::string_view archive,
                                                   std::string_view file) override {
    return fake_.archiver.OpenMember(archive, file);
  }
  // Looked up at the moment Add is called. SetPass keeps both in step with the pass; otherwise the
  // records would show the files of another log.
  std::string log_path, temporary_path;
  std::vector<ArchiveRun> runs;

 private:
  platform::FakePlatform& fake_;
};

// The name carries the day of the run, not the month being closed: the stamp 12-05-95 gives
// TM120595, though the closing date is 11-28-95.
constexpr char kArchive[] = "C:\\MAIL\\TM120595.ZIP";
// Where the archive is built: the run's own directory beside it.
constexpr char kBuiltArchive[] = "C:\\MAIL\\TM120595.ZIP.4711-1.$$$\\TM120595.ZIP";

class RollOverLogTest : public ::testing::Test {
 protected:
  // Export and import share one log path in this configuration. A test that needs a separate
  // import log names it through SetPass, which changes the pass and leaves run.config alone.
  RollOverLogTest() {
    run.HomeDir = "C:\\TALMARK\\";
    run.stamp = {"12-05-95", "Tuesday", "10:15p"};
    run.StatusRow = kStatusRow;
    Config& config = run.config;
    config.SystemName = "My BBS";
    config.NetworkName = "Intelec";
    config.ExportLogPath = config.ImportLogPath = "C:\\MAIL\\FEN-POST.LOG";
    config.ExportLogDir = config.ImportLogDir = "C:\\MAIL\\";
    config.ExportLogDrive = config.ImportLogDrive = 3;
    config.ExportBulletinPath = "C:\\PCB\\EXPORT.BLT";
    config.ImportBulletinPath = "C:\\PCB\\IMPORT.BLT";
    config.LastTransferBulletinPath = "C:\\PCB\\LASTMAIL.BLT";
    config.ExportBulletinName = "EXPORT";
    config.ImportBulletinName = "IMPORT";
    config.LastTransferBulletinName = "LASTMAIL";
    config.Format = DisplayFormat::kAscii;
    for (const std::string* path : {&config.ExportBulletinPath, &config.ImportBulletinPath}) {
      fake.files.SetFile(*path,
                         DosText({"===", "  Total Messages 11-01-95 through 11-30-95", "==="}));
    }
    SetPass(true, "C:\\MAIL\\FEN-POST.LOG", "C:\\MAIL\\");
  }

  // The directory must end in a backslash or be empty, because MAIL.$$$ is joined straight onto
  // it. LogDrive is not set here; the test that scans sets it itself.
  void SetPass(bool export_pass, const std::string& log_path, const std::string& log_dir) {
    pass.Direction = export_pass ? common::Direction::kExport : common::Direction::kImport;
    pass.LogPath = log_path;
    pass.LogDir = log_dir;
    pass.BulletinPath = export_pass ? run.config.ExportBulletinPath : run.config.ImportBulletinPath;
    archiver.log_path = log_path;
    archiver.temporary_path = log_dir + "MAIL.$$$";
  }

  // Puts the log on disk and reads it as the scan does, up to and
  // including the triggering line.
  void OpenAtTrigger(const std::string& content) {
    fake.files.SetFile(pass.LogPath, content);
    log_reader = common::OpenTextOrThrow(fake.files, pass.LogPath, nullptr);
    std::string line;
    // Ends at the trigger or at the end of the log, and the assertion below tells the two apart. A
    // failed ASSERT leaves only this helper, so the calling test would still run on.
    while (log_reader->ReadLine(line) && line != kTrigger) {
    }
    ASSERT_EQ(line, kTrigger);
  }

  // Reads on from where the reader stands, so it gives the log's first line only as the first read
  // after RollOverLog, and it uses that line up.
  std::string FirstLineOfLog() {
    std::string line;
    EXPECT_TRUE(log_reader->ReadLine(line));
    return line;
  }
  std::string PassLabel() const { return fake.screen.RowText(kStatusRow).substr(27); }
  // A missing error file and an empty one both give "", which the tests take as no entry.
  std::string ErrorFile() const { return fake.files.File("C:\\TALMARK\\TALMARK.ERR").value_or(""); }

  // The order of these members matters, as they are initialized from top to bottom: archiver
  // refers to fake, host to both, and run is built on host. Destruction goes the other way, so
  // log_reader is gone before the file system it reads from.
  platform::FakePlatform fake;
  RecordingArchiver archiver{fake};
  // The fake's own devices, with the recording archiver in the place of the fake's.
  platform::Platform host{fake.screen, fake.files,      fake.clock,      fake.environment,
                          archiver,    fake.user_break, fake.diagnostics};
  TalmarkRun run{host, {"TALMARK.CFG"}};
  PassState pass;                                     // the pass rolled over (SetPass)
  std::unique_ptr<common::DosTextReader> log_reader;  // its log, open at the triggering line's end
};

TEST_F(RollOverLogTest, ExportPassCutsTheLogAtTheTriggeringLine) {
  const std::string old_log = DosText(kOldMonth + kNewMonth);
  const std::string new_log = DosText(kNewMonth);
  // If the copy wrote over the old content without dropping it first, the tail of this leftover
  // would end up in the new log.
  fake.files.SetFile("C:\\MAIL\\MAIL.$$$", "leftover of an interrupted run, longer than the copy" +
                                               std::string(500, '!'));
  OpenAtTrigger(old_log);
  run.LineCount.Restart(run.StatusRow, 7);

  EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
            RolloverResult::kReplaced);

  EXPECT_EQ(fake.files.File("C:\\MAIL\\FEN-POST.LOG"), new_log);
  EXPECT_FALSE(fake.files.File("C:\\MAIL\\MAIL.$$$"));
  // The starting 7 already includes the triggering line, which the scan has read. The copy counts
  // only the lines behind it, hence the size less one.
  EXPECT_EQ(run.LineCount.Count(), 7 + static_cast<int>(kNewMonth.size()) - 1);
  EXPECT_EQ(FirstLineOfLog(), kTrigger);
  EXPECT_EQ(PassLabel(), "       Export: EXPORT");

  // The last transfer bulletin does not exist: it is left out.
  const std::vector<std::string> files = {"C:\\MAIL\\FEN-POST.LOG", "C:\\PCB\\EXPORT.BLT",
                                          "C:\\PCB\\IMPORT.BLT"};
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(archiver.runs.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const ArchiveRun& r = archiver.runs[i];
    EXPECT_EQ(r.archive, kBuiltArchive) << i;
    EXPECT_EQ(r.file, files[i]) << i;
    // Every run sees the old log whole beside its complete successor.
    EXPECT_EQ(r.log, old_log) << i;
    EXPECT_EQ(r.temporary, new_log) << i;
    EXPECT_EQ(r.status, "Archiving Log and Bulletins") << i;
  }
  const std::map<std::string, std::string> members = {
      {"FEN-POST.LOG", old_log},
      {"EXPORT.BLT", *fake.files.File("C:\\PCB\\EXPORT.BLT")},
      {"IMPORT.BLT", *fake.files.File("C:\\PCB\\IMPORT.BLT")}};
  EXPECT_EQ(platform::FakeArchiveMembers(fake.files, kArchive), members);
  EXPECT_TRUE(fake.files.File("INTELEC.TOT"));
  EXPECT_EQ(ErrorFile(), "");
  // Covers the copy of the log, the directory the archive is built in and the temporary beside the
  // .TOT file, without naming them one by one.
  for (const std::string& name : fake.files.FileNames()) {
    EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
  }
}

// Each step is durable before the next one drops what it depends on: the
// new month's copy, then the archive built whole and checked beside its
// name, then the .TOT entry, and only then the log's replacement.
TEST_F(RollOverLogTest, EachStepIsDurableBeforeTheNextDropsWhatItNeeds) {
  OpenAtTrigger(DosText(kOldMonth + kNewMonth));
  // Drops what OpenAtTrigger did to the file system, so that the list starts with the rollover's
  // own first operation.
  fake.files.log.clear();
  ASSERT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
            RolloverResult::kReplaced);
  std::vector<std::string> changes;
  for (const std::string& operation : fake.files.log) {
    // Opening a file to read changes nothing on disk, so those entries are left out and only the
    // order of the changes is compared.
    if (!operation.starts_with("open ")) changes.push_back(operation);
  }
  // The archiver's own additions are not among these operations: they fall between creating the
  // directory and the first replace. A step added to the rollover, or two that change places, must
  // be entered here too.
  const std::vector<std::string> expected = {
      "create fresh C:\\MAIL\\MAIL.$$$",
      "sync C:\\MAIL\\MAIL.$$$",
      "create directory C:\\MAIL\\TM120595.ZIP.4711-1.$$$\\",
      "replace " + std::string(kBuiltArchive) + " " + kArchive,
      "remove directory C:\\MAIL\\TM120595.ZIP.4711-1.$$$\\",
      "create beside C:\\WORK\\INTELEC.TOT.4711-1.$$$",
      "sync C:\\WORK\\INTELEC.TOT",
      "replace C:\\WORK\\INTELEC.TOT.4711-1.$$$ C:\\WORK\\INTELEC.TOT",
      "append C:\\MAIL\\MAIL.$$$",
      "replace C:\\MAIL\\MAIL.$$$ C:\\MAIL\\FEN-POST.LOG",
  };
  EXPECT_EQ(changes, expected);
}

TEST_F(RollOverLogTest, ImportPassArchivesTheBulletinsOnlyWhenExportAddedNoConference) {
  // With added conferences only the log is archived, in one run, and no .TOT file appears. Without
  // them it takes three runs, for the log and two bulletins, and the .TOT file is written.
  for (const bool added : {true, false}) {
    SCOPED_TRACE(added ? "export added conferences" : "export added none");
    // Both rounds use the same file system, so a file left from one round would hide that the next
    // did not write it.
    fake.files.Remove("INTELEC.TOT");
    archiver.runs.clear();
    SetPass(false, "C:\\MAIL\\IMPORT.LOG", "C:\\MAIL\\");
    OpenAtTrigger(DosText(kOldMonth + kNewMonth));

    EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", added),
              RolloverResult::kReplaced);

    EXPECT_EQ(fake.files.File("C:\\MAIL\\IMPORT.LOG"), DosText(kNewMonth));
    ASSERT_EQ(archiver.runs.size(), added ? 1u : 3u);
    EXPECT_EQ(archiver.runs[0].file, "C:\\MAIL\\IMPORT.LOG");
    // On an import pass the status names only the log, even when the bulletins follow. Its 13
    // characters and 14 blanks fill the 27 recorded columns.
    EXPECT_EQ(archiver.runs[0].status, "Archiving Log" + std::string(14, ' '));
    EXPECT_EQ(fake.files.File("INTELEC.TOT").has_value(), !added);
    EXPECT_EQ(PassLabel(), "       Import: IMPORT");
  }
}

// A month change that cannot be made changes nothing: the log, the
// archive and the .TOT stay as they were, byte for byte, no temporary is
// left, the error file gets one entry, and the run stops.
TEST_F(RollOverLogTest, AFailedArchiveChangesNothingAndStopsTheRun) {
  const std::string log_entry = "Unable to perform archive procedure on C:\\MAIL\\FEN-POST.LOG";
  const std::string bulletins_entry = "Unable to perform archive procedure on Bulletins";
  // Run 0 adds the log, run 1 the export bulletin and run 2 the import bulletin. An outcome gives
  // whether zip started, whether it exited by itself, and its status, so {true, false, 0} is a zip
  // that started and was killed.
  const struct {
    const char* name;
    std::map<std::size_t, platform::ArchiveOutcome> outcomes;
    std::set<std::size_t> store_nothing;
    std::string entry;
    std::string why;
  } cases[] = {
      {"zip not started", {{0, {false, false, 0}}}, {}, log_entry, "zip could not be started"},
      {"zip exits 12", {{0, {true, true, 12}}}, {}, log_entry, "zip exited with status 12"},
      {"zip killed on the log",
       {{0, {true, false, 0}}},
       {},
       log_entry,
       "zip was killed by a signal"},
      {"zip killed on a bulletin",
       {{2, {true, false, 0}}},
       {},
       bulletins_entry,
       "zip was killed by a signal"},
      {"the log's member missing",
       {},
       {0},
       log_entry,
       "the archive does not hold C:\\MAIL\\FEN-POST.LOG whole"},
      {"a bulletin's member missing",
       {},
       {1},
       bulletins_entry,
       "the archive does not hold C:\\PCB\\EXPORT.BLT whole"},
  };
  const std::string old_log = DosText(kOldMonth + kNewMonth);
  // An archive of the day from an earlier rollover (another log).
  fake.files.SetFile("C:\\MAIL\\OTHER.LOG", "other log\r\n");
  // Goes straight to the fake's archiver, so the archive holds a member of another log that a
  // failed rollover must leave as it is.
  ASSERT_TRUE(fake.archiver.Add(kArchive, "C:\\MAIL\\OTHER.LOG", "").succeeded());
  const std::string archive_before = *fake.files.File(kArchive);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files.Remove("C:\\TALMARK\\TALMARK.ERR");
    fake.diagnostics.lines.clear();
    // Scripted outcomes are found by their index in this list. Emptying it makes the log's
    // addition run 0 again in the next case.
    fake.archiver.runs.clear();
    fake.archiver.outcome_of_run = c.outcomes;
    fake.archiver.store_nothing_in_run = c.store_nothing;
    OpenAtTrigger(old_log);

    EXPECT_THROW(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
                 common::OrderlyStop);

    EXPECT_EQ(fake.files.File("C:\\MAIL\\FEN-POST.LOG"), old_log);
    EXPECT_EQ(fake.files.File(kArchive), archive_before);
    EXPECT_FALSE(fake.files.File("INTELEC.TOT"));
    for (const std::string& name : fake.files.FileNames()) {
      EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
    }
    const std::string entries = ErrorFile();
    // Equal positions mean at most one entry, but they are also equal when there is none; the next
    // check rules that out.
    EXPECT_EQ(entries.find("\r\n" + c.entry + "\r\n"), entries.rfind("\r\n" + c.entry + "\r\n"));
    EXPECT_NE(entries.find("\r\n" + c.entry + "\r\n"), std::string::npos) << entries;
    ASSERT_EQ(fake.diagnostics.lines.size(), 1u);
    EXPECT_EQ(fake.diagnostics.lines[0],
              "talmark: " + c.entry + ": " + c.why + "; the month change waits for the next run");
  }
}

// An archive of the day that does not read whole is never deleted and
// never blocks: it is renamed aside, under a name of its own each time,
// and a fresh archive is built. A readable one is built upon.
TEST_F(RollOverLogTest, AnUnreadableArchiveIsSetAsideAndAReadableOneBuiltUpon) {
  const std::string old_log = DosText(kOldMonth + kNewMonth);
  // The second case needs the first one's renamed archive still in place: with UNREADABLE taken,
  // the next name is UNREADABLE2.
  const struct {
    const char* name;
    std::string archive;
    std::string aside;  // "" when none
  } cases[] = {
      {"empty", "", "C:\\MAIL\\TM120595.ZIP.UNREADABLE"},
      {"broken", "PK\x03\x04 cut short", "C:\\MAIL\\TM120595.ZIP.UNREADABLE2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files.Remove("C:\\TALMARK\\TALMARK.ERR");
    fake.files.Remove("INTELEC.TOT");
    fake.files.SetFile(kArchive, c.archive);
    SetPass(true, "C:\\MAIL\\FEN-POST.LOG", "C:\\MAIL\\");
    OpenAtTrigger(old_log);

    EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
              RolloverResult::kReplaced);

    EXPECT_EQ(fake.files.File(c.aside), c.archive);
    EXPECT_EQ(platform::FakeArchiveMembers(fake.files, kArchive)->at("FEN-POST.LOG"), old_log);
    EXPECT_NE(ErrorFile().find("\r\nUnreadable archive renamed to " + c.aside + "\r\n"),
              std::string::npos)
        << ErrorFile();
  }
  // The next rollover of the day adds to the archive it finds.
  fake.files.Remove("C:\\TALMARK\\TALMARK.ERR");
  SetPass(false, "C:\\MAIL\\IMPORT.LOG", "C:\\MAIL\\");
  // Starts from the archive the last case built, with the export log and two bulletins. This
  // import pass adds only its log, which makes four members.
  OpenAtTrigger(old_log);
  EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", true),
            RolloverResult::kReplaced);
  const auto members = platform::FakeArchiveMembers(fake.files, kArchive);
  ASSERT_TRUE(members);
  EXPECT_EQ(members->size(), 4u);  // the export log, two bulletins, the import log
  EXPECT_EQ(members->at("IMPORT.LOG"), old_log);
  // An entry here would mean that the readable archive had been renamed aside.
  EXPECT_EQ(ErrorFile(), "");
}

// Copying the new month into MAIL.$$$ would destroy a log that is that very
// file, by its name or by a second name: such a log is kept whole, as after
// a failed archive.
TEST_F(RollOverLogTest, LogThatIsTheTemporaryFileIsKeptWhole) {
  const struct {
    const char* name;
    const char* log_path;
    bool linked;  // the log is a second name of MAIL.$$$
  } cases[] = {{"named MAIL.$$$", "C:\\MAIL\\MAIL.$$$", false},
               {"a hard link of MAIL.$$$", "C:\\MAIL\\FEN-POST.LOG", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.files.Remove("C:\\TALMARK\\TALMARK.ERR");
    SetPass(true, c.log_path, "C:\\MAIL\\");
    const std::string old_log = DosText(kOldMonth + kNewMonth);
    OpenAtTrigger(old_log);
    // Comes after OpenAtTrigger, because the log must exist before it can get a second name. From
    // here on, writing to MAIL.$$$ would write to the log itself.
    if (c.linked) fake.files.Link("C:\\MAIL\\MAIL.$$$", c.log_path);

    EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
              RolloverResult::kArchiveFailed);

    EXPECT_EQ(fake.files.File(c.log_path), old_log);
    EXPECT_EQ(fake.files.File("C:\\MAIL\\MAIL.$$$"), old_log);
    // The case is caught before the archiver is started, so no archive run is made.
    EXPECT_TRUE(archiver.runs.empty());
    EXPECT_FALSE(fake.files.File("INTELEC.TOT"));
    EXPECT_NE(ErrorFile().find("\r\nUnable to perform archive procedure on " +
                               std::string(c.log_path) + "\r\n"),
              std::string::npos)
        << ErrorFile();
    // The reader is back at the old month's first line: the log was not cut, and it is read again
    // from its start.
    EXPECT_EQ(FirstLineOfLog(), kOldMonth[0]);
    EXPECT_EQ(PassLabel(), "       Export: EXPORT");
  }
}

// A run-time error during a rollover ends the run with the log as it was
// and no MAIL.$$$ left; a log the user may not write is not even copied.
TEST_F(RollOverLogTest, RunTimeErrorsLeaveTheLogWholeAndNoTemporaryFile) {
  const std::string old_log = DosText(kOldMonth + kNewMonth);
  const struct {
    const char* name;
    int code;
    bool copied;
  } cases[] = {{"a log the user may not write", platform::kAccessDenied, false},
               {"the line count overflows during the copy", platform::kArithmeticOverflow, true},
               {"the replacement fails", platform::kDiskWriteError, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAtTrigger(old_log);
    fake.files.log.clear();
    fake.files.uncreatable.clear();
    run.LineCount.Restart(run.StatusRow, 0);
    // The expected code also selects the fault to set up, so the codes in the table must differ
    // from each other.
    if (c.code == platform::kAccessDenied) {
      fake.files.uncreatable.insert(platform::FakeFileSystem::Key(pass.LogPath));
    } else if (c.code == platform::kArithmeticOverflow) {
      // Two more lines bring the count to 2147483647, and the third line behind the trigger
      // overflows it in the middle of the copy.
      run.LineCount.Restart(run.StatusRow, 2147483647 - 2);
    } else {
      fake.files.fail_replace = {1, c.code};
    }
    // Stays 0 when nothing is thrown, and the comparison with the expected code then fails.
    int code = 0;
    common::RunEnd end;
    try {
      RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false);
    } catch (const platform::RunTimeError& error) {
      code = error.code();
      end = {error.code(), error.failure()};
    }
    EXPECT_EQ(c.code, code);
    // The error is handed on to ExitHandler as at the end of a real run, so the checks below see
    // the files as the whole run leaves them.
    EXPECT_EQ(c.code, ExitHandler(run, end));
    EXPECT_EQ(fake.files.File(pass.LogPath), old_log);
    EXPECT_FALSE(fake.files.File("C:\\MAIL\\MAIL.$$$"));
    // Looks for the creation of MAIL.$$$ in the log of operations, since the file itself is gone
    // by now in either case.
    const bool copied = std::find(fake.files.log.begin(), fake.files.log.end(),
                                  "create fresh C:\\MAIL\\MAIL.$$$") != fake.files.log.end();
    EXPECT_EQ(c.copied, copied);
  }
}

TEST_F(RollOverLogTest, TriggeringLineAsTheLastLineIsTheWholeNewLog) {
  OpenAtTrigger(DosText(kOldMonth) + kTrigger);  // no line end behind it either
  run.LineCount.Restart(run.StatusRow, 5);
  EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
            RolloverResult::kReplaced);
  EXPECT_EQ(fake.files.File("C:\\MAIL\\FEN-POST.LOG"), DosText({kTrigger}));
  // Nothing stands behind the trigger, so the copy counts no line and the 5 stays.
  EXPECT_EQ(run.LineCount.Count(), 5);
  EXPECT_EQ(FirstLineOfLog(), kTrigger);
  EXPECT_TRUE(log_reader->AtEnd());
}

TEST_F(RollOverLogTest, LogPathWithoutDirectoryWorksInTheCurrentDirectory) {
  // With an empty directory the relative names are taken from C:\WORK, where the log, its copy and
  // the archive are all expected.
  SetPass(true, "FEN-POST.LOG", "");
  OpenAtTrigger(DosText(kOldMonth + kNewMonth));
  EXPECT_EQ(RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false),
            RolloverResult::kReplaced);
  EXPECT_EQ(fake.files.File("C:\\WORK\\FEN-POST.LOG"), DosText(kNewMonth));
  ASSERT_EQ(archiver.runs.size(), 3u);
  EXPECT_EQ(archiver.runs[0].archive, "C:\\WORK\\TM120595.ZIP.4711-1.$$$\\TM120595.ZIP");
  EXPECT_TRUE(platform::FakeArchiveMembers(fake.files, "TM120595.ZIP"));
  // The log goes to the archiver under the name the pass gives it, without a directory, while the
  // archive above is named by its full path.
  EXPECT_EQ(archiver.runs[0].file, "FEN-POST.LOG");
  EXPECT_EQ(archiver.runs[0].temporary, DosText(kNewMonth));  // C:\WORK\MAIL.$$$
  EXPECT_FALSE(fake.files.File("C:\\WORK\\MAIL.$$$"));
}

TEST_F(RollOverLogTest, FileFaultsEndTheRunWithTheOldLogWhole) {
  using Fault = platform::FakeFileSystem::Fault;
  // The table holds pointers to members of the fake file system, so one loop can set a different
  // kind of fault in each case.
  const struct {
    const char* name;
    Fault platform::FakeFileSystem::*fault;
    int code;
  } cases[] = {
      {"create MAIL.$$$", &platform::FakeFileSystem::fail_create, 5},
      {"write MAIL.$$$", &platform::FakeFileSystem::fail_write, 101},
      {"sync MAIL.$$$", &platform::FakeFileSystem::fail_sync, 101},
      {"replace the log", &platform::FakeFileSystem::fail_replace, 5},
  };
  const std::string old_log = DosText(kOldMonth + kNewMonth);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAtTrigger(old_log);
    // A count of 1 makes the next operation of that kind fail with the given code, which must
    // reach the caller unchanged.
    fake.files.*c.fault = Fault{1, c.code};
    try {
      RollOverLog(run, pass, log_reader, kTrigger, "11-28-95", false);
      // Records a failure without throwing, so the checks of the log below still run.
      ADD_FAILURE() << "no run-time error";
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(error.code(), c.code);
    }
    EXPECT_EQ(fake.files.File("C:\\MAIL\\FEN-POST.LOG"), old_log);
  }
}

// Without a million bytes free the month change waits: the run stops
// before anything is written, rather than count across the month change.
TEST_F(RollOverLogTest, ScanRollsOverOnlyWithAMillionBytesFree) {
  const std::string log = DosText(kOldMonth + kNewMonth);
  // The limit itself is enough: 1,000,000 rolls the log over and 999,999 does not. The amount
  // appears in the entry with its thousands separated, and a negative one as it is.
  const struct {
    std::int64_t free_space;
    const char* entry;  // "" when the log is rolled over
  } cases[] = {
      {999'999, "Drive space of 3 = 999,999, log not archived"},
      {-1, "Drive space of 3 = -1, log not archived"},
      {1'000'000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free_space);
    fake.files.Remove("C:\\TALMARK\\TALMARK.ERR");
    fake.diagnostics.lines.clear();
    fake.files.SetFile(pass.LogPath, log);
    fake.files.free_space = c.free_space;
    archiver.runs.clear();
    run.table.Clear();
    pass.LogDrive = 3;
    // Opened at its first line, not at the trigger: here ScanPass has to find the month change by
    // itself.
    log_reader = common::OpenTextOrThrow(fake.files, pass.LogPath, nullptr);

    const bool rolled = std::string(c.entry).empty();
    if (rolled) {
      const ScanResult scan = ScanPass(run, pass, log_reader, false);
      EXPECT_EQ(archiver.runs.size(), 3u);
      EXPECT_EQ(fake.files.File(pass.LogPath), DosText(kNewMonth));
      // The result covers only the new month, although the scan began in November. The old month's
      // 12 messages are gone from the table and General has 7, not 19.
      EXPECT_EQ(scan.found.FromDate, "12-01-95");
      ASSERT_EQ(run.table.ConfCount(), 1);
      EXPECT_EQ(run.table.Entry(1).TotalCount, 7);
      continue;
    }
    // The stop comes before the archiver runs, and the log keeps both months for the next run.
    EXPECT_THROW(ScanPass(run, pass, log_reader, false), common::OrderlyStop);
    EXPECT_TRUE(archiver.runs.empty());
    EXPECT_EQ(fake.files.File(pass.LogPath), log);
    EXPECT_NE(ErrorFile().find("\r\n" + std::string(c.entry) + "\r\n"), std::string::npos)
        << ErrorFile();
    ASSERT_EQ(fake.diagnostics.lines.size(), 1u);
    EXPECT_EQ(fake.diagnostics.lines[0], "talmark: " + std::string(c.entry) +
                                             ": C:\\MAIL\\FEN-POST.LOG; the month change waits "
                                             "for the next run");
  }
}

}  // namespace
}  // namespace talmark
