// Prunelog's banner: a five-row box, 54 columns wide, with the program's
// title, the mail program's version and a credit line.
#ifndef PRUNELOG_BANNER_H_
#define PRUNELOG_BANNER_H_

#include "common/screen.h"

namespace prunelog {

inline constexpr int kBannerWidth = 54;

// Draws the box from the cursor, each row from the left edge or, when
// `centred`, behind 13 blanks. Rows 1 to 4 end with a line end; the cursor
// stays at the end of row 5.
void DrawPrunelogBanner(common::Screen& screen, bool centred = false);

}  // namespace prunelog

#endif  // PRUNELOG_BANNER_H_
