/*
 * Checks the empty bulletins against a fake file system and screen. The fixture sets up a run
 * whose title is 54 characters wide, and its helper writes one form to a scratch file and returns
 * the bytes. The first tests spell out the expected text in plain, least-width and coloured form;
 * the last two compare the real bulletin paths with the helper's output, so they check where the
 * text goes and what a failed creation does.
 */
#include "talmark/empty_bulletin.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/caught_stop.h"
#include "common/line_end_styles.h"
#include "common/run_end.h"
#include "platform/fake_platform.h"
#include "platform/temporary_names.h"

namespace talmark {
namespace {

// The escape character that begins each ANSI colour sequence.
const std::string kEsc = "\x1b";

using common::DosText;

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

struct EmptyBulletinTest : ::testing::Test {
  EmptyBulletinTest() {
    run.config.SystemName = "My BBS";
    // Seven letters here, with Export and Thursday, make the title 54 characters, so the block is
    // 56 wide.
    run.config.NetworkName = "Intelec";
    run.config.Format = DisplayFormat::kAscii;
    run.config.ExportBulletinPath = "C:\\PCB\\BLT1.TXT";
    run.config.ImportBulletinPath = "C:\\PCB\\BLT2.TXT";
    run.stamp = {"12-21-95", "Thursday", "10:15p"};
  }
  // Every text but "Export" selects the import form. OUT.TXT is made anew by each call and closed
  // before it is read back.
  std::string Empty(const char* direction) {
    common::DosTextWriter file(fake.files.Create("OUT.TXT").file);
    WriteEmptyBulletin(run, file,
                       std::string_view(direction) == "Export" ? common::Direction::kExport
                                                               : common::Direction::kImport);
    file.Close();
    return *fake.files.File("OUT.TXT");
  }
  // Must stand before run, which is built from fake.platform: members are initialised in the order
  // of their declaration.
  platform::FakePlatform fake;
  TalmarkRun run{fake.platform, {"TALMARK.CFG"}};
};

// The margin of a 56-column block on the 79-column screen: (79 - 56) / 2 = 11, rounded down.
const std::string kMargin11(11, ' ');

TEST_F(EmptyBulletinTest, AsciiExample) {
  EXPECT_EQ(DosText({
                kMargin11 + Repeat("=", 24) + "(My BBS)" + Repeat("=", 24),
                kMargin11 + " Intelec Network Mail Export Status: Thursday, 12-21-95",
                kMargin11 + Repeat("-", 56),
                kMargin11 + "      ......... No Export Entries Found! .........",
                kMargin11 + "=(Talmark v2-A)" + Repeat("=", 41),
            }),
            Empty("Export"));
}

// A 45-character title still gets the least width, 48: pads of 1 and 2,
// a margin of 15.
TEST_F(EmptyBulletinTest, EmptyNetworkNameOnMondayGetsTheLeastWidth) {
  // Without the seven letters of the name and with Monday for Thursday the title shrinks from 54
  // to 45 characters, and 45 + 2 is below 48.
  run.config.NetworkName = "";
  run.config.SystemName = "";
  run.stamp.TodayName = "Monday";
  const std::string margin(15, ' ');
  EXPECT_EQ(DosText({
                margin + Repeat("=", 23) + "()" + Repeat("=", 23),
                margin + "  Network Mail Import Status: Monday, 12-21-95",
                margin + Repeat("-", 48),
                margin + "  ......... No Import Entries Found! .........",
                margin + "=(Talmark v2-A)" + Repeat("=", 33),
            }),
            Empty("Import"));
}

// The width follows the title.
TEST_F(EmptyBulletinTest, Ansi2NormalByteForByte) {
  run.config.Format = DisplayFormat::kAnsi2;
  run.config.NormalTone = true;
  // The double and single rule characters of code page 437, which take the place of = and - in
  // this format.
  const std::string d(1, static_cast<char>(205)), s(1, static_cast<char>(196));
  // In this format and tone the sequences differ only in the two colour digits.
  auto code = [](const char* digits) { return kEsc + "[0;" + digits + ";2m"; };
  // The order of bytes counts: the two rules with names have the margin before their first code,
  // the three lines between them have it after. The footer ends with a sequence that resets the
  // colour.
  EXPECT_EQ(DosText({
                kMargin11 + code("32") + Repeat(d, 24) + "(" + code("31") + "My BBS" + code("32") +
                    ")" + Repeat(d, 24),
                code("37") + kMargin11 + " Intelec Network Mail Export Status: " + code("36") +
                    "Thursday, " + code("33") + "12-21-95",
                code("32") + kMargin11 + Repeat(s, 56),
                code("34") + kMargin11 + "      ......... " + code("35") +
                    "No Export Entries Found!" + code("34") + " .........",
                kMargin11 + code("32") + d + "(" + code("31") + "Talmark v2-A" + code("32") + ")" +
                    Repeat(d, 41) + kEsc + "[0;m",
            }),
            Empty("Export"));
}

TEST_F(EmptyBulletinTest, WriteEmptyBulletinsRewritesBoth) {
  // Only the export bulletin exists beforehand, so one path is replaced and the other created.
  fake.files.SetFile("C:\\PCB\\BLT1.TXT", "old export bulletin");
  WriteEmptyBulletins(run);
  EXPECT_EQ(Empty("Export"), fake.files.File("C:\\PCB\\BLT1.TXT"));
  EXPECT_EQ(Empty("Import"), fake.files.File("C:\\PCB\\BLT2.TXT"));
  // The writer's temporary file went with it.
  for (const std::string& name : fake.files.FileNames()) {
    EXPECT_FALSE(platform::TemporaryOwner(name)) << name;
  }
}

TEST_F(EmptyBulletinTest, UncreatableBulletinShowsTheUsageScreen) {
  // The directory takes no new file: the existing export bulletin is
  // rewritten in place, the missing import bulletin cannot be made.
  fake.files.SetFile("C:\\PCB\\BLT1.TXT", "old\r\n");
  fake.files.closed_directories.insert("C:\\PCB\\");
  const std::string stop = common::CaughtStopText([&] { WriteEmptyBulletins(run); });
  // The export bulletin is already complete when the import one fails, because it is written and
  // committed first.
  EXPECT_EQ(Empty("Export"), fake.files.File("C:\\PCB\\BLT1.TXT"));
  EXPECT_EQ("Command line/configuration option error", stop);
  EXPECT_EQ("Syntax: TALMARK TALMARK.CFG (any file name). Format as follows:",
            fake.screen.RowText(1));
}

}  // namespace
}  // namespace talmark
