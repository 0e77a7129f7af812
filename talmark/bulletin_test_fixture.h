// Shared by the bulletin tests: a run of the sample system (My BBS on
// Intelec, Thursday 12-21-95 at 10:15p) on fake platform services, a way
// to fill the conference table, and the bytes of the bulletins it writes.
#ifndef TALMARK_BULLETIN_TEST_FIXTURE_H_
#define TALMARK_BULLETIN_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_end.h"
#include "platform/error_code.h"
#include "platform/fake_platform.h"
#include "talmark/bulletin_format.h"
#include "talmark/conference_columns.h"
#include "talmark/daily_bulletin.h"
#include "talmark/last_transfer.h"
#include "talmark/scan.h"

namespace talmark::testing {

using Lines = std::vector<std::string>;

inline constexpr const char* kExportBulletin = "C:\\PCB\\BLT1.TXT";
inline constexpr const char* kImportBulletin = "C:\\PCB\\BLT2.TXT";
inline constexpr const char* kLastBulletin = "C:\\PCB\\BLT3.TXT";

inline std::string DosText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline Lines SplitLines(const std::string& text) {
  Lines lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

inline std::string Repeat(char c, int count) { return std::string(count, c); }
inline const std::string kDouble(1, static_cast<char>(205));
inline const std::string kSingle(1, static_cast<char>(196));
inline std::string Box(const std::string& c, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += c;
  return text;
}

struct Conference {
  std::string name;
  std::int32_t total, today;
};

// Five conferences, 6,023 messages in the period, 155 of them today.
inline const std::vector<Conference> kFive = {{"Windows", 4410, 112},
                                              {"Hardware", 310, 0},
                                              {"SYSOPS", 57, 3},
                                              {"OS2", 12, 0},
                                              {"Programming", 1234, 40}};

// The run itself, for tests that make many.
struct ExampleRun {
  ExampleRun() {
    run.stamp = common::StampNow(fake.clock.now);  // Thursday, 12-21-95, 10:15p
    run.HomeDir = "C:\\TALMARK\\";
    Config& config = run.config;
    config.SystemName = "My BBS";
    config.NetworkName = "Intelec";
    config.ExportBulletinPath = kExportBulletin;
    config.ImportBulletinPath = kImportBulletin;
    config.LastTransferBulletinPath = kLastBulletin;
    config.ExportBulletinName = "BLT1";
    config.ImportBulletinName = "BLT2";
    config.LastTransferBulletinName = "BLT3";
    SetFormat("ASCII", false);
    SetPass(true);
    found.FromDate = "12-01-95";
    found.ThroughDate = "12-21-95";
  }

  void SetFormat(const std::string& format, bool normal) {
    run.config.Format = ParseDisplayFormat(format).value();
    run.config.NormalTone = normal;
  }
  void SetPass(bool export_pass) {
    pass.Direction = export_pass ? common::Direction::kExport : common::Direction::kImport;
    pass.BulletinPath = export_pass ? kExportBulletin : kImportBulletin;
    pass.LogPath = "C:\\MAIL\\FEN.LOG";
  }
  void Fill(const std::vector<Conference>& conferences) {
    run.table.Clear();
    for (const Conference& c : conferences) {
      bool added = false;
      common::ConferenceEntry& entry = run.table.Entry(run.table.FindOrAdd(c.name, added));
      entry.TotalCount = c.total;
      entry.TodayCount = c.today;
    }
  }
  // The pass's bulletin as RunPass makes it.
  std::string Write() {
    WriteDailyBulletin(run, pass, found);
    return fake.files.File(pass.BulletinPath).value_or("<missing>");
  }
  // The conference rows of the pass's bulletin (between the single rule
  // and the closing double rule).
  Lines Rows() {
    const Lines lines = SplitLines(Write());
    return Lines(lines.begin() + 5, lines.begin() + 5 + (run.table.ConfCount() + 1) / 2);
  }

  platform::FakePlatform fake;
  TalmarkRun run{fake.platform, {}};
  PassState pass;   // the pass the bulletin is written for (SetPass)
  ScanFound found;  // what the pass's scan found, as the writers take it
};

struct BulletinTest : ::testing::Test, ExampleRun {};

}  // namespace talmark::testing

#endif  // TALMARK_BULLETIN_TEST_FIXTURE_H_
