/*
 * Hands a table of texts fixed at compile time to the shared banner drawing, then selects colour
 * 15. A text edit that changes the 50-column width stops the build.
 */
#include "talmark/banner.h"

#include "common/banner.h"

namespace talmark {
namespace {

constexpr common::ColoredText kCredit[] = {
    {11, "Talmark v2-A"},
    {6, " - "},
    {15, "bulletins from your mail logs"},
};
constexpr common::BannerTexts kBanner{
    .title = "Network Mail Status",
    .version = "Fen-Post Version 2-A",
    .margin = 2,
    .credit = kCredit,
};
static_assert(common::BannerWidth(kBanner) == 50);
static_assert(common::CreditCentres(kBanner));

}  // namespace

void DrawBanner(common::Screen& screen) {
  common::DrawBanner(screen, kBanner);
  screen.SetColor(15);
}

}  // namespace talmark
