/*
 * Tests the console faces by what they send to a descriptor. Capture hands a face the write end of
 * a pipe, and MiniTerminal replays the caught bytes so that a test can compare rows, colours and
 * cursor rather than exact sequences. The terminal tests pass in a clock variable where repainting
 * depends on time. Table tests cover the pure functions for colours, glyphs and the environment,
 * and a pseudo-terminal covers the cursor query.
 */
#include "platform/console_face.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal_console.h"
#include "platform/transcript_console.h"

namespace platform {
namespace {

// What a face sends, caught in a pipe.
class Capture {
 public:
  Capture() {
    int fds[2];
    EXPECT_EQ(0, ::pipe(fds));
    // The read end becomes non-blocking, so Take returns on an empty pipe instead of waiting. The
    // write end still blocks, and one thread both writes and reads, so what is sent between two
    // calls of Take must fit in the pipe.
    read_fd_ = fds[0];
    write_fd = fds[1];
    ::fcntl(read_fd_, F_SETFL, O_NONBLOCK);
  }
  ~Capture() {
    ::close(read_fd_);
    ::close(write_fd);
  }
  // Everything sent since the last call.
  std::string Take() {
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(read_fd_, buffer, sizeof buffer)) > 0) text.append(buffer, count);
    return text;
  }
  // Must outlive the console that writes to it, since a console still sends bytes in its
  // destructor: declare the Capture first.
  int write_fd;

 private:
  int read_fd_;
};

// A terminal just big enough for what the face sends: cursor positioning,
// SGR, line feeds that scroll at the bottom row, and UTF-8 text, one
// character per cell.
struct MiniTerminal {
  MiniTerminal(int rows_, int columns_)
      : rows(rows_),
        columns(columns_),
        cells(rows_, std::vector<std::string>(columns_, " ")),
        sgr(rows_, std::vector<std::string>(columns_, "0")) {}

  // Position, colour and cursor state carry over between calls, but a sequence or character must
  // not be split across two of them. A failed ASSERT leaves only this method, not the calling
  // test.
  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char c = bytes[i];
      if (c == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ('[', bytes[i + 1]);
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        ASSERT_LT(end, bytes.size());
        // The sequence runs up to its first byte in 0x40-0x7e: for ESC [0;92m the parameters are
        // "0;92" and the final byte is 'm'.
        const std::string parameters = bytes.substr(i + 2, end - i - 2);
        const char final_byte = bytes[end];
        if (final_byte == 'H') {
          // atoi stops at the semicolon, so "12;7" gives row 12 and column 7. Both numbers have to
          // be present.
          row = std::atoi(parameters.c_str());
          column = std::atoi(parameters.c_str() + parameters.find(';') + 1);
        } else if (final_byte == 'm') {
          current_sgr = parameters;
        } else if (parameters + final_byte == "?25l") {
          cursor_visible = false;
        } else if (parameters + final_byte == "?25h") {
          cursor_visible = true;
        } else {
          ADD_FAILURE() << "unexpected sequence " << parameters << final_byte;
        }
        i = end + 1;
      } else if (c == '\n') {
        // A line feed keeps the column. On the bottom row the cursor stays and the top row is
        // dropped, with its colours, for a blank one.
        if (row == rows) {
          cells.erase(cells.begin());
          cells.emplace_back(columns, " ");
          sgr.erase(sgr.begin());
          sgr.emplace_back(columns, "0");
          ++scrolls;
        } else {
          ++row;
        }
        i += 1;
      } else {
        // The lead byte tells the length of the UTF-8 character: a box character starting with
        // 0xE2 takes 3 bytes but fills one cell.
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ASSERT_GE(c, 0x20) << "control byte sent";
        // Characters beyond the right edge are dropped, not wrapped; after a full row of 80 the
        // column stays at 81.
        if (column <= columns) {
          cells[row - 1][column - 1] = bytes.substr(i, length);
          sgr[row - 1][column - 1] = current_sgr;
          ++column;
        }
        i += length;
      }
    }
  }
  std::string Row(int r) const {
    std::string text;
    for (const std::string& cell : cells[r - 1]) text += cell;
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole text is erased
    // and the result is "".
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  int rows, columns;
  std::vector<std::vector<std::string>> cells, sgr;
  // Row and column are 1-based as in the sequences, while cells and sgr are indexed from 0.
  int row = 1, column = 1, scrolls = 0;
  std::string current_sgr = "0";
  bool cursor_visible = true;
};

TEST(SgrSequence, Table) {
  const struct {
    int attribute;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0m"},      {0x0F, "\x1b[0;97m"},    {0x0E, "\x1b[0;93m"},
      {0x01, "\x1b[0;34m"},   {0x04, "\x1b[0;31m"},    {0x06, "\x1b[0;33m"},
      {0x8A, "\x1b[0;92;5m"}, {0x1F, "\x1b[0;97;44m"}, {0x47, "\x1b[0;37;41m"},
      {0x87, "\x1b[0;37;5m"}, {0x08, "\x1b[0;90m"},    {0x0B, "\x1b[0;96m"},
  };
  // Worked case 0x1F: foreground 15 is bright white, 97; background 1 is CGA blue, which is ANSI
  // colour 4, so 44. The default 0x07 needs no more than the reset, but 0x87 names 37 because it
  // adds blink.
  for (const auto& c : cases) {
    EXPECT_EQ(c.sgr, SgrSequence(static_cast<TextAttribute>(c.attribute))) << c.attribute;
  }
}

TEST(TerminalConsole, MirrorsTheModelWithColoursBoxCharactersAndTheCursor) {
  Capture out;
  MiniTerminal terminal(10, 80);
  std::int64_t now = 0;
  {
    // The inner block ends the console's life before the last Take, which then catches what the
    // destructor sends.
    TerminalConsole console(out.write_fd, 10, 3, false, 80, [&] { return now; });
    console.SetCursorVisible(false);
    console.SetAttribute(0x0A);
    console.Write("\xDA\xC4\xC4\xC2\xBF");
    console.EndLine();
    console.SetAttribute(0x8E);
    console.Write("Searching!");
    console.Flush();
    terminal.Feed(out.Take());
    EXPECT_FALSE(terminal.cursor_visible);
    EXPECT_EQ("┌──┬┐", terminal.Row(3));
    EXPECT_EQ("Searching!", terminal.Row(4));
    // sgr[2] is row 3, the row the console was started on.
    EXPECT_EQ("0;92", terminal.sgr[2][0]);
    EXPECT_EQ("0;93;5", terminal.sgr[3][0]);
    // Ten characters from column 1 leave the cursor in column 11.
    EXPECT_EQ(11, terminal.column);
    EXPECT_EQ(4, terminal.row);
    EXPECT_EQ("", terminal.Row(1));  // rows above the start are left alone
  }
  terminal.Feed(out.Take());
  EXPECT_TRUE(terminal.cursor_visible) << "shown again at the end";
  EXPECT_EQ("0", terminal.current_sgr) << "SGR 0 restored at the end";
}

TEST(TerminalConsole, AsciiGlyphs) {
  Capture out;
  MiniTerminal terminal(5, 80);
  {
    TerminalConsole console(out.write_fd, 5, 1, false, 80, {}, GlyphSet::kAscii);
    console.SetAttribute(0x0A);
    console.Write("\xC3\xC4\xC1\xCD\xB4");
    console.EndLine();
    console.Write("\xBA \xB3");
  }
  // Kept in a variable because Take empties the pipe and the bytes are needed twice.
  const std::string sent = out.Take();
  for (unsigned char c : sent) ASSERT_LT(c, 0x80) << "a byte beyond ASCII";
  terminal.Feed(sent);
  EXPECT_EQ("+-+=+", terminal.Row(1));
  EXPECT_EQ("| |", terminal.Row(2));
  EXPECT_EQ("0;92", terminal.sgr[0][0]);
}

TEST(TerminalConsole, ThrottledRepaintEndsWithTheFinalState) {
  Capture out;
  MiniTerminal terminal(5, 80);
  std::int64_t now = 0;
  TerminalConsole console(out.write_fd, 5, 5, false, 80, [&] { return now; });
  console.Write("start");
  terminal.Feed(out.Take());  // the first write paints at once
  EXPECT_EQ("start", terminal.Row(5));

  // The clock stands still for all 5001 rewrites, so they change only the model. Once the interval
  // has passed, a single further write paints the latest state, and the lines in between are never
  // sent.
  for (int i = 0; i <= 5000; ++i) {
    console.MoveCursor(1, 5);
    console.Write("Scanning line " + std::to_string(i));
  }
  EXPECT_EQ("", out.Take()) << "no time passed: nothing painted";
  now += TerminalConsole::kRepaintInterval;
  console.Write(" ");
  terminal.Feed(out.Take());
  EXPECT_EQ("Scanning line 5000", terminal.Row(5));

  console.EndLine();  // scrolls the bottom row
  console.Write("next");
  console.EndLine();
  console.Write("last");
  // Called here because the console lives until the end of the test. The clock has not moved since
  // the last paint, so both scrolls and the new rows have to be right after this call: row 5 has
  // moved up to row 3.
  console.Finish();
  terminal.Feed(out.Take());
  EXPECT_EQ(2, terminal.scrolls);
  EXPECT_EQ("Scanning line 5000", terminal.Row(3));
  EXPECT_EQ("next", terminal.Row(4));
  EXPECT_EQ("last", terminal.Row(5));
}

TEST(TerminalConsole, MonochromeSendsNoColour) {
  Capture out;
  {
    TerminalConsole console(out.write_fd, 25, 1, true);
    console.SetAttribute(0x8E);
    console.Write("Searching!");
  }
  const std::string sent = out.Take();
  // The written text has no 'm', so each one found ends a colour sequence, and the four bytes up
  // to it must be the plain reset.
  for (std::size_t at = sent.find('m'); at != std::string::npos; at = sent.find('m', at + 1)) {
    EXPECT_EQ("\x1b[0m", sent.substr(at - 3, 4)) << sent;
  }
  // Keeps the loop above from passing merely because nothing was painted.
  EXPECT_NE(std::string::npos, sent.find("Searching!"));
}

TEST(TranscriptConsole, PrintsPlainRowsAtTheEnd) {
  Capture out;
  {
    // The model has only 3 rows but four lines are drawn, so rows that scrolled off the top must
    // be printed too. Trailing blanks are cut, and even Flush sends nothing early.
    TranscriptConsole console(out.write_fd, 3, false);
    console.SetAttribute(0x0A);
    console.Write("\xDA\xC4\xBF   ");
    console.EndLine();
    console.Write("two");
    console.EndLine();
    console.SetAttribute(0x8E);
    console.Write("three");
    console.EndLine();
    console.Write("four");
    console.EndLine();
    console.Flush();
    EXPECT_EQ("", out.Take()) << "nothing before the end";
  }
  EXPECT_EQ("┌─┐\ntwo\nthree\nfour\n", out.Take());
}

TEST(TranscriptConsole, AsciiGlyphs) {
  Capture out;
  {
    TranscriptConsole console(out.write_fd, 3, false, GlyphSet::kAscii);
    console.Write("\xDA\xC4\xC2\xCD\xBF");
    console.EndLine();
    // No EndLine follows, yet the printed row still ends with a line feed.
    console.Write("\xB3 box \xB3");
  }
  EXPECT_EQ("+-+=+\n| box |\n", out.Take());
}

TEST(TranscriptConsole, NothingDrawnPrintsNothing) {
  Capture out;
  { TranscriptConsole console(out.write_fd, 25, false); }
  EXPECT_EQ("", out.Take());
}

// The banner's frame, a double rule and the other bytes in ASCII, as a
// terminal that is not UTF-8 gets them.
TEST(Cp437Glyph, AsciiTable) {
  // The bytes are a std::string because one case holds a zero byte, which would end a plain
  // literal. Each byte gives exactly one ASCII character, so columns stay aligned.
  const struct {
    std::string bytes;
    const char* ascii;
  } cases[] = {
      {"\xDA\xC4\xC2\xBF", "+-++"},                 // single frame, top
      {"\xB3\xC3\xB4\xC5\xC0\xC1\xD9", "|++++++"},  // verticals, tees, cross, bottom
      {"\xC9\xCD\xCB\xBB\xBA\xC8\xCA\xBC\xCC\xB9\xCE", "+=++|++++++"},  // double frame
      {"\xD5\xB8\xD6\xB7\xC6\xB5\xD8\xD7", "++++++++"},                 // mixed corners
      {"Aa ~!", "Aa ~!"},
      {std::string("\0\xFF", 2), "  "},
      {"\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF", "########"},
      {"\x01\x1B\x7F\x80\xE1\xFE", "??????"},
  };
  for (const auto& c : cases) {
    std::string ascii;
    AppendCp437(ascii, c.bytes, GlyphSet::kAscii);
    EXPECT_EQ(c.ascii, ascii) << testing::PrintToString(c.bytes);
  }
  std::string utf8;
  AppendCp437(utf8, "\xC9\xCD\xBB\xB3x", GlyphSet::kUtf8);
  EXPECT_EQ("╔═╗│x", utf8);
}

TEST(GlyphSetFromLocale, Table) {
  // A null codeset stands for a locale that could not be set; only then does the name count. In
  // "de_DE.utf8@euro" the part between the dot and the @ decides, and a name without a dot gives
  // ASCII.
  const struct {
    const char* codeset;
    const char* locale_name;
    GlyphSet glyphs;
  } cases[] = {
      {"UTF-8", "C.UTF-8", GlyphSet::kUtf8},
      {"ANSI_X3.4-1968", "C", GlyphSet::kAscii},
      {"ANSI_X3.4-1968", nullptr, GlyphSet::kAscii},
      {"ISO-8859-1", "de_DE.UTF-8", GlyphSet::kAscii},  // the codeset tells
      {"utf8", nullptr, GlyphSet::kUtf8},
      {nullptr, "en_US.UTF-8", GlyphSet::kUtf8},  // a locale never generated
      {nullptr, "de_DE.utf8@euro", GlyphSet::kUtf8},
      {nullptr, "de_DE.ISO-8859-15@euro", GlyphSet::kAscii},
      {nullptr, "POSIX", GlyphSet::kAscii},
      {nullptr, nullptr, GlyphSet::kAscii},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.glyphs, GlyphSetFromLocale(c.codeset, c.locale_name))
        << (c.codeset ? c.codeset : "(null)") << " " << (c.locale_name ? c.locale_name : "(null)");
  }
}

// An empty NO_COLOR counts as not set.
TEST(MonochromeFromEnvironment, Table) {
  EXPECT_TRUE(MonochromeFromEnvironment("1", "xterm"));
  EXPECT_FALSE(MonochromeFromEnvironment("", "xterm"));
  EXPECT_FALSE(MonochromeFromEnvironment(nullptr, nullptr));
  EXPECT_TRUE(MonochromeFromEnvironment(nullptr, "dumb"));
}

// A pseudo-terminal whose far end the test plays.
struct Pty {
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    ::grantpt(master);
    ::unlockpt(master);
    // The slave can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from becoming the
    // test process's controlling terminal.
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
  }
  ~Pty() {
    ::close(slave);
    ::close(master);
  }
  int master, slave;
};

TEST(QueryCursorRow, ReadsTheAnswerAndTimesOut) {
  {
    Pty pty;
    // The query waits for its answer, so the terminal's part has to run on another thread. It
    // collects bytes until the whole request is there, as a read may return only a piece.
    std::thread answer([&] {
      std::string asked;
      char buffer[16];
      while (asked.find("\x1b[6n") == std::string::npos) {
        const ssize_t count = ::read(pty.master, buffer, sizeof buffer);
        if (count <= 0) return;
        asked.append(buffer, count);
      }
      // The text before the sequence plays keys typed ahead, which the query must skip; of 17;5
      // the first number is the row.
      const std::string reply = "typed\x1b[17;5R";
      ASSERT_EQ(static_cast<ssize_t>(reply.size()),
                ::write(pty.master, reply.data(), reply.size()));
    });
    EXPECT_EQ(17, QueryCursorRow(pty.slave, 2000));
    // Joined before the block closes the pseudo-terminal the thread uses.
    answer.join();
  }
  {
    Pty pty;
    // Nobody answers here, so the query has to give up by itself.
    EXPECT_EQ(std::nullopt, QueryCursorRow(pty.slave, 50));
  }
  // A pipe is no terminal and gives no row either.
  Capture not_a_terminal;
  EXPECT_EQ(std::nullopt, QueryCursorRow(not_a_terminal.write_fd, 50));
}

}  // namespace
}  // namespace platform
