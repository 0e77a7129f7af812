/*
 * Draws the banner box from the texts' sizes: Border builds the three horizontal rules, and
 * DrawBanner writes them around the title row and the credit row. Both take the width from
 * BannerInnerWidth, which keeps the right edges in line.
 */
#include "common/banner.h"

#include <string>

namespace common {
namespace {

constexpr int kFrameColor = 10;

// A border row: `left`, the rule over the title's compartment, `middle`,
// the rule over the version's, `right`. With no `middle` the rule runs
// across the whole box.
std::string Border(const BannerTexts& texts, char left, char middle, char right) {
  const auto margins = 2 * static_cast<std::size_t>(texts.margin);
  std::string row(1, left);
  if (middle == 0) {
    row.append(BannerInnerWidth(texts), kBoxHorizontal);
  } else {
    // With a title of 5, a version of 2 and a margin of 2, the rules are 9 and 6 long; the tee
    // between them makes 16, the same as BannerInnerWidth.
    row.append(texts.title.size() + margins, kBoxHorizontal);
    row += middle;
    row.append(texts.version.size() + margins, kBoxHorizontal);
  }
  row += right;
  return row;
}

}  // namespace

void DrawBanner(Screen& screen, const BannerTexts& texts, std::string_view indent) {
  const std::string bar(1, kBoxVertical);
  const std::string margin(texts.margin, ' ');
  int credit_width = 0;
  for (const ColoredText& piece : texts.credit) credit_width += static_cast<int>(piece.text.size());
  // Needs CreditCentres to hold, because this one margin serves both sides. An inner width of 16
  // and a credit of 6 give 5 blanks each; an odd remainder would be rounded down and pull the
  // right edge in by a column.
  const std::string credit_margin((BannerInnerWidth(texts) - credit_width) / 2, ' ');

  screen.Write(indent);
  screen.WriteLineColored(kFrameColor, Border(texts, kBoxTopLeft, kBoxTeeDown, kBoxTopRight));
  screen.Write(indent);
  screen.WriteColored(kFrameColor, bar + margin);
  screen.WriteColored(14, texts.title);
  screen.WriteColored(kFrameColor, margin + bar + margin);
  screen.WriteColored(6, texts.version);
  screen.WriteLineColored(kFrameColor, margin + bar);
  screen.Write(indent);
  screen.WriteLineColored(kFrameColor, Border(texts, kBoxTeeRight, kBoxTeeUp, kBoxTeeLeft));
  screen.Write(indent);
  screen.WriteColored(kFrameColor, bar + credit_margin);
  for (const ColoredText& piece : texts.credit) screen.WriteColored(piece.color, piece.text);
  screen.WriteLineColored(kFrameColor, credit_margin + bar);
  screen.Write(indent);
  screen.WriteColored(kFrameColor, Border(texts, kBoxBottomLeft, 0, kBoxBottomRight));
}

}  // namespace common
