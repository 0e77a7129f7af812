#include "talmark/home_dir.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_end.h"
#include "platform/fake_platform.h"

namespace talmark {
namespace {

TEST(FindHomeDir, Table) {
  const struct {
    std::string program_directory;
    const char* variable;  // nullptr: TALMARK not set
    std::string home;
    bool variable_is_directory = false;
  } cases[] = {
      {"C:\\BBS\\Talmark\\", nullptr, "C:\\BBS\\TALMARK\\"},
      {"/srv/bbs/bin/", "C:\\OTHER", "/SRV/BBS/BIN/"},
      // An installed program's directory is not its user's: the variable wins.
      {"/usr/bin/", "/srv/bbs", "/SRV/BBS\\", true},
      {"/usr/bin/", "/srv/bbs/", "/SRV/BBS/", true},
      {"", "C:\\BBS\\TOOLS", "C:\\BBS\\TOOLS\\"},
      {"", "c:\\bbs\\tools\\", "C:\\BBS\\TOOLS\\"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    if (c.variable_is_directory) fake.files.SetFile(std::string(c.variable) + "/talmark.cfg", "");
    fake.environment.program_directory = c.program_directory;
    if (c.variable) fake.environment.variables["TALMARK"] = c.variable;
    TalmarkRun run(fake.platform, {"TALMARK.CFG"});
    FindHomeDir(run);
    EXPECT_EQ(c.home, run.HomeDir)
        << c.program_directory << " / " << (c.variable ? c.variable : "");
  }
}

// A long host path is kept whole.
TEST(FindHomeDir, LongDirectoryKeptWhole) {
  platform::FakePlatform fake;
  fake.environment.program_directory = "/" + std::string(150, 'd') + "/";
  TalmarkRun run(fake.platform, {});
  FindHomeDir(run);
  EXPECT_EQ("/" + std::string(150, 'D') + "/", run.HomeDir);
}

TEST(FindHomeDir, NotFoundStopsWithAnEntryInTheCurrentDirectory) {
  platform::FakePlatform fake;
  fake.environment.program_directory = "";
  fake.screen.MoveCursor(1, 4);
  TalmarkRun run(fake.platform, {"TALMARK.CFG"});
  run.StatusRow = 4;
  run.stamp = {"12-21-95", "Thursday", "10:15p"};
  EXPECT_THROW(FindHomeDir(run), common::OrderlyStop);

  EXPECT_EQ("   TALMARK.EXE not in current DIR, PATH or Environment", fake.screen.RowText(4));
  const std::string sep = "***************************************************************\r\n";
  EXPECT_EQ(sep +
                "Error on: 12-21-95 - 10:15p\r\nNetwork Name Unknown!\r\n"
                "TALMARK.EXE not in current DIR, PATH or Environment\r\n"
                "Command Line: TALMARK TALMARK.CFG\r\n"
                "File not found: TALMARK.CFG! Is this a valid configuration file?\r\n" +
                sep,
            fake.files.File("C:\\WORK\\TALMARK.ERR"));
}

}  // namespace
}  // namespace talmark
