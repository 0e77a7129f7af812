/*
 * Turns a display format and tone into the codes a bulletin is written with, and writes the two
 * framed rules that use them. CodesOf copies one row of the format table into a BulletinCodes,
 * which the rule writers then read. The name rule and the footer rule differ in how they divide
 * the rule characters; both share one routine for the coded line. Opening the bulletin's file
 * stands apart: it yields a writer or goes to the fatal stop.
 */
#include "talmark/bulletin_format.h"

#include <memory>
#include <string>
#include <utility>

#include "common/diagnostics.h"
#include "talmark/stops.h"

namespace talmark {

namespace {

void WriteRun(common::DosTextWriter& file, char character, int count) {
  // The test comes before the cast, since a negative count turned into size_t would ask for a huge
  // string.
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
  if (!opened.status.ok()) {
    common::StopMessage message = common::MakeStopMessage(run.platform.files, stop_text, path);
    if (const platform::FileFailure* failure = opened.status.failure()) {
      message.diagnostic = std::string(stop_text) + common::FailureText(*failure);
    }
    FatalStop(run, message);
  }
  // The file is a member of a local, so it isn't moved out on return without being asked.
  return std::move(opened.file);
}

BulletinCodes CodesOf(DisplayFormat format, bool normal_tone) {
  const DisplayFormatRow& row = RowOf(format);
  const ToneCodes& tone = normal_tone ? row.normal : row.bright;
  BulletinCodes codes;
  // The index is the colour's place in the table's tone arrays; both orders must change together.
  codes.White = tone[0];
  codes.Yellow = tone[1];
  codes.Magenta = tone[2];
  codes.Red = tone[3];
  codes.Cyan = tone[4];
  codes.Green = tone[5];
  codes.Blue = tone[6];
  codes.Reset = row.reset;
  codes.DoubleChar = row.double_char;
  codes.SingleChar = row.single_char;
  codes.DoubleRule.assign(kFullWidth, codes.DoubleChar);
  codes.SingleRule.assign(kFullWidth, codes.SingleChar);
  return codes;
}

BulletinCodes CodesOf(const Config& config) { return CodesOf(config.Format, config.NormalTone); }

void WriteNameRule(const BulletinCodes& codes, std::string_view system_name,
                   common::DosTextWriter& file, int width) {
  // The 2 is for the parentheses. An odd remainder gives the right side one more: width 76 and a
  // 21-character name leave 53, split into 26 and 27.
  const int spare = width - 2 - static_cast<int>(system_name.size());
  const int left = spare / 2;
  const int right = spare - left;
  WriteRuleWithText(codes, file, left, system_name, right);
  file.EndLine();
}

void WriteFooterRule(const BulletinCodes& codes, common::DosTextWriter& file, int width,
                     int left_count) {
  // 14 is the 12-character program tag plus its parentheses, so a tag of another length needs
  // another number here.
  const int right = width - left_count - 14;
  WriteRuleWithText(codes, file, left_count, kProgramTag, right);
  file.Write(codes.Reset);
  file.EndLine();
}

}  // namespace talmark
