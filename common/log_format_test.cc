/*
 * Checks how log lines are cut into fields, dates, counts and table rows, and how a message table
 * is read to its end. The tests are mainly lists of cases whose failing input is printed. For
 * counts and table rows the header has a quick path on whole words, so those inputs are also sent
 * down a slower route and both answers must agree. ImportRow and ExportRow lay out rows in the
 * columns the parser reads, and RunTable plays lines held in memory through ReadMessageTable.
 */
#include "common/log_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace common {
namespace {

// An import row: number in columns 1-5, name in 8-22, count ending in 28.
std::string ImportRow(const std::string& name, const std::string& count) {
  // The digit and six blanks fill columns 1-7, so the name begins in column 8. The resize then
  // pads it, or cuts it, to end at column 22.
  std::string row = "1      " + name;
  row.resize(22, ' ');
  // `count` may have at most 6 characters: a longer one would wrap the unsigned subtraction to a
  // huge blank count. "37" gets four blanks and lands in columns 27-28.
  return row + std::string(6 - count.size(), ' ') + count;
}

// An export row: name in 8-22, count ending in column 60.
std::string ExportRow(const std::string& name, const std::string& count) {
  // The name sits where an import row has it, but resizing to 53 leaves the import count's columns
  // 23-28 blank.
  std::string row = "1      " + name;
  row.resize(53, ' ');
  // At most 7 characters here, for the same unsigned subtraction; the count fills columns 54-60.
  return row + std::string(7 - count.size(), ' ') + count;
}

// A column below 1 is read as column 1 without shortening the width, so column -1 with width 2
// still gives "ab".
TEST(Field, Table) {
  const struct {
    const char* line;
    int column, width;
    const char* field;
  } cases[] = {
      {"abcdef", 1, 3, "abc"}, {"abcdef", 4, 10, "def"}, {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},    {"abcdef", 0, 2, "ab"},   {"abcdef", -1, 2, "ab"},
      {"", 1, 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.field, Field(c.line, c.column, c.width))
        << c.line << " " << c.column << " " << c.width;
  }
  // Unlike Field, HasCharAt does not move column 0 up to 1: it has no such column and answers
  // false.
  EXPECT_TRUE(HasCharAt("a-", 2, '-'));
  EXPECT_FALSE(HasCharAt("a-", 3, '-'));
  EXPECT_FALSE(HasCharAt("a-", 0, '-'));
}

TEST(DateLines, Table) {
  const struct {
    const char* line;
    int first, last;
    // The column of the first dash, not of the date: "  12-05-95" starts its date in column 3 and
    // gives 5. "a-b-c-d" has dashes at 2, 4 and 6, no two of them three apart, so it gives none.
    std::optional<int> pattern;
  } cases[] = {
      {"  12-05-95  14:30", 1, 17, 5},
      {"12-05-95 14:30", 1, 14, 3},
      {"  12-05-95  14:30", 1, 4, std::nullopt},
      {"  12-05-95  14:30", 6, 17, std::nullopt},
      {"----12-05-95", 1, 12, std::nullopt},
      {"---", 1, 3, std::nullopt},
      {"a-b-c-d", 1, 7, std::nullopt},
      {"-12-05-95", 1, 9, 1},
      {"xx 12-05-95", 1, 100, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pattern, FindDatePattern(c.line, c.first, c.last))
        << c.line << " " << c.first << ".." << c.last;
  }

  const std::string dated = "  12-05-95  14:30  Exporting";
  EXPECT_TRUE(IsDatedLine(dated, 3));
  EXPECT_FALSE(IsDatedLine(dated, 4));
  // The first dash is there at column 5, but the second would be at column 8 and the line has only
  // 7.
  EXPECT_FALSE(IsDatedLine("  12-05", 3));
  EXPECT_TRUE(IsDatedLine("----------", 1));  // no separator test here
  EXPECT_EQ("12-05-95", DateOf(dated, 3));
  EXPECT_EQ("14:30", TimeOf(dated, 3));
  EXPECT_EQ("14", TimeOf("  12-05-95  14", 3));
  // Column -1 is what a pattern found at column 1 leads to, as the date begins two columns before
  // its first dash.
  EXPECT_EQ("-12-05-9", DateOf("-12-05-95", -1));  // a date column below 1 reads from column 1
  EXPECT_TRUE(IsSeparatorLine("----"));
  EXPECT_FALSE(IsSeparatorLine(" ----"));
}

TEST(TableHeaders, Table) {
  const std::string import_header = " Num   Conference      Msgs   Tagged   HubsNum";
  const std::string export_header =
      " Num   Conference         High       Low     Active  MsgsOut  TagsOut   Hub";
  EXPECT_TRUE(IsImportTableHeader(import_header));
  EXPECT_FALSE(IsExportTableHeader(import_header));
  EXPECT_TRUE(IsExportTableHeader(export_header));
  EXPECT_FALSE(IsImportTableHeader(export_header));
  EXPECT_TRUE(IsTableHeader(import_header, Direction::kImport));
  EXPECT_TRUE(IsTableHeader(export_header, Direction::kExport));
  // The title must match in case and in full: "msgs" stands in the right columns, and "Msg" ends
  // one byte short of column 27.
  EXPECT_FALSE(IsImportTableHeader(" Num   Conference      msgs"));
  EXPECT_FALSE(IsImportTableHeader(" Num   Conference      Msg"));

  for (const char* marker : {" Number of", "Number", "Total 12"})
    EXPECT_TRUE(IsTableMarker(marker));
  // Markers are compared from the first byte on, so a second blank before "Number" already makes
  // the line something else.
  for (const char* other : {"  Number", "number", "TOTAL", ""}) {
    EXPECT_FALSE(IsTableMarker(other)) << other;
  }
}

// Fields of up to 8 bytes take the word path and longer ones the byte loop, so the cases around
// the 32-bit limits, with 10 or more bytes, test the loop.
TEST(ParseCount, Table) {
  const struct {
    const char* field;
    std::int32_t count;
  } cases[] = {
      {"", 0},
      {"     ", 0},
      {"37", 37},
      {"    37", 37},
      {"+12", 12},
      {"   -5", -5},
      {"+", 0},
      {"-", 0},
      {"37    ", 0},
      {"3 7", 0},
      {"1a", 0},
      {"abc", 0},
      {"- 5", 0},
      {"0000012", 12},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.count, ParseCount(c.field)) << '"' << c.field << '"';
}

// The word path (fields of up to 8 bytes) answers as the byte loop does,
// for every field of the table at every width a row can cut it to.
TEST(ParseCount, WordPathAgreesWithByteLoop) {
  using namespace std::string_literals;
  // '/' and ':' are the neighbours of the digits, and 0xb0 and 0xb9 are '0' and '9' with the top
  // bit set. Adding 6 to 0xfa carries into the next byte, but its own high half is not 3, so the
  // field is still refused.
  const std::string fields[] = {
      "",
      " ",
      "0",
      "7",
      "37",
      "  37",
      "     37",
      "1234567",
      "12345678",
      "99999999",
      "00000000",
      "+",
      "-",
      "+0",
      "-0",
      "+7",
      "-7",
      "   -5",
      "  +123",
      "-1234567",
      "+1234567",
      "37 ",
      "3 7",
      "1a",
      "a1",
      "- 5",
      "+-5",
      "--5",
      "5-",
      "/",
      ":",
      "0/",
      "9:",
      "\0"s,
      "12\0"
      "34"s,
      "\xb0\xb9",
      "\xff",
      "\xfa"
      "9",
      "9\xfa",
      "  \t9",
      "\t",
      "9999999:",
  };
  for (const std::string& field : fields) {
    // Beyond width 8 ParseCount itself calls ParseLongCount, and the comparison would prove
    // nothing.
    for (std::size_t width = 0; width <= field.size() && width <= 8; ++width) {
      // The rest of the field lies right behind the cut, so bytes read past the width could change
      // the answer: "37 " cut to 2 must give 37, though the whole field gives 0.
      const std::string_view cut = std::string_view(field).substr(0, width);
      EXPECT_EQ(ParseLongCount(cut), ParseCount(cut)) << '"' << cut << '"';
    }
  }
}

// Every field of one, two and three bytes drawn from the bytes that matter.
TEST(ParseCount, ShortFieldsOfEveryByteMix) {
  using namespace std::string_literals;
  // The s suffix keeps the final NUL as one of the bytes; a plain literal would end the string
  // before it.
  const std::string bytes = " +-0159/:a\xff\0"s;
  std::string field;
  // Holds `field` by reference, so each call checks whatever was assigned last.
  auto check = [&field] {
    EXPECT_EQ(ParseLongCount(field), ParseCount(field)) << '"' << field << '"';
  };
  for (char a : bytes) {
    for (char b : bytes) {
      for (char c : bytes) {
        field = {a, b, c};
        check();
        // Eight bytes fill the word completely, and c and b come again after the digits, so a bad
        // byte is also tried near the end of the field.
        field = {b, c, a, '5', '0', c, b, '9'};
        check();
      }
      // Two-byte fields do not depend on c, so they are checked outside its loop.
      field = {a, b};
      check();
    }
  }
}

TEST(WithoutTrailingBlanks, Table) {
  const struct {
    std::string text;
    // How many leading bytes remain. Texts of up to 8 bytes, of 9 to 16 and of more take different
    // paths. "abcdefg  " has 9 bytes: in its last eight the g is at index 5, which gives 1 + 5 + 1
    // = 7. Tab and NUL are not blanks and stay.
    std::size_t kept;
  } cases[] = {
      {"", 0},
      {" ", 0},
      {"a", 1},
      {"a ", 1},
      {" a", 2},
      {"        ", 0},
      {"       a", 8},
      {"a       ", 1},
      {"abcdefgh ", 8},
      {"abcdefg  ", 7},
      {"abcdefgh        ", 8},
      {"a               ", 1},
      {"               x", 16},
      {"Fifteen Chars!!", 15},
      {"General Chat   ", 12},
      {"               ", 0},
      {"ab cd ef gh    ", 11},
      {std::string("a\0 ", 3), 2},
      {"\t ", 1},
      {"seventeen bytes!    ", 16},
      {"                      ", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text.substr(0, c.kept), WithoutTrailingBlanks(c.text)) << '"' << c.text << '"';
  }
}

TEST(SameDate, Table) {
  const struct {
    const char* date;
    const char* other;
    bool same;
  } cases[] = {
      {"12-21-95", "12-21-95", true},  {"12-21-95", "12-21-96", false},
      {"12-21-95", "02-21-95", false}, {"12-21-9", "12-21-95", false},
      {"12-21-9", "12-21-9", true},    {"", "", true},
      {"", "12-21-95", false},         {"12-21-95x", "12-21-95x", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.same, SameDate(c.date, c.other)) << c.date << " / " << c.other;
    // Asked both ways round, since the word comparison applies only when both dates have 8 bytes;
    // "12-21-9" against a whole date falls back to comparing the strings.
    EXPECT_EQ(c.same, SameDate(c.other, c.date)) << c.other << " / " << c.date;
  }
}

// ImportRow gives 28 bytes and ExportRow 60, just under the 30 and 61 from which a row is read as
// words, so these cases go by the field rule. The export row with "   99" behind it has 65 bytes
// and takes the word path, where the extra digits must not reach the count.
TEST(ParseTableRow, Table) {
  const struct {
    std::string line;
    Direction direction;
    const char* name;
    std::int32_t count;
  } cases[] = {
      {ImportRow("General Chat", "37"), Direction::kImport, "General Chat", 37},
      {"1      General Chat   37    ", Direction::kImport, "General Chat", 0},
      {ImportRow("Fifteen Chars!!", "123456"), Direction::kImport, "Fifteen Chars!!", 123456},
      {ImportRow(" Lead", "1"), Direction::kImport, " Lead", 1},
      {ImportRow("", "4"), Direction::kImport, "", 4},
      {"1      Short", Direction::kImport, "Short", 0},
      {"1      Ends early      9", Direction::kImport, "Ends early", 9},
      {ExportRow("Sysops", "1234567"), Direction::kExport, "Sysops", 1234567},
      {ExportRow("Sysops", "-3"), Direction::kExport, "Sysops", -3},
      {ExportRow("Sysops", "12") + "   99", Direction::kExport, "Sysops", 12},
      {std::string("1      Export short row       ").substr(0, 40), Direction::kExport,
       "Export short ro", 0},
      {ImportRow("General Chat", "37"), Direction::kExport, "General Chat", 0},
  };
  for (const auto& c : cases) {
    const TableRow row = ParseTableRow(c.line, c.direction);
    EXPECT_EQ(c.name, row.name) << '"' << c.line << '"';
    EXPECT_EQ(c.count, row.count) << '"' << c.line << '"';
  }
}

// A row long enough for its name, key and count to be read as words gives
// what the field rule gives: every name length with blanks behind and
// inside it, bytes that look like blanks, counts of every shape.
TEST(ParseTableRow, WordPathAgreesWithFieldRule) {
  using namespace std::string_literals;
  // "Eight888" exactly fills the first word and "Nine 9999" puts one byte into the second. 0xa0 is
  // a blank with the top bit set and must count as text, as must the NUL kept by the s suffix.
  const std::string names[] = {
      "",      "A",           "Chat", "Seven 7",   "Eight888", "Nine 9999",     "Fifteen Chars!!",
      " lead", "two  blanks", "x\t",  "\xa0\xa0z", "end \0"s,  "trail         "};
  const std::string counts[] = {"37", "-3", "+12", "", " 7 ", "1a", "999999", "1234567"};
  for (const Direction direction : {Direction::kImport, Direction::kExport}) {
    for (const std::string& name : names) {
      for (const std::string& count : counts) {
        // With nothing behind the count the row is too short for the word path; the added text
        // makes it long enough, so both paths meet every name and count.
        for (const std::string& after : {""s, "   more columns after the count field"s}) {
          // The import count is cut to 6 characters because ImportRow takes no more: "1234567"
          // becomes "123456".
          const std::string line =
              (direction == Direction::kImport ? ImportRow(name, count.substr(0, 6))
                                               : ExportRow(name, count)) +
              after;
          const TableRow row = ParseTableRow(line, direction);
          const std::string_view field_name = WithoutTrailingBlanks(Field(line, 8, 15));
          const std::int32_t field_count = direction == Direction::kImport
                                               ? ParseCount(Field(line, 23, 6))
                                               : ParseCount(Field(line, 54, 7));
          EXPECT_EQ(field_name, row.name) << '"' << line << '"';
          // The word path builds the key from the loaded words without calling NameKey::Of, so the
          // key needs its own check.
          EXPECT_EQ(NameKey::Of(field_name), row.key) << '"' << line << '"';
          EXPECT_EQ(field_count, row.count) << '"' << line << '"';
        }
      }
    }
  }
}

// A small log held as lines; the header line is the line at hand.
struct TableRun {
  TableEnd end;
  std::vector<std::string> rows;  // "name=count"
  std::string last_line;
  int lines_read = 0;
};

// ReadMessageTable holds `line` by reference and sees each line the reading lambda stores there.
// The end test is true as soon as the last line is at hand, so an empty list ends the table before
// anything is read.
TableRun RunTable(const std::vector<std::string>& after_header, Direction direction) {
  TableRun run;
  std::string line = "header";
  std::size_t next = 0;
  run.end = ReadMessageTable(
      line, direction, [&] { return next == after_header.size(); },
      [&] {
        // at() throws when a line past the last is asked for, so a table that misses its end fails
        // the test.
        line = after_header.at(next++);
        ++run.lines_read;
      },
      [&](const TableRow& row) {
        // Copied into a string, because row.name points into `line`, which the next read
        // overwrites.
        run.rows.push_back(std::string(row.name) + "=" + std::to_string(row.count));
      });
  run.last_line = line;
  return run;
}

TEST(ReadMessageTable, EndConditions) {
  const std::string rule = "-----  -------------  ------";
  const std::string a = ImportRow("Alpha", "3");
  const std::string b = ImportRow("Beta", "4");
  const std::string dated = "  12-06-95  10:00";
  const struct {
    const char* title;
    std::vector<std::string> lines;
    TableEnd end;
    std::vector<std::string> rows;
    // Counts the line that ended the table too: rule, row and dated line make 3 for the hand back,
    // and the row behind them stays unread.
    int lines_read;
  } cases[] = {
      {"header is the last line", {}, TableEnd::kEndOfFile, {}, 0},
      {"rule is the last line", {rule}, TableEnd::kEndOfFile, {}, 1},
      {"rows to the end", {rule, a, b}, TableEnd::kEndOfFile, {"Alpha=3", "Beta=4"}, 3},
      {"empty line", {rule, a, b, "", a}, TableEnd::kEmptyLine, {"Alpha=3", "Beta=4"}, 4},
      {"hand back", {rule, a, dated, a}, TableEnd::kHandBack, {"Alpha=3"}, 3},
      {"Total after header", {"Total", a}, TableEnd::kMarker, {}, 1},
      {" Number after header", {" Number of messages", a}, TableEnd::kMarker, {}, 1},
      {"a Total row is counted, then ends",
       {rule, "Total  Summary         9", a},
       TableEnd::kMarker,
       {"Summary=9"},
       2},
      {"dated line without two blanks is a row",
       {rule, a, "12-06-95 10:00", b, ""},
       TableEnd::kEmptyLine,
       {"Alpha=3", "5 10:00=0", "Beta=4"},
       5},
      {"the line after the header is skipped whatever it is",
       {"", a, ""},
       TableEnd::kEmptyLine,
       {"Alpha=3"},
       3},
      {"two blanks after the header", {"  x", a}, TableEnd::kEndOfFile, {"Alpha=3"}, 2},
  };
  for (const auto& c : cases) {
    // A row is handed on before the end of the log and the markers are tested, so a last row and a
    // row beginning with "Total" both count. A dated line with no blanks in front is cut like any
    // row: columns 8-22 of "12-06-95 10:00" give "5 10:00".
    const TableRun run = RunTable(c.lines, Direction::kImport);
    EXPECT_EQ(c.end, run.end) << c.title;
    EXPECT_EQ(c.rows, run.rows) << c.title;
    EXPECT_EQ(c.lines_read, run.lines_read) << c.title;
  }
  // After a hand back the dated line must still be the one at hand, as the caller examines it
  // again.
  EXPECT_EQ(dated, RunTable({rule, a, dated, a}, Direction::kImport).last_line);
}

TEST(ReadMessageTable, ExportFields) {
  // Reading these rows as import rows would find the same names but blank count fields, so the
  // counts 12 and 7 show that the direction is passed on.
  const TableRun run = RunTable({"-----", ExportRow("Sysops", "12"), ExportRow("Chat", "7"), ""},
                                Direction::kExport);
  EXPECT_EQ((std::vector<std::string>{"Sysops=12", "Chat=7"}), run.rows);
}

TEST(ReadMessageTable, RowsSeeOnlyTheParsedWidth) {
  // The x's start in column 29, right behind the count, and carry the line to 328 characters, past
  // the 200 that are looked at.
  std::string long_row = ImportRow("Wide", "5") + std::string(300, 'x');
  const TableRun run = RunTable({"-----", long_row}, Direction::kImport);
  EXPECT_EQ(std::vector<std::string>{"Wide=5"}, run.rows);
  EXPECT_EQ(long_row, run.last_line);  // the line itself stays whole
}

}  // namespace
}  // namespace common
