/*
 * Loads each named file whole, turns it into cells and draws it, either appending to the terminal
 * text at once or collecting it for a single page built after the loop. One unreadable file sets
 * the exit code but does not stop the loop, so output keeps the order of the request.
 */
#include "talmark/bulletin_views.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "talmark/bulletin_cells.h"
#include "talmark/bulletin_page.h"
#include "talmark/bulletin_terminal.h"

namespace talmark {
namespace {

constexpr std::size_t kReadSize = std::size_t{64} * 1024;

// The whole content of the file `path`; nullopt (and the failure on
// `diagnostics`) when it cannot be read.
std::optional<std::string> ReadBulletin(platform::FileSystem& files, const std::string& path,
                                        platform::DiagnosticStream& diagnostics) {
  platform::Opened<platform::InputFile> opened = files.OpenForReading(path);
  std::string content;
  platform::FileStatus status = opened.status;
  if (status.ok()) {
    std::string buffer(kReadSize, '\0');
    // A short read is not taken for the end; only a count of zero ends the loop. The status of
    // that last read then tells the end of the file from a failure.
    for (;;) {
      const platform::BytesRead read = opened.file->Read(buffer.data(), buffer.size());
      status = read.status;
      if (read.count == 0) break;
      content.append(buffer, 0, read.count);
    }
    // The file is closed after a failed read too. When the read succeeded, the close's result does
    // not change what is returned.
    const platform::FileStatus closed = opened.file->Close();
    // After a failed read, a failed close is the later failure and the one
    // named.
    if (!status.ok() && !closed.ok()) status = closed;
  }
  if (status.ok()) return content;
  const platform::FileFailure* failure = status.failure();
  common::ReportProblem(diagnostics, "talmark",
                        failure ? common::FailureText(*failure) : files.ShownPath(path));
  return std::nullopt;
}

}  // namespace

ViewOutput ViewBulletins(const BulletinViewRequest& request, platform::FileSystem& files,
                         platform::DiagnosticStream& diagnostics, bool colour,
                         platform::GlyphSet glyphs) {
  ViewOutput output;
  if (request.files.empty()) {
    diagnostics.WriteLine(request.view == BulletinView::kTerminal
                              ? "Usage: talmark --show FILE..."
                              : "Usage: talmark --html FILE...");
    output.exit_code = 1;
    return output;
  }
  std::vector<PageBulletin> page;
  for (const std::string& path : request.files) {
    const std::optional<std::string> content = ReadBulletin(files, path, diagnostics);
    if (!content) {
      output.exit_code = 1;
      continue;
    }
    if (request.view == BulletinView::kTerminal) {
      output.text += TerminalText(BulletinCells(*content), colour, glyphs);
    } else {
      // The path goes along as written in the request, since the page shows it as the bulletin's
      // heading.
      page.push_back({path, BulletinCells(*content)});
    }
  }
  if (request.view == BulletinView::kPage) output.text = BulletinPage(page);
  return output;
}

}  // namespace talmark
