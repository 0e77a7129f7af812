#include "talmark/bulletin_format.h"

#include <memory>
#include <string>
#include <utility>

#include "common/box_characters.h"
#include "common/diagnostics.h"
#include "talmark/stops.h"

namespace talmark {

namespace {

// The seven codes in the order White, Yellow, Magenta, Red, Cyan, Green,
// Blue; ANSI colours by their SGR foreground digit.
void SetCodes(BulletinCodes& codes, const std::string (&values)[7]) {
  codes.White = values[0];
  codes.Yellow = values[1];
  codes.Magenta = values[2];
  codes.Red = values[3];
  codes.Cyan = values[4];
  codes.Green = values[5];
  codes.Blue = values[6];
}

void SetPcbCodes(BulletinCodes& codes, bool normal) {
  // Background 0, then the foreground: the low colours for the normal
  // tone, their bright halves otherwise.
  const char* const normal_digits = "7654321";
  const char* const bright_digits = "FEDCBA9";
  const char* const digits = normal ? normal_digits : bright_digits;
  std::string values[7];
  for (int i = 0; i < 7; ++i) values[i] = std::string("@X0") + digits[i];
  SetCodes(codes, values);
}

void SetAnsiCodes(BulletinCodes& codes, bool normal) {
  const std::string esc = "\x1b[0;";
  const std::string tail = normal ? ";2m" : ";1m";
  // Bright white is the terminal's default foreground made bold.
  std::string values[7] = {normal ? "37" : "1", "33", "35", "31", "36", "32", "34"};
  for (auto& value : values) value = esc + value + tail;
  SetCodes(codes, values);
}

void WriteRun(common::DosTextWriter& file, char character, int count) {
  if (count > 0) file.Write(std::string(static_cast<std::size_t>(count), character));
}

// `left` double rule characters, `text` in red between green parentheses,
// `right` rule characters; runs of zero or fewer characters are empty.
void WriteRuleWithText(const BulletinCodes& codes, common::DosTextWriter& file, int left,
                       std::string_view text, int right) {
  file.Write(codes.Green);
  WriteRun(file, codes.DoubleChar, left);
  file.Write("(");
  file.Write(codes.Red);
  file.Write(text);
  file.Write(codes.Green);
  file.Write(")");
  WriteRun(file, codes.DoubleChar, right);
}

}  // namespace

std::unique_ptr<common::ReplacingTextWriter> CreateBulletinOrStop(TalmarkRun& run,
                                                                  const std::string& path,
                                                                  std::string_view stop_text) {
  platform::Opened<common::ReplacingTextWriter> opened = common::ReplacingTextWriter::Open(
      run.platform.files, path, common::ReplacingTextWriter::Start::kEmpty);
  if (opened.error != 0) {
    run.SetStopMessage(stop_text, path);
    if (const auto failure = run.platform.files.LastFailure()) {
      run.StopDiagnostic = std::string(stop_text) + common::FailureText(*failure);
    }
    FatalStop(run);
  }
  return std::move(opened.file);
}

void PrepareBulletinFormat(TalmarkRun& run) {
  Config& config = run.config;
  BulletinCodes& codes = run.codes;
  config.BulletinFormat = config.ConfiguredFormat;
  const std::string& format = config.BulletinFormat;

  if (format == "PCB" || format == "PCB2") {
    SetPcbCodes(codes, config.NormalTone);
  } else if (format == "ANSI" || format == "ANSI2") {
    SetAnsiCodes(codes, config.NormalTone);
  } else {
    SetCodes(codes, {"", "", "", "", "", "", ""});
  }

  if (format == "ANSI2" || format == "ASCII2" || format == "PCB") {
    codes.DoubleChar = common::kBoxDoubleHorizontal;
    codes.SingleChar = common::kBoxHorizontal;
    // From here on both ANSI formats are tested as one.
    if (format == "ANSI2") config.BulletinFormat = "ANSI";
  } else {
    codes.DoubleChar = '=';
    codes.SingleChar = '-';
  }
  codes.DoubleRule.assign(kFullWidth, codes.DoubleChar);
  codes.SingleRule.assign(kFullWidth, codes.SingleChar);
  codes.ColumnHeader = kColumnHeader;
}

void WriteNameRule(const TalmarkRun& run, common::DosTextWriter& file, int width) {
  const BulletinCodes& codes = run.codes;
  const std::string& name = run.config.SystemName;
  const int spare = width - 2 - static_cast<int>(name.size());
  const int left = spare / 2;
  const int right = spare - left;
  WriteRuleWithText(codes, file, left, name, right);
  file.EndLine();
}

void WriteFooterRule(const TalmarkRun& run, common::DosTextWriter& file, int width,
                     int left_count) {
  const BulletinCodes& codes = run.codes;
  const int right = width - left_count - 14;
  WriteRuleWithText(codes, file, left_count, kProgramTag, right);
  if (run.config.BulletinFormat == "ANSI") file.Write(kAnsiReset);
  file.EndLine();
}

}  // namespace talmark
