/*
 * Lays out the conference table as two columns that read downwards. PrepareConferenceColumns has
 * to run first: it sorts the table, which fixes the entry numbers, and measures the counts. Its
 * widths then go to both the header and the rows, so that headings stand over their figures. The
 * rows are built entry by entry, with display codes adding to the string's length but not to the
 * widths counted here.
 */
#include "talmark/conference_columns.h"

#include <algorithm>
#include <string_view>

#include "common/stamp.h"

namespace talmark {
namespace {

constexpr std::size_t kMaxHeader = 79;

int GroupedWidth(std::int32_t largest, int least) {
  return std::max(least, static_cast<int>(common::GroupThousands(largest).size()));
}

// Text already wider than `width` is kept whole, so a count is never cut.
std::string PaddedLeft(std::string text, int width, char fill) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), fill);
  return text;
}

void CutHeader(std::string& header) {
  if (header.size() > kMaxHeader) header.resize(kMaxHeader);
}

}  // namespace

ColumnWidths PrepareConferenceColumns(common::ConferenceTable& table) {
  table.Sort();
  // Starting from zero means negative counts cannot widen a column; an empty table gets the least
  // widths.
  std::int32_t most_today = 0, most_total = 0;
  for (int e = 1; e <= table.ConfCount(); ++e) {
    most_today = std::max(most_today, table.Entry(e).TodayCount);
    most_total = std::max(most_total, table.Entry(e).TotalCount);
  }
  return {.today = GroupedWidth(most_today, 4), .total = GroupedWidth(most_total, 5)};
}

void AdjustColumnHeader(std::string& header, int total_width) {
  // The first "Total" goes in at column A + 27, twelve characters of the
  // old tail go from column A + 66, and the second "Total" ends the header.
  const std::size_t insert_at = std::min<std::size_t>(total_width + 26, header.size());
  // With a width of 5 the word goes in at offset 31 and the 69 characters become 74. The erase at
  // offset 70 then finds only four characters to remove, and the last "Total" brings the header to
  // 75.
  header.insert(insert_at, "Total");
  CutHeader(header);
  const std::size_t delete_at = total_width + 65;
  if (delete_at < header.size()) header.erase(delete_at, 12);
  header += "Total";
  CutHeader(header);
}

const std::string& CountColor(const BulletinCodes& codes, std::int32_t count) {
  if (count >= 4000) return codes.Red;
  if (count >= 1000) return codes.Magenta;
  return codes.Cyan;
}

std::string FormatEntry(const BulletinCodes& codes, const common::ConferenceTable& table,
                        const ColumnWidths& widths, int entry, EntrySide side, bool counted_today) {
  const common::ConferenceEntry& conference = table.Entry(entry);
  const std::string& today_code = counted_today ? codes.Green : codes.Blue;

  std::string total = PaddedLeft(common::GroupThousands(conference.TotalCount), widths.total, ' ');
  if (side == EntrySide::kLeft) {
    total += ' ';
    // A left total takes at least nine characters, so widths up to 8 leave the right column in
    // place. A width of 9 makes ten and pushes it one to the right.
    if (total.size() < 9) total.append(9 - total.size(), ' ');
  }
  const std::string today =
      counted_today ? PaddedLeft(common::GroupThousands(conference.TodayCount), widths.today, ' ')
                    : PaddedLeft(".", widths.today, '.');
  // Name, dots and Today count fill 27 characters: "OS2" with a width of 4 gets 20 dots. A longer
  // name gets none and lengthens the row.
  const int dots = std::max(0, 27 - (static_cast<int>(conference.ConfName.size()) + widths.today));

  std::string text;
  text.reserve(128);
  text += codes.White;
  text += conference.ConfName;
  text += codes.Blue;
  text.append(dots, '.');
  text += ' ';
  text += today_code;
  text += today;
  text += "  ";
  text += CountColor(codes, conference.TotalCount);
  text += total;
  return text;
}

void WriteConferenceRows(const BulletinCodes& codes, const common::ConferenceTable& table,
                         const ColumnWidths& widths, common::DosTextWriter& file,
                         bool counted_today) {
  const int count = table.ConfCount();
  const int half = count / 2;
  // The left side takes the odd entry: five entries give the rows 1 and 4, 2 and 5, then 3 alone.
  const int left_rows = half + count % 2;
  for (int r = 1; r <= half; ++r) {
    file.Write(" ");
    file.Write(FormatEntry(codes, table, widths, r, EntrySide::kLeft, counted_today));
    file.Write(FormatEntry(codes, table, widths, left_rows + r, EntrySide::kRight, counted_today));
    file.EndLine();
  }
  if (count % 2 == 1) {
    file.Write(" ");
    file.Write(FormatEntry(codes, table, widths, left_rows, EntrySide::kLeft, counted_today));
    file.EndLine();
  }
}

}  // namespace talmark
