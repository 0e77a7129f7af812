// The display codes a bulletin is written with (from the format's row of
// display_format.h), the column header, and the name and footer rules
// every bulletin uses.
#ifndef TALMARK_BULLETIN_FORMAT_H_
#define TALMARK_BULLETIN_FORMAT_H_

#include <memory>
#include <string>
#include <string_view>

#include "common/dos_text_file.h"
#include "talmark/display_format.h"
#include "talmark/talmark_run.h"

namespace talmark {

// The 69-character column header before the daily bulletin adjusts it.
inline constexpr std::string_view kColumnHeader =
    " Conference             Today      Conference             Today      ";
// The length of DoubleRule and SingleRule, and the widest bulletin.
inline constexpr int kFullWidth = 79;

// The display codes and rules a bulletin is written with (CodesOf).
struct BulletinCodes {
  std::string White, Yellow, Magenta, Red, Cyan, Green, Blue;
  std::string Reset;  // after the footer rule and the monthly totals' import line
  char DoubleChar = '=';
  char SingleChar = '-';
  std::string DoubleRule;  // 79 characters; a bulletin writes as many as its width
  std::string SingleRule;
};

// Starts the bulletin `path`, to be written whole (see
// common/replacing_text_writer.h): the caller commits it, and a stop that
// unwinds past it gives it up. When it cannot be created: FatalStop with
// `stop_text` + path (standard error: + the failure).
std::unique_ptr<common::ReplacingTextWriter> CreateBulletinOrStop(TalmarkRun& run,
                                                                  const std::string& path,
                                                                  std::string_view stop_text);
// The codes of `format` in the tone of `normal_tone` (else bright): its
// colours, its reset, its rules at their full 79 characters.
BulletinCodes CodesOf(DisplayFormat format, bool normal_tone);
// The codes of the configured format and tone.
BulletinCodes CodesOf(const Config& config);
// `system_name` in parentheses between double rule runs, `width`
// characters in all (more when the name is longer); ends the line.
void WriteNameRule(const BulletinCodes& codes, std::string_view system_name,
                   common::DosTextWriter& file, int width);
// `left_count` rule characters, the program tag in parentheses, rule
// characters to `width`, the format's reset, the line end.
void WriteFooterRule(const BulletinCodes& codes, common::DosTextWriter& file, int width,
                     int left_count);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_FORMAT_H_
