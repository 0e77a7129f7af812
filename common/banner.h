// The start-up banner box both programs draw: five rows of single-line box
// characters in colour 10. Row 2 holds a title (colour 14) and a version
// (colour 6) in two compartments, each text with `margin` blanks on either
// side; row 4 holds a credit of coloured pieces, centred across the whole
// box. The box is as wide as its texts make it.
#ifndef COMMON_BANNER_H_
#define COMMON_BANNER_H_

#include <span>
#include <string_view>

#include "common/screen.h"

namespace common {

struct ColoredText {
  int color;
  std::string_view text;
};

struct BannerTexts {
  std::string_view title;
  std::string_view version;
  int margin;
  std::span<const ColoredText> credit;
};

// Columns between the left and the right edge.
constexpr int BannerInnerWidth(const BannerTexts& texts) {
  return static_cast<int>(texts.title.size() + texts.version.size()) + 4 * texts.margin + 1;
}
constexpr int BannerWidth(const BannerTexts& texts) { return BannerInnerWidth(texts) + 2; }
// True when the credit leaves as many blanks on its left as on its right.
constexpr bool CreditCentres(const BannerTexts& texts) {
  int width = 0;
  for (const ColoredText& piece : texts.credit) width += static_cast<int>(piece.text.size());
  const int blanks = BannerInnerWidth(texts) - width;
  return blanks >= 0 && blanks % 2 == 0;
}

// Draws the box from the cursor, each row behind `indent` (blanks in the
// colour at hand). Rows 1 to 4 end with a line end; the cursor stays at the
// end of row 5 and the colour is the frame's.
void DrawBanner(Screen& screen, const BannerTexts& texts, std::string_view indent = {});

}  // namespace common

#endif  // COMMON_BANNER_H_
