/*
 * Builds the simulated machine a Talmark run starts from and runs Talmark on it.
 * MakeTalmarkPlatform turns the setting's bits into a configuration, an archiver answer and a disk
 * size; RunTalmarkOn then uses that platform up, so each run to be compared needs a fresh one.
 */
#include "fuzz/talmark_setup.h"

#include <span>

#include "talmark/display_format.h"

namespace fuzz {

std::unique_ptr<platform::FakePlatform> MakeTalmarkPlatform(
    TalmarkSetting setting, const std::string& export_log,
    const std::optional<std::string>& import_log) {
  const std::span<const talmark::DisplayFormatRow> formats = talmark::DisplayFormats();
  auto fake = std::make_unique<platform::FakePlatform>();
  // Without an import log both configuration lines name the same file, which makes it a shared
  // log.
  const std::string import_path = import_log ? kImportLog : kExportLog;
  fake->files.SetFile("C:\\TALMARK\\TALMARK.CFG",
                      "My BBS\r\nnot used\r\nIntelec\r\n" + std::string(kExportLog) + "\r\n" +
                          kBulletins[0] + "\r\n" + import_path + "\r\n" + kBulletins[1] + "\r\n" +
                          kBulletins[2] + "\r\n" +
                          std::string(formats[(setting.bits & 7) % formats.size()].word) + "\r\n" +
                          ((setting.bits & 8) ? "NORMAL" : "BRIGHT") + "\r\n");
  fake->files.SetFile(kExportLog, export_log);
  if (import_log) fake->files.SetFile(kImportLog, *import_log);
  // The mask drops bit 7: for 0x95 the shift gives 9, and 9 & 3 is 1, not started.
  switch (setting.bits >> 4 & 3) {
    case 1:
      fake->archiver.outcome = {false, false, 0};
      break;
    case 2:
      fake->archiver.outcome = {true, true, 12};
      break;
    case 3:
      fake->archiver.outcome = {true, false, 0};
      break;
    default:
      break;
  }
  if (setting.LittleSpace()) fake->files.free_space = 999'999;
  fake->screen.MoveCursor(1, 4);
  return fake;
}

int RunTalmarkOn(platform::FakePlatform& fake, talmark::SharedLogReading shared_log) {
  return talmark::RunTalmarkReading(fake.platform, {"TALMARK.CFG"}, shared_log);
}

}  // namespace fuzz
