#include "prunelog/banner.h"

#include <string>
#include <string_view>

namespace prunelog {
namespace {

constexpr int kFrameColor = 10;
constexpr std::string_view kTitle = "Network Mail Status CleanUp";
constexpr std::string_view kVersion = "Fen-Post Version 1-A";
constexpr std::string_view kCredit = "Folds old tables, keeps today's data";
static_assert(kCredit.size() == 36, "the credit row must stay 54 columns wide");

std::string Rule(char left, int left_run, char middle, int right_run, char right) {
  std::string row(1, left);
  row.append(left_run, common::kBoxHorizontal);
  if (right_run > 0) {
    row += middle;
    row.append(right_run, common::kBoxHorizontal);
  }
  row += right;
  return row;
}

}  // namespace

void DrawPrunelogBanner(common::Screen& screen, bool centred) {
  const std::string_view indent = centred ? std::string_view("             ") : "";
  const std::string bar(1, common::kBoxVertical);

  screen.Write(indent);
  screen.WriteLineColored(
      kFrameColor, Rule(common::kBoxTopLeft, 29, common::kBoxTeeDown, 22, common::kBoxTopRight));
  screen.Write(indent);
  screen.WriteColored(kFrameColor, bar + " ");
  screen.WriteColored(14, kTitle);
  screen.WriteColored(kFrameColor, " " + bar + " ");
  screen.WriteColored(6, kVersion);
  screen.WriteLineColored(kFrameColor, " " + bar);
  screen.Write(indent);
  screen.WriteLineColored(
      kFrameColor, Rule(common::kBoxTeeRight, 29, common::kBoxTeeUp, 22, common::kBoxTeeLeft));
  screen.Write(indent);
  screen.WriteColored(kFrameColor, bar + "        ");
  screen.WriteColored(11, kCredit);
  screen.WriteLineColored(kFrameColor, "        " + bar);
  screen.Write(indent);
  screen.WriteColored(kFrameColor, Rule(common::kBoxBottomLeft, 52, 0, 0, common::kBoxBottomRight));
}

}  // namespace prunelog
