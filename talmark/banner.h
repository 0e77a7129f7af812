// Talmark's five-row banner box, drawn at start-up, by an orderly stop and
// by the report of an abnormal end. It is 50 columns wide, written from the
// cursor (normally column 1); rows 1 to 4 end with a line end, row 5 does
// not, and the cursor is left behind its last character with colour 15
// selected.
#ifndef TALMARK_BANNER_H_
#define TALMARK_BANNER_H_

#include "common/screen.h"

namespace talmark {

void DrawBanner(common::Screen& screen);

}  // namespace talmark

#endif  // TALMARK_BANNER_H_
