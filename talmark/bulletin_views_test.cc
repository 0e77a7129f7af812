/*
 * Runs ViewBulletins on fake files and a fake diagnostic stream, checking text, exit code and
 * reported lines together. The cases cover a mix of readable and unreadable files, failures during
 * reading and closing, and a request without files.
 */
#include "talmark/bulletin_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace talmark {
namespace {

using platform::GlyphSet;

TEST(ViewBulletins, AFileThatCannotBeReadIsNamedAndTheOthersShown) {
  platform::FakeFileSystem files;
  files.SetFile("A.TXT", "@X0Ea\r\n");
  files.SetFile("B.TXT", "b\r\n");
  files.SetFile("LOCKED.TXT", "x");
  // The set is keyed by the full path that ShownPath gives, here C:\WORK\LOCKED.TXT, not by the
  // name used in the request.
  files.unreadable.insert(files.ShownPath("LOCKED.TXT"));
  platform::FakeDiagnosticStream diagnostics;
  const ViewOutput shown =
      ViewBulletins({BulletinView::kTerminal, {"A.TXT", "MISSING.TXT", "LOCKED.TXT", "B.TXT"}},
                    files, diagnostics, false, GlyphSet::kUtf8);
  EXPECT_EQ("a\nb\n", shown.text);
  EXPECT_EQ(1, shown.exit_code);
  EXPECT_EQ((std::vector<std::string>{"talmark: C:\\WORK\\MISSING.TXT: No such file or directory",
                                      "talmark: C:\\WORK\\LOCKED.TXT: Permission denied"}),
            diagnostics.lines);

  // Colour and ASCII glyphs are asked for on purpose: the page must come out with its own markup
  // whatever these two say.
  const ViewOutput page = ViewBulletins({BulletinView::kPage, {"B.TXT", "MISSING.TXT"}}, files,
                                        diagnostics, true, GlyphSet::kAscii);
  EXPECT_EQ(1, page.exit_code);
  EXPECT_NE(std::string::npos,
            page.text.find("<h2>B.TXT</h2>\n<pre><span class=\"f7 b0\">b</span>"));
  EXPECT_EQ(std::string::npos, page.text.find("MISSING"));

  // A.TXT sets its colours with @X0E, giving 93;40, while B.TXT has no code and starts from the
  // default 37;40. Colours do not carry over from one file to the next.
  const ViewOutput all_read = ViewBulletins({BulletinView::kTerminal, {"A.TXT", "B.TXT"}}, files,
                                            diagnostics, true, GlyphSet::kUtf8);
  EXPECT_EQ(0, all_read.exit_code);
  EXPECT_EQ("\x1b[93;40ma\x1b[0m\n\x1b[37;40mb\x1b[0m\n", all_read.text);
  // The stream is shared by the three calls: two lines from the first, one from the page and none
  // from the last.
  EXPECT_EQ(3u, diagnostics.lines.size());
}

// A read that fails names its failure, or the close's when the close
// fails after it.
TEST(ViewBulletins, AFailedReadIsNamedOrTheCloseAfterIt) {
  const struct {
    int read_code, close_code;  // 0: no failure
    const char* line;
  } cases[] = {
      {100, 0, "talmark: C:\\WORK\\A.TXT: Input/output error"},
      {100, 5, "talmark: C:\\WORK\\A.TXT: Permission denied"},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    files.SetFile("A.TXT", "a\r\n");
    files.fail_read = {1, c.read_code};
    if (c.close_code != 0) files.fail_close = {1, c.close_code};
    platform::FakeDiagnosticStream diagnostics;
    const ViewOutput shown = ViewBulletins({BulletinView::kTerminal, {"A.TXT"}}, files, diagnostics,
                                           false, GlyphSet::kUtf8);
    EXPECT_EQ(1, shown.exit_code) << c.line;
    // Comparing the whole list also proves that two failures on one file give a single line.
    EXPECT_EQ(std::vector<std::string>{c.line}, diagnostics.lines);
  }
}

TEST(ViewBulletins, WithoutAFileOneUsageLine) {
  platform::FakeFileSystem files;
  for (const auto& [view, usage] :
       {std::pair(BulletinView::kTerminal, "Usage: talmark --show FILE..."),
        std::pair(BulletinView::kPage, "Usage: talmark --html FILE...")}) {
    platform::FakeDiagnosticStream diagnostics;
    const ViewOutput output = ViewBulletins({view, {}}, files, diagnostics, true, GlyphSet::kUtf8);
    // The page view must return before building anything, or an empty page would show up here.
    EXPECT_EQ("", output.text);
    EXPECT_EQ(1, output.exit_code);
    EXPECT_EQ(std::vector<std::string>{usage}, diagnostics.lines);
  }
}

}  // namespace
}  // namespace talmark
