#include "common/orphan_temporaries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace common {
namespace {

// Only what a gone process made goes: the run's own temporaries and those
// of a run still going stay, and so does every other name.
TEST(RemoveOrphanTemporaries, RemovesWhatNoLiveProcessOwns) {
  platform::FakePlatform fake;
  fake.environment.running_processes = {200};
  for (const char* name :
       {"C:\\PCB\\BLT1.TXT", "C:\\PCB\\BLT1.TXT.100-1.$$$", "C:\\PCB\\BLT1.TXT.200-3.$$$",
        "C:\\PCB\\BLT2.TXT.4711-1.$$$", "C:\\PCB\\NOTES.1-2.TXT", "C:\\PCB\\MAIL.$$$",
        "C:\\PCB\\SUB\\X.1-1.$$$"}) {
    fake.files.SetFile(name, "x");
  }
  // A gone run's month archive directory, with the archiver's temporary
  // in it.
  const std::string gone = "C:\\PCB\\TM120595.ZIP.300-1.$$$\\";
  fake.files.SetFile(gone + "zi123456", "part of an archive");

  RemoveOrphanTemporaries(fake.files, fake.environment, "C:\\PCB\\");

  const std::vector<std::string> kept = {
      "C:\\PCB\\BLT1.TXT", "C:\\PCB\\BLT1.TXT.200-3.$$$", "C:\\PCB\\BLT2.TXT.4711-1.$$$",
      "C:\\PCB\\MAIL.$$$", "C:\\PCB\\NOTES.1-2.TXT",      "C:\\PCB\\SUB\\X.1-1.$$$"};
  EXPECT_EQ(fake.files.FileNames(), kept);
  EXPECT_FALSE(fake.files.Exists(gone));
}

TEST(RemoveLeftoverTemporaryLog, KeepsALogThatIsTheTemporaryFile) {
  platform::FakePlatform fake;
  fake.files.SetFile("C:\\MAIL\\FEN.LOG", "log");
  fake.files.SetFile("C:\\MAIL\\MAIL.$$$", "left by a killed run");
  RemoveLeftoverTemporaryLog(fake.files, "C:\\MAIL\\FEN.LOG", "C:\\MAIL\\MAIL.$$$");
  EXPECT_FALSE(fake.files.File("C:\\MAIL\\MAIL.$$$"));

  fake.files.Link("C:\\MAIL\\MAIL.$$$", "C:\\MAIL\\FEN.LOG");
  RemoveLeftoverTemporaryLog(fake.files, "C:\\MAIL\\FEN.LOG", "C:\\MAIL\\MAIL.$$$");
  RemoveLeftoverTemporaryLog(fake.files, "C:\\MAIL\\MAIL.$$$", "C:\\MAIL\\MAIL.$$$");
  EXPECT_EQ(fake.files.File("C:\\MAIL\\MAIL.$$$"), "log");
}

}  // namespace
}  // namespace common
