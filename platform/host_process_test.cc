/*
 * Exercises the archiver, the environment and the break signal against real processes, variables
 * and signals. The first archiver test puts a recording script in the place of zip to see the
 * exact arguments and each way of ending; the second needs zip and unzip installed and checks the
 * data itself. The variables that steer the script are set before each call, because the child
 * process inherits them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "platform/host_archiver.h"
#include "platform/host_break_signal.h"
#include "platform/host_environment.h"
#include "platform/test_directory.h"

namespace platform {
namespace {

// A stand-in zip that records its arguments, one per line, and ends as
// told by ZIP_END ("exit N" or "kill").
void InstallStandInZip(const TestDirectory& dir) {
  // "$@" in quotes keeps each argument whole, so one with a space stays on one line. For ZIP_END
  // "exit 12", the expansion strips "exit " and the script ends with 12.
  dir.WriteFile("bin/zip",
                "#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ZIP_ARGS\"\n"
                "[ \"$ZIP_END\" = kill ] && kill -9 $$\n"
                "exit ${ZIP_END#exit }\n");
  ::chmod((dir.path() + "/bin/zip").c_str(), 0755);
}

TEST(HostArchiver, RunsZipWithoutAShellAndReportsHowItEnded) {
  TestDirectory dir;
  InstallStandInZip(dir);
  dir.WriteFile("mail/fpost1.log", "log");
  const std::string args_file = dir.path() + "/args";
  ScopedVariable path("PATH", (dir.path() + "/bin").c_str());
  ScopedVariable record("ZIP_ARGS", args_file.c_str());
  ScopedVariable drive("DOS_DRIVE_C", dir.path().c_str());
  HostArchiver archiver;

  {
    ScopedVariable end("ZIP_END", "exit 0");
    const ArchiveOutcome outcome =
        archiver.Add("C:\\MAIL\\TM120595.ZIP", "C:\\MAIL\\FPOST1.LOG", "C:\\MAIL\\");
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ("-q\n-9\n-j\n-nw\n-b\n" + dir.path() + "/mail/\n" + dir.path() +
                  "/mail/TM120595.ZIP\n" + dir.path() + "/mail/fpost1.log\n",
              dir.ReadFile("args"));
  }
  {
    ScopedVariable end("ZIP_END", "exit 12");
    // Names that begin with "-" must reach zip as "./-A.ZIP" and the like, or it would read them
    // as options. The ";" and "*" arrive unchanged, which shows that no shell has expanded them.
    const ArchiveOutcome outcome = archiver.Add("-A.ZIP", "-x;rm *", "-W");
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.exited_normally);
    EXPECT_EQ(12, outcome.exit_code);
    EXPECT_EQ("-q\n-9\n-j\n-nw\n-b\n./-W\n./-A.ZIP\n./-x;rm *\n", dir.ReadFile("args"));
  }
  {
    ScopedVariable end("ZIP_END", "kill");
    // The script kills itself, so the process did start but left no exit code; callers have to
    // look at exited_normally before exit_code.
    const ArchiveOutcome outcome = archiver.Add("A.ZIP", "MAIL\\FPOST1.LOG", "");
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.exited_normally);
  }
  {
    ScopedVariable unmapped("DOS_DRIVE_Q", nullptr);
    // A path that does not resolve is refused before any process is started.
    EXPECT_FALSE(archiver.Add("Q:\\A.ZIP", "MAIL\\FPOST1.LOG", "").started);
  }
  // This directory exists but holds no zip, so a program that cannot be found is reported as not
  // started.
  ScopedVariable no_zip("PATH", (dir.path() + "/mail").c_str());
  EXPECT_FALSE(archiver.Add("A.ZIP", "MAIL\\FPOST1.LOG", "").started);
}

// The real zip and unzip: a member read back byte for byte, whatever its
// name holds, and an archive that does not read whole told apart.
TEST(HostArchiver, ReadsMembersBackAndTestsArchives) {
  TestDirectory dir;
  // The long line makes the member far larger than one 4096-byte read, and the "\r\n" ends would
  // show any conversion of line ends.
  const std::string content = "line one\r\n" + std::string(200000, 'x') + "\r\n";
  // The name would be an option by its first character and a pattern by its brackets and star, so
  // it matches only if the archiver guards against both.
  dir.WriteFile("-x[1]*.log", content);
  // Writing this file makes the work directory exist for the Add call below.
  dir.WriteFile("work/.keep", "");
  dir.WriteFile("junk.zip", "not an archive");
  ScopedVariable drive("DOS_DRIVE_C", dir.path().c_str());
  HostArchiver archiver;
  ASSERT_TRUE(archiver.Add("C:\\T.ZIP", "C:\\-x[1]*.log", "C:\\WORK\\").succeeded());
  EXPECT_TRUE(archiver.Test("C:\\T.ZIP").succeeded());
  EXPECT_EQ(9, archiver.Test("C:\\JUNK.ZIP").exit_code);

  const auto read_all = [](InputFile& file) {
    std::string bytes;
    char block[4096];
    // A count of 0 ends the loop for the end of data and for a failed read alike, so the Close
    // status has to be checked as well.
    for (BytesRead got; (got = file.Read(block, sizeof block)).count > 0;)
      bytes.append(block, got.count);
    return bytes;
  };
  Opened<InputFile> member = archiver.OpenMember("C:\\T.ZIP", "C:\\-x[1]*.log");
  ASSERT_EQ(0, member.status.code());
  EXPECT_EQ(content, read_all(*member.file));
  EXPECT_EQ(0, member.file->Close().code());

  Opened<InputFile> missing = archiver.OpenMember("C:\\T.ZIP", "C:\\JUNK.ZIP");
  // Opening succeeds even though the archive has no such member. The failure shows only in the
  // status of Close, after a read that looks like an empty file.
  ASSERT_EQ(0, missing.status.code());
  EXPECT_EQ("", read_all(*missing.file));
  EXPECT_NE(0, missing.file->Close().code());
}

TEST(HostEnvironment, ProgramDirectoryAndVariables) {
  // Neither lookup below needs a console or a break signal, so both pointers may be null here.
  HostEnvironment environment(nullptr, nullptr);
  const std::string directory = environment.ProgramDirectory("platform_tests");
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ('/', directory.front());
  EXPECT_EQ('/', directory.back());
  struct stat status;
  // The name is appended directly, which works only because the directory ends with "/". The test
  // program must be called platform_tests for the file to be found.
  EXPECT_EQ(0, ::stat((directory + "platform_tests").c_str(), &status));

  ScopedVariable set("TALMARK_TEST_VARIABLE", "C:\\BBS");
  EXPECT_EQ("C:\\BBS", environment.Variable("TALMARK_TEST_VARIABLE"));
  ScopedVariable unset("TALMARK_TEST_UNSET", nullptr);
  EXPECT_EQ(std::nullopt, environment.Variable("TALMARK_TEST_UNSET"));
}

TEST(HostBreakSignal, EveryBreakSignalSetsTheFlagUntilDisarmed) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    // A new object in each round starts with the flag clear and its handlers installed. raise
    // returns only after the handler has run, so the flag can be checked at once.
    HostBreakSignal user_break;
    EXPECT_FALSE(user_break.Requested());
    ::raise(signal_number);
    EXPECT_TRUE(user_break.Requested()) << signal_number;
    // Disarm clears the flag and ignores later signals without restoring the default action, which
    // would end the test program at the second raise.
    user_break.Disarm();
    EXPECT_FALSE(user_break.Requested()) << signal_number;
    ::raise(signal_number);  // still caught: the test goes on
  }
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGHUP, SIG_DFL);
  ::signal(SIGQUIT, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
}

}  // namespace
}  // namespace platform
