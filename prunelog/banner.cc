/*
 * Lays out the banner as compile-time constants and passes them to the shared drawing routine; the
 * build stops if the box's width differs from the header's constant.
 */
#include "prunelog/banner.h"

#include "common/banner.h"

namespace prunelog {
namespace {

constexpr common::ColoredText kCredit[] = {{11, "Folds old tables, keeps today's data"}};
constexpr common::BannerTexts kBanner{
    .title = "Network Mail Status CleanUp",
    .version = "Fen-Post Version 1-A",
    .margin = 1,
    .credit = kCredit,
};
static_assert(common::BannerWidth(kBanner) == kBannerWidth);
static_assert(common::CreditCentres(kBanner));

}  // namespace

void DrawPrunelogBanner(common::Screen& screen, bool centred) {
  // The 13 blanks centre the box on 80 columns: 13 + 54 + 13.
  common::DrawBanner(screen, kBanner, centred ? "             " : "");
}

}  // namespace prunelog
