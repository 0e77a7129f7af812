// A Talmark run on the fake platform with a fixed configuration (My BBS on
// Intelec, Thursday 12-21-95 at 10:15p, bulletins in C:\PCB), as the fuzz
// targets use it: the log (or the two logs) comes from the input, the
// format, the tone, the free space and the archiver's answer from a
// setting byte.
#ifndef FUZZ_TALMARK_SETUP_H_
#define FUZZ_TALMARK_SETUP_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/fake_platform.h"
#include "talmark/shared_log_reading.h"

namespace fuzz {

inline constexpr const char* kExportLog = "C:\\MAIL\\FENPOST.LOG";
inline constexpr const char* kImportLog = "C:\\MAIL\\IMPORT.LOG";
inline constexpr const char* kTempLog = "C:\\MAIL\\MAIL.$$$";
inline constexpr const char* kErrorFile = "C:\\TALMARK\\TALMARK.ERR";
inline constexpr const char* kBulletins[] = {"C:\\PCB\\BLT1.TXT", "C:\\PCB\\BLT2.TXT",
                                             "C:\\PCB\\BLT3.TXT"};

struct TalmarkSetting {
  // Bits 0-2 the format (the rows of talmark's format table in their
  // order, PCB, PCB2, ANSI, ANSI2, ASCII, ASCII2, modulo their count),
  // bit 3 the normal tone, bits 4-5 the archiver (started and 0, not
  // started, exit code 12, killed), bit 6 too little free space.
  explicit TalmarkSetting(std::uint8_t byte) : bits(byte) {}
  std::uint8_t bits;
  bool ArchiverFails() const { return (bits >> 4 & 3) != 0; }
  bool LittleSpace() const { return (bits & 0x40) != 0; }
};

// The fakes with the configuration and the logs in place; `import_log`
// null means one file for both logs.
std::unique_ptr<platform::FakePlatform> MakeTalmarkPlatform(
    TalmarkSetting setting, const std::string& export_log,
    const std::optional<std::string>& import_log);

// Runs Talmark on them; returns its exit code.
int RunTalmarkOn(platform::FakePlatform& fake,
                 talmark::SharedLogReading shared_log = talmark::SharedLogReading::kOnce);

}  // namespace fuzz

#endif  // FUZZ_TALMARK_SETUP_H_
