// The display codes a bulletin is written with (from the format's row of
// display_format.h), the column header, and the name and footer rules
// every bulletin uses.
#ifndef TALMARK_BULLETIN_FORMAT_H_
#define TALMARK_BULLETIN_FORMAT_H_

#include "common/dos_text_file.h"
#include "talmark/display_format.h"
#include "talmark/talmark_run.h"

namespace talmark {

// The 69-character column header before the daily bulletin adjusts it.
inline constexpr std::string_view kColumnHeader =
    " Conference             Today      Conference             Today      ";
// The length of DoubleRule and SingleRule, and the widest bulletin.
inline constexpr int kFullWidth = 79;

// Starts the bulletin `path`, to be written whole (see
// common/replacing_text_writer.h): the caller commits it, and a stop that
// unwinds past it gives it up. When it cannot be created: FatalStop with
// `stop_text` + path (standard error: + the failure).
std::unique_ptr<common::ReplacingTextWriter> CreateBulletinOrStop(TalmarkRun& run,
                                                                  const std::string& path,
                                                                  std::string_view stop_text);
// The codes of `format` in the tone of `normal_tone` (else bright): its
// colours, its reset, its rules at their full 79 characters, the column
// header not yet adjusted.
BulletinCodes CodesOf(DisplayFormat format, bool normal_tone);
// Sets run.codes afresh from the configured format and tone, undoing what
// an earlier bulletin adjusted.
void PrepareBulletinFormat(TalmarkRun& run);
// SystemName in parentheses between double rule runs, `width` characters
// in all (more when the name is longer); ends the line.
void WriteNameRule(const TalmarkRun& run, common::DosTextWriter& file, int width);
// `left_count` rule characters, the program tag in parentheses, rule
// characters to `width`, the format's reset, the line end.
void WriteFooterRule(const TalmarkRun& run, common::DosTextWriter& file, int width, int left_count);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_FORMAT_H_
