/*
 * Checks the usage screen as a user sees it, by text and by colour, on a colour and on a
 * monochrome display, and then the entry it leaves in the error file. UsageScreen does not return,
 * so each test expects common::OrderlyStop first and inspects the fake platform afterwards.
 */
#include "talmark/usage_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_end.h"
#include "platform/fake_platform.h"

namespace talmark {
namespace {

constexpr const char* kRows[] = {
    "Syntax: TALMARK TALMARK.CFG (any file name). Format as follows:",
    "(1) My BBS: Name of your system for the bulletin titles, 60 characters!",
    "(2) Any text: This line is read and not used.",
    "(3) Network: Network name (Intelec, etc.), case sensitive, 18 characters!",
    "(4) C:\\FPOST1.LOG: Full path and name for Mail Export Log.",
    "(5) C:\\BLT1: Full path and name for Export bulletin.",
    "(6) C:\\FPOST2.LOG: Full path and name for Mail Import Log.",
    "    Lines #4 and #6 can be same if Export/Import logs are in one file.",
    "(7) C:\\BLT2: Full path and name for Import bulletin.",
    "(8) C:\\BLT3: Full path and name for last mail transfer bulletin.",
    "(9) Format: Must be one of the following:",
    "    PCB use PCBoard codes and IBM extended graphic characters.",
    "    PCB2 use PCBoard codes and no IBM extended graphic characters.",
    "    ANSI use Ansi codes and no IBM extended graphic characters.",
    "    ANSI2 use Ansi codes and IBM extended graphic characters.",
    "    ASCII no color and no IBM extended graphic characters.",
    "    ASCII2 no color and IBM extended graphic characters.",
    "(10) Text Tone Bright or Normal. Default=BRIGHT",
    "    zip must be somewhere in your path (used for rollovers).",
    "    Any errors are written to TALMARK.ERR in the home directory (TALMARK)!",
    "Talmark v2-A | Fen-Post Version | for POSIX hosts",
};

TEST(UsageScreen, RowsAndColours) {
  platform::FakePlatform fake;
  TalmarkRun run(fake.platform, {});
  // Old text and a cursor on row 9 show that the screen is cleared and drawing starts at the top.
  fake.screen.Write("earlier text");
  fake.screen.MoveCursor(1, 9);
  EXPECT_THROW(UsageScreen(run), common::OrderlyStop);

  for (int row = 1; row <= 21; ++row) EXPECT_EQ(kRows[row - 1], fake.screen.RowText(row)) << row;
  EXPECT_EQ("", fake.screen.RowText(22));
  // The last row is ended too, so the cursor waits on the empty row below it.
  EXPECT_EQ(22, fake.screen.CursorRow());

  // Mostly the columns where a colour begins. On row 1, "Syntax: " fills columns 1 to 8 and the 19
  // characters of the command 9 to 27, so " (" begins at 28 and "any file name" at 30. Rewording a
  // piece moves the columns after it on that row.
  const struct {
    int column, row, attribute;
  } cells[] = {
      {1, 1, 0x80 | 14},  // "Syntax: " blinks
      {9, 1, 15},        {28, 1, 14},  {30, 1, 11},  {43, 1, 14},  {47, 1, 10},  {1, 4, 14},
      {2, 4, 11},        {3, 4, 14},   {4, 4, 15},   {14, 4, 14},  // "(3) Network: ", then 14
      {1, 8, 11},        {5, 12, 15},  {8, 12, 14},  {1, 18, 14},  {3, 18, 11},  {4, 18, 14},
      {5, 18, 15},       {16, 18, 14}, {33, 18, 12}, {5, 19, 15},  {8, 19, 14},  {41, 19, 11},
      {59, 19, 14},      {1, 20, 14},  {31, 20, 15}, {42, 20, 14}, {66, 20, 15}, {73, 20, 14},
      {1, 21, 11},       {13, 21, 6},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(c.attribute, fake.screen.At(c.column, c.row).attribute)
        << "column " << c.column << ", row " << c.row;
  }
}

TEST(UsageScreen, MonochromeIsOneAttribute) {
  platform::FakePlatform fake;
  platform::ScreenModel mono(25, 1, true);
  // Only the screen is replaced; the files, clock and other services remain those of fake. The run
  // refers to host, so host has to be declared before it.
  platform::Platform host{mono,          fake.files,      fake.clock,      fake.environment,
                          fake.archiver, fake.user_break, fake.diagnostics};
  TalmarkRun run(host, {});
  // Has to come before the drawing, so that the run knows the display is monochrome when
  // UsageScreen asks for its colours.
  run.screen.DetectDisplay();
  EXPECT_THROW(UsageScreen(run), common::OrderlyStop);
  for (int row = 1; row <= 21; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT stops at the first wrong cell; EXPECT could report up to 21 * 80 = 1680 of them.
      ASSERT_EQ(platform::kDefaultAttribute, mono.At(column, row).attribute)
          << column << "," << row;
    }
  }
}

TEST(UsageScreen, WritesItsEntry) {
  platform::FakePlatform fake;
  // No arguments and no configuration, so the entry holds "Network Name Unknown!" and the line
  // with the example command.
  TalmarkRun run(fake.platform, {});
  run.HomeDir = "C:\\TALMARK\\";
  run.stamp = {"12-21-95", "Thursday", "10:15p"};
  EXPECT_THROW(UsageScreen(run), common::OrderlyStop);
  // Spelled out and not taken from common::kErrorSeparator, so a change to that constant makes
  // this test fail.
  const std::string sep = "***************************************************************\r\n";
  EXPECT_EQ(sep +
                "Error on: 12-21-95 - 10:15p\r\nNetwork Name Unknown!\r\n"
                "Command line/configuration option error\r\n"
                "No configuration file used, example: TALMARK TALMARK.CFG\r\n" +
                sep,
            fake.files.File("C:\\TALMARK\\TALMARK.ERR"));
}

}  // namespace
}  // namespace talmark
