// The web page of bulletins (talmark --html): one self-contained HTML5
// page (UTF-8, inline CSS, no script, nothing fetched from elsewhere), a
// section for each bulletin headed by its file name, the bulletin a <pre>
// of coloured spans on a black page in the 16-colour VGA palette. Every
// character is escaped, so a bulletin or a file name that holds markup
// shows as text.
#ifndef TALMARK_BULLETIN_PAGE_H_
#define TALMARK_BULLETIN_PAGE_H_

#include <string>
#include <string_view>
#include <vector>

#include "talmark/bulletin_cells.h"

namespace talmark {

struct PageBulletin {
  std::string name;  // the file name as given; bytes that are not UTF-8 are replaced
  std::vector<CellRow> rows;
};

std::string BulletinPage(const std::vector<PageBulletin>& bulletins);

// `text` with every byte that is not part of a well-formed UTF-8
// character replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace talmark

#endif  // TALMARK_BULLETIN_PAGE_H_
