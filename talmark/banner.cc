#include "talmark/banner.h"

#include <string>
#include <string_view>

namespace talmark {

namespace {

struct CreditPiece {
  int color;
  std::string_view text;
};

// Row 4 of the box: its text must fill exactly 44 columns so the right
// edge lines up with the rows above it.
constexpr CreditPiece kCredit[] = {
    {11, "Talmark v2-A"},
    {6, " - "},
    {15, "bulletins from your mail logs"},
};

constexpr int CreditWidth() {
  int width = 0;
  for (const auto& piece : kCredit) width += static_cast<int>(piece.text.size());
  return width;
}
static_assert(CreditWidth() == 44, "the banner credit must be 44 columns wide");

std::string Border(char left, char divider, char right) {
  std::string row(1, left);
  row.append(23, common::kBoxHorizontal);
  row += divider;
  row.append(24, common::kBoxHorizontal);
  row += right;
  return row;
}

}  // namespace

void DrawBanner(common::Screen& screen) {
  const std::string bar(1, common::kBoxVertical);
  screen.WriteLineColored(10,
                          Border(common::kBoxTopLeft, common::kBoxTeeDown, common::kBoxTopRight));

  screen.WriteColored(10, bar + "  ");
  screen.WriteColored(14, "Network Mail Status");
  screen.WriteColored(10, "  " + bar + "  ");
  screen.WriteColored(6, "Fen-Post Version 2-A");
  screen.WriteLineColored(10, "  " + bar);

  // Still in the green that row 2 ended with.
  screen.Write(Border(common::kBoxTeeRight, common::kBoxTeeUp, common::kBoxTeeLeft));
  screen.EndLine();

  screen.WriteColored(10, bar + "  ");
  for (const auto& piece : kCredit) screen.WriteColored(piece.color, piece.text);
  screen.WriteLineColored(10, "  " + bar);

  std::string bottom(1, common::kBoxBottomLeft);
  bottom.append(48, common::kBoxHorizontal);
  bottom += common::kBoxBottomRight;
  screen.WriteColored(10, bottom);
  screen.SetColor(15);
}

}  // namespace talmark
