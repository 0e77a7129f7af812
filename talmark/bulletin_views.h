// Talmark's views of bulletins as callers see them: `talmark --show
// FILE...` draws each file for the terminal, `talmark --html FILE...`
// makes one web page of them. They only read the files named: no
// configuration, no TALMARK, no error file, no banner. A file that cannot
// be read gives one line on standard error and exit code 1; the others
// are still shown. Without a file: one usage line, exit code 1.
#ifndef TALMARK_BULLETIN_VIEWS_H_
#define TALMARK_BULLETIN_VIEWS_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/diagnostic_stream.h"
#include "platform/file_system.h"

namespace talmark {

enum class BulletinView { kTerminal, kPage };

struct BulletinViewRequest {
  BulletinView view;
  std::vector<std::string> files;
};

// What a view makes: the text for standard output and the exit code.
struct ViewOutput {
  std::string text;
  int exit_code = 0;
};

// Reads the files of `request` from `files` and draws them: for the
// terminal in colour or not and in `glyphs`; the page ignores both.
// Failures go to `diagnostics`, "talmark: PATH: reason".
ViewOutput ViewBulletins(const BulletinViewRequest& request, platform::FileSystem& files,
                         platform::DiagnosticStream& diagnostics, bool colour,
                         platform::GlyphSet glyphs);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_VIEWS_H_
