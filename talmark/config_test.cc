/*
 * Runs ReadConfig against an in-memory platform and checks what it puts into run.config or how it
 * ends the run. A typical test builds a new FakePlatform, gives it the empty log files that
 * ReadConfig test-opens, writes a configuration derived from kBaseLines, then reads one field or
 * catches the OrderlyStop. Failure tests go on to look at the screen, the error file, the
 * diagnostics and the bulletins left in the fake. Two tests differ in their setup: one calls
 * RunTalmark on a real directory, and the last puts in a screen that records flushes.
 */
#include "talmark/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/caught_stop.h"
#include "common/error_file.h"
#include "common/line_end_styles.h"
#include "common/run_end.h"
#include "platform/fake_platform.h"
#include "platform/host_file_system.h"
#include "platform/host_log_lock.h"
#include "platform/test_directory.h"
#include "talmark/display_format.h"
#include "talmark/talmark.h"

namespace talmark {
namespace {

const std::vector<std::string> kBaseLines = {
    "My BBS",
    "not used",
    "Intelec",
    "C:\\MAIL\\OUT.LOG",
    "C:\\PCB\\BLT1.TXT",
    "C:\\MAIL\\IN.LOG",
    "C:\\PCB\\BLT2.TXT",
    "C:\\PCB\\BLT3.TXT",
    "ASCII",
    "BRIGHT",
};

// 134 characters with the drive and both backslashes, so a path buffer of DOS size would cut the
// file name off and the log would not open.
const std::string kLongDirectory = "C:\\" + std::string(130, 'L') + "\\";

using common::DosText;

// The tests build their own hosts; several of them take the names of the log files to create from
// this fixture's fake.
struct ConfigTest : ::testing::Test {
  ConfigTest() {
    run.HomeDir = "C:\\TALMARK\\";
    run.stamp = {"12-21-95", "Thursday", "10:15p"};
    for (const char* log :
         {"C:\\MAIL\\OUT.LOG", "C:\\MAIL\\IN.LOG", "D:\\MAIL\\OUT.LOG", "C:\\MAIL\\LOW.LOG"}) {
      fake.files.SetFile(log, "");
    }
    fake.files.SetFile(kLongDirectory + "OUT.LOG", "");
  }
  platform::FakePlatform fake;
  // Initialised from fake.platform, so it has to stay declared after fake.
  TalmarkRun run{fake.platform, {"TALMARK.CFG"}};
};

// Stands for "ended with the usage screen" in the expected column, so that a stop and a field
// value can be compared as plain strings.
const std::string kUsage = "<usage screen>";

// One line of the base configuration changed (or, with kMissing, the file
// cut before it), and the field that shows the effect.
TEST_F(ConfigTest, LineTable) {
  // Not the same as an empty value: "" leaves the line in place but blank, while this marker
  // shortens the file. The comparison below is by content, because value is a std::string.
  const char* kMissing = "<missing>";
  using Field = std::function<std::string(const Config&)>;
  // Goes through the format table, so a row states the expected word and not an enumerator.
  const Field format = [](const Config& c) { return std::string(RowOf(c.Format).word); };
  const Field tone = [](const Config& c) { return c.NormalTone ? "NORMAL" : "BRIGHT"; };
  // Drives count from 1, so D: gives 4, and 0 means that the path names no drive.
  const Field drive = [](const Config& c) { return std::to_string(c.ExportLogDrive); };
  // Joins the path and its directory so that one row checks both; the directory keeps its closing
  // backslash.
  const Field export_log = [](const Config& c) { return c.ExportLogPath + "|" + c.ExportLogDir; };
  const Field name = [](const Config& c) { return c.ExportBulletinName; };
  const Field system = [](const Config& c) { return c.SystemName; };
  const Field network = [](const Config& c) { return c.NetworkName; };
  // The line number is 1-based, as in the configuration file. The two rows with text after the
  // format word belong together: "ANSI2 " fails because its blank is within the six characters
  // that are judged, while "ASCII2XYZ" passes because its surplus starts at the seventh.
  const struct {
    const char* what;
    int line;
    std::string value;
    Field field;
    std::string expected;
  } cases[] = {
      {"format upper-cased", 9, "ansi2", format, "ANSI2"},
      {"format with a blank after it", 9, "ANSI2 ", format, kUsage},
      {"only six characters reach the format", 9, "ASCII2XYZ", format, "ASCII2"},
      {"unknown format", 9, "VT100", format, kUsage},
      {"empty format", 9, "", format, kUsage},
      {"no format line", 9, kMissing, format, kUsage},
      {"tone upper-cased", 10, "normal", tone, "NORMAL"},
      {"tone with a leading blank", 10, " NORMAL", tone, "BRIGHT"},
      {"nine lines", 10, kMissing, tone, "BRIGHT"},
      {"drive letter", 4, "D:\\MAIL\\OUT.LOG", drive, "4"},
      {"no drive letter", 4, "\\MAIL\\OUT.LOG", drive, "0"},
      {"log path as written", 4, "c:\\mail\\low.log", export_log, "c:\\mail\\low.log|c:\\mail\\"},
      {"long log path kept whole", 4, kLongDirectory + "out.log", export_log,
       kLongDirectory + "out.log|" + kLongDirectory},
      {"bulletin name", 5, "C:\\PCB\\BLT1.TXT", name, "BLT1"},
      {"bulletin name upper-cased", 5, "c:\\pcb\\Blt1.txt", name, "BLT1"},
      {"byte order mark skipped", 1, "\xEF\xBB\xBFMy BBS", system, "My BBS"},
      {"twelve-character bulletin name", 5, "C:\\PCB\\ABCDEFGHIJKL", name, "ABCDEFGH"},
      {"bulletin name without directory", 5, "blt9.ans", name, "BLT9"},
      {"system name cut to 60", 1, std::string(75, 's'), system, std::string(60, 's')},
      {"blanks are kept", 1, "  My BBS  ", system, "  My BBS  "},
      {"network name cut to 18", 3, std::string(25, 'n'), network, std::string(18, 'n')},
  };
  for (const auto& c : cases) {
    // A new host for each row, so that no bulletin or error file of an earlier stop is carried
    // over.
    platform::FakePlatform host;
    for (const auto& file : fake.files.FileNames()) host.files.SetFile(file, "");
    std::vector<std::string> lines = kBaseLines;
    if (c.value == kMissing) {
      lines.resize(c.line - 1);
    } else {
      lines[c.line - 1] = c.value;
    }
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(lines));
    TalmarkRun reading(host.platform, {"TALMARK.CFG"});
    reading.HomeDir = "C:\\TALMARK\\";
    std::string result;
    try {
      ReadConfig(reading);
      result = c.field(reading.config);
    } catch (const common::OrderlyStop& stop) {
      // The usage stop is known by its message text. Any other stop yields its own text, so a row
      // that fails for another reason, such as a log that did not open, shows that reason in the
      // mismatch.
      result = stop.message.text == "Command line/configuration option error" ? kUsage
                                                                              : stop.message.text;
    }
    EXPECT_EQ(c.expected, result) << c.what;
  }
}

// Every word of the format table, in upper or lower case, is read as its
// format.
TEST_F(ConfigTest, EveryFormatWordReadsAsItsFormat) {
  // Walks the table itself, so a format added there is tested without a change here.
  for (const DisplayFormatRow& row : DisplayFormats()) {
    std::string lower(row.word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& written : {std::string(row.word), lower}) {
      platform::FakePlatform host;
      for (const auto& file : fake.files.FileNames()) host.files.SetFile(file, "");
      std::vector<std::string> lines = kBaseLines;
      lines[8] = written;
      host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(lines));
      TalmarkRun reading(host.platform, {"TALMARK.CFG"});
      reading.HomeDir = "C:\\TALMARK\\";
      ReadConfig(reading);
      // Compares words and not enumerators, so a failure prints readable names.
      EXPECT_EQ(row.word, RowOf(reading.config.Format).word) << written;
    }
  }
}

// A bare name is looked for in the home directory; a name with a directory
// or a drive is used as it stands.
TEST_F(ConfigTest, WhereTheConfigurationIsLookedFor) {
  const struct {
    const char* argument;
    const char* found;  // the system name of the file that was read
  } cases[] = {
      {"talmark.cfg", "home"},
      {"./talmark.cfg", "current"},
      {"..\\X.CFG", "root"},
      {"C:X.CFG", "root"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform host;
    for (const auto& file : fake.files.FileNames()) host.files.SetFile(file, "");
    auto with_name = [](const char* system_name) {
      std::vector<std::string> lines = kBaseLines;
      lines[0] = system_name;
      return DosText(lines);
    };
    // All three candidates exist in every case. A wrong lookup therefore reads another file and
    // shows its tag, where a single file would only give a failed open. "./" leads to C:\WORK, the
    // fake's current directory, and "C:X.CFG" is expected at the root of the drive and not in the
    // home directory.
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", with_name("home"));
    host.files.SetFile("C:\\WORK\\TALMARK.CFG", with_name("current"));
    host.files.SetFile("C:\\X.CFG", with_name("root"));
    TalmarkRun reading(host.platform, {c.argument});
    reading.HomeDir = "C:\\TALMARK\\";
    ReadConfig(reading);
    EXPECT_EQ(c.found, reading.config.SystemName) << c.argument;
  }
}

// Five ways to have no usable configuration, from no argument at all to a close that fails after
// the reading. They share the screen and the message and differ in the line that the error file
// adds.
TEST_F(ConfigTest, UnusableFileShowsTheUsageScreen) {
  const struct {
    const char* what;
    std::function<void(platform::FakePlatform&)> arrange;
    std::vector<std::string> arguments;
    const char* entry_line;  // the entry's line after StopMessage
  } cases[] = {
      {"no argument", [](auto&) {}, {}, "No configuration file used, example: TALMARK TALMARK.CFG"},
      {"no such file", [](auto&) {}, {"NONE.CFG"}, "Command Line: TALMARK NONE.CFG"},
      {"unreadable file",
       [](auto& host) {
         host.files.unreadable.insert(platform::FakeFileSystem::Key("C:\\TALMARK\\TALMARK.CFG"));
       },
       {"TALMARK.CFG"},
       "Command Line: TALMARK TALMARK.CFG"},
      {"a read fails",
       [](auto& host) {
         // The pair is the number of the call that fails and the error code it fails with: here
         // the first read, with code 100.
         host.files.fail_read = {1, 100};
       },
       {"TALMARK.CFG"},
       "Command Line: TALMARK TALMARK.CFG"},
      {"the close fails",
       [](auto& host) {
         // All lines have been read by the time the close fails, yet the configuration is still
         // refused.
         host.files.fail_close = {1, 101};
       },
       {"TALMARK.CFG"},
       "Command Line: TALMARK TALMARK.CFG"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform host;
    for (const auto& file : fake.files.FileNames()) host.files.SetFile(file, "");
    // Written before arrange runs, so that a case can spoil a file that is otherwise good.
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(kBaseLines));
    c.arrange(host);
    TalmarkRun reading(host.platform, c.arguments);
    reading.HomeDir = "C:\\TALMARK\\";
    EXPECT_THROW(ReadConfig(reading), common::OrderlyStop) << c.what;
    EXPECT_EQ("Syntax: TALMARK TALMARK.CFG (any file name). Format as follows:",
              host.screen.RowText(1))
        << c.what;
    const std::string entry = host.files.File("C:\\TALMARK\\TALMARK.ERR").value_or("");
    // Looks for both lines as one string with their line ends, which also proves that the second
    // follows the first directly.
    EXPECT_NE(std::string::npos, entry.find("Command line/configuration option error\r\n" +
                                            std::string(c.entry_line) + "\r\n"))
        << c.what << ": " << entry;
  }
}

// Standard error names the failure that ended the reading: the read's, or
// the close's when the close fails after it.
TEST_F(ConfigTest, StandardErrorNamesTheFailureThatEndedTheReading) {
  // The part common to the four diagnostics; after it come the full path and the system's text for
  // the error code.
  const std::string usage = "talmark: Command line/configuration option error: ";
  const struct {
    const char* what;
    int read_code, close_code;  // 0: no failure
    std::string diagnostic;
  } cases[] = {
      {"a read fails", 100, 0, usage + "C:\\TALMARK\\TALMARK.CFG: Input/output error"},
      {"the close fails", 0, 101, usage + "C:\\TALMARK\\TALMARK.CFG: No space left on device"},
      {"both fail", 100, 5, usage + "C:\\TALMARK\\TALMARK.CFG: Permission denied"},
      {"the open fails", 0, 0, usage + "C:\\TALMARK\\NONE.CFG: No such file or directory"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform host;
    // Line 10 runs past the reader's first block: the read that fails is
    // the second, after line 9.
    std::vector<std::string> lines = kBaseLines;
    lines[9] = std::string(70000, 'x');
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(lines));
    // Nine good lines have been delivered when this read fails, so the case also shows that a
    // broken read is not taken for a short file with its missing line read as empty.
    if (c.read_code != 0) host.files.fail_read = {2, c.read_code};
    if (c.close_code != 0) host.files.fail_close = {1, c.close_code};
    // The row without a failure code is the one for the failed open, so it names a file that does
    // not exist.
    const bool opens = c.read_code != 0 || c.close_code != 0;
    TalmarkRun reading(host.platform, {opens ? "TALMARK.CFG" : "NONE.CFG"});
    reading.HomeDir = "C:\\TALMARK\\";
    EXPECT_THROW(ReadConfig(reading), common::OrderlyStop) << c.what;
    ASSERT_FALSE(host.diagnostics.lines.empty()) << c.what;
    // Just the first diagnostic line is compared. When both calls fail, it carries the close's
    // code 5, "Permission denied", and not the read's 100.
    EXPECT_EQ(c.diagnostic, host.diagnostics.lines.front()) << c.what;
  }
}

// Whichever log is missing, both bulletins must be left in their empty form, so that neither goes
// on showing an earlier day's figures. The message has to reach the screen and the error file too.
TEST_F(ConfigTest, MissingLogWritesBothEmptyBulletinsAndStops) {
  const struct {
    const char* missing;
    const char* message;
  } cases[] = {
      {"C:\\MAIL\\OUT.LOG", "Unable to locate C:\\MAIL\\OUT.LOG"},
      {"C:\\MAIL\\IN.LOG", "Unable to locate C:\\MAIL\\IN.LOG"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform host;
    host.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(kBaseLines));
    host.files.SetFile("C:\\MAIL\\OUT.LOG", "");
    host.files.SetFile("C:\\MAIL\\IN.LOG", "");
    // Both logs are made first and one is taken away, so the other is present and the stop can be
    // due to this one alone.
    host.files.Remove(c.missing);
    // Cursor and StatusRow are both set to row 2, where the stop message is expected behind three
    // blanks.
    host.screen.MoveCursor(1, 2);
    TalmarkRun reading(host.platform, {"TALMARK.CFG"});
    reading.HomeDir = "C:\\TALMARK\\";
    reading.StatusRow = 2;
    EXPECT_EQ(c.message, common::CaughtStopText([&] { ReadConfig(reading); })) << c.missing;
    EXPECT_EQ(std::string("   ") + c.message, host.screen.RowText(2));
    const std::string export_bulletin = host.files.File("C:\\PCB\\BLT1.TXT").value_or("");
    const std::string import_bulletin = host.files.File("C:\\PCB\\BLT2.TXT").value_or("");
    EXPECT_NE(std::string::npos, export_bulletin.find("No Export Entries Found!")) << c.missing;
    EXPECT_NE(std::string::npos, import_bulletin.find("No Import Entries Found!")) << c.missing;
    EXPECT_NE(std::string::npos, host.files.File("C:\\TALMARK\\TALMARK.ERR")
                                     .value_or("")
                                     .find(std::string(c.message) + "\r\n"));
  }
}

// A configuration name holding a byte 0 (a caller passing any text, not a
// shell) names no file, though the part before the byte 0 is one: the
// usage screen and its entry, and nothing else is made.
TEST(ConfigName, HoldingAByteZeroNamesNoFile) {
  // Real files and locks here, while screen, clock and the rest stay fake. The program directory
  // is the test directory, so the bare name is looked for there.
  platform::TestDirectory dir;
  dir.WriteFile("TALMARK.CFG", DosText(kBaseLines));
  platform::FakePlatform fake;
  fake.environment.program_directory = dir.path() + "/";
  platform::HostFileSystem files;
  platform::HostLogLocks locks;
  platform::Platform host{fake.screen,   files,           fake.clock,       fake.environment,
                          fake.archiver, fake.user_break, fake.diagnostics, locks};
  // The length is given because the constructor without it would stop at the byte 0 and name the
  // existing file: 11 characters, the zero and 4 more make 16.
  const std::string name("talmark.cfg\0junk", 16);
  EXPECT_EQ(1, RunTalmark(host, {name}));
  const std::string separator(common::kErrorSeparator);
  // The name is shown upper-cased and whole, with the byte 0 still in it.
  const std::string shown("TALMARK.CFG\0JUNK", 16);
  // Compares the whole file, so a second entry or a stray line would fail as well.
  EXPECT_EQ(
      DosText({separator, "Error on: 12-21-95 - 10:15p", "Network Name Unknown!",
               "Command line/configuration option error", "Command Line: TALMARK " + shown,
               "File not found: " + shown + "! Is this a valid configuration file?", separator}),
      dir.ReadFile("TALMARK.ERR"));
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    made.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(made.begin(), made.end());
  EXPECT_EQ((std::vector<std::string>{"TALMARK.CFG", "TALMARK.ERR"}), made);
}

}  // namespace
}  // namespace talmark

namespace talmark {
namespace {

// A screen that notes what its first row showed at every flush, the moment
// a terminal is brought up to date.
class FlushRecordingScreen : public platform::ScreenModel {
 public:
  // Takes a copy of the row's text at this moment; looking at the model after the run could not
  // tell what had been shown earlier.
  void Flush() override { shown_at_flush.push_back(RowText(1)); }
  std::vector<std::string> shown_at_flush;
};

// "Configuring!" stays up while the file is read, so the terminal must get
// it before the read, not at a later repaint when it is already covered.
TEST(ReadConfig, ConfiguringIsShownBeforeTheFileIsRead) {
  platform::FakePlatform fake;
  FlushRecordingScreen screen;
  platform::Platform host{screen,        fake.files,      fake.clock,      fake.environment,
                          fake.archiver, fake.user_break, fake.diagnostics};
  fake.files.SetFile("C:\\TALMARK\\TALMARK.CFG", DosText(kBaseLines));
  fake.files.SetFile("C:\\MAIL\\OUT.LOG", "");
  fake.files.SetFile("C:\\MAIL\\IN.LOG", "");
  TalmarkRun run(host, {"TALMARK.CFG"});
  run.HomeDir = "C:\\TALMARK\\";
  ReadConfig(run);
  // Compares the whole list, so one flush is expected during ReadConfig, and it must come while
  // the text is on row 1.
  EXPECT_EQ(std::vector<std::string>{"Configuring!"}, screen.shown_at_flush);
  EXPECT_EQ(0x8E, screen.At(1, 1).attribute);
  EXPECT_EQ(1, screen.CursorColumn());
}

}  // namespace
}  // namespace talmark
