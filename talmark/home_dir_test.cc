#include "talmark/home_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_end.h"
#include "platform/fake_platform.h"
#include "talmark/stops.h"

namespace talmark {
namespace {

// Where the home directory comes from, and where its entries go then: the
// program's own directory is only a fallback, and one of the system keeps
// no TALMARK.ERR (standard error alone takes the entry); a TALMARK the
// sysop sets is used as it is.
TEST(FindHomeDir, Table) {
  const struct {
    std::string program_directory;
    const char* variable;  // nullptr: TALMARK not set
    std::string home;
    bool variable_is_directory = false;
    std::string error_file = home + "TALMARK.ERR";  // "" for none
  } cases[] = {
      {"C:\\BBS\\Talmark\\", nullptr, "C:\\BBS\\Talmark\\"},
      {"/srv/bbs/bin/", "C:\\OTHER", "/srv/bbs/bin/"},
      // An installed program's directory is not its user's: the variable wins.
      {"/usr/bin/", "/srv/bbs", "/srv/bbs\\", true},
      {"/usr/bin/", "/srv/bbs/", "/srv/bbs/", true},
      {"", "C:\\BBS\\TOOLS", "C:\\BBS\\TOOLS\\"},
      {"", "c:\\bbs\\tools\\", "c:\\bbs\\tools\\"},
      {"/usr/bin/", nullptr, "/usr/bin/", false, ""},
      {"/usr/local/bin/", "", "/usr/local/bin/", false, ""},
      {"/", nullptr, "/", false, ""},
      {"/usrdata/bin/", nullptr, "/usrdata/bin/"},
      {"/usr/bin/", "/usr/bin", "/usr/bin\\", true},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    if (c.variable_is_directory) fake.files.SetFile(std::string(c.variable) + "/talmark.cfg", "");
    fake.environment.program_directory = c.program_directory;
    if (c.variable) fake.environment.variables["TALMARK"] = c.variable;
    TalmarkRun run(fake.platform, {"TALMARK.CFG"});
    FindHomeDir(run);
    const std::string what = c.program_directory + " / " + (c.variable ? c.variable : "");
    EXPECT_EQ(c.home, run.HomeDir) << what;

    WriteErrorFile(run, common::MakeStopMessage("Conference count was zero"));
    std::vector<std::string> error_files;
    for (const std::string& name : fake.files.FileNames()) {
      if (name.ends_with("TALMARK.ERR")) error_files.push_back(name);
    }
    const std::vector<std::string> expected =
        c.error_file.empty()
            ? std::vector<std::string>{}
            : std::vector<std::string>{platform::FakeFileSystem::Key(c.error_file)};
    EXPECT_EQ(expected, error_files) << what;
    EXPECT_EQ(std::vector<std::string>{"talmark: Conference count was zero"},
              fake.diagnostics.lines)
        << what;
  }
}

// A long host path is kept whole.
TEST(FindHomeDir, LongDirectoryKeptWhole) {
  platform::FakePlatform fake;
  fake.environment.program_directory = "/" + std::string(150, 'd') + "/";
  TalmarkRun run(fake.platform, {});
  FindHomeDir(run);
  EXPECT_EQ("/" + std::string(150, 'd') + "/", run.HomeDir);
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

  // Nor is a current directory of the system given an error file.
  platform::FakePlatform from_root;
  from_root.environment.program_directory = "";
  from_root.environment.current_directory = "/";
  TalmarkRun rooted(from_root.platform, {"TALMARK.CFG"});
  EXPECT_THROW(FindHomeDir(rooted), common::OrderlyStop);
  EXPECT_EQ(std::vector<std::string>{}, from_root.files.FileNames());
  EXPECT_EQ(
      std::vector<std::string>{"talmark: TALMARK.EXE not in current DIR, PATH or Environment"},
      from_root.diagnostics.lines);
}

}  // namespace
}  // namespace talmark
