// The conference section of a daily bulletin: the table sorted by name,
// the widths of the Today and Total columns, the column header that fits
// them, and the rows of two entries side by side (entries 1..h on the
// left, h + 1..ConfCount on the right, h being the larger half).
#ifndef TALMARK_CONFERENCE_COLUMNS_H_
#define TALMARK_CONFERENCE_COLUMNS_H_

#include <cstdint>
#include <string>

#include "common/dos_text_file.h"
#include "common/conference_table.h"
#include "talmark/bulletin_format.h"

namespace talmark {

enum class EntrySide { kLeft, kRight };

// The widths of the Today and Total columns of a bulletin's rows.
struct ColumnWidths {
  int today = 4;
  int total = 5;
};

// Sorts `table` and returns the widths from the largest counts: Today at
// least 4, Total at least 5.
ColumnWidths PrepareConferenceColumns(common::ConferenceTable& table);
// Puts the "Total" headings for a Total column of `total_width` into the
// 69-character header: one inserted at column A + 27, twelve characters
// removed from column A + 66, one appended; cut to 79 characters.
void AdjustColumnHeader(std::string& header, int total_width);
// Writes every row, each ending with a line end; `counted_today`: some
// entry has a positive today count.
void WriteConferenceRows(const BulletinCodes& codes, const common::ConferenceTable& table,
                         const ColumnWidths& widths, common::DosTextWriter& file,
                         bool counted_today);
// One entry (1-based number), display codes included: name, dot leader,
// Today count (dots when nothing was counted today) and Total count.
std::string FormatEntry(const BulletinCodes& codes, const common::ConferenceTable& table,
                        const ColumnWidths& widths, int entry, EntrySide side, bool counted_today);
// The code for a conference total: Cyan, Magenta from 1000, Red from 4000.
const std::string& CountColor(const BulletinCodes& codes, std::int32_t count);

}  // namespace talmark

#endif  // TALMARK_CONFERENCE_COLUMNS_H_
