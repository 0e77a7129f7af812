/*
 * Composes the status title and the period line of a bulletin by chaining BulletinLine::Add. Each
 * code is passed apart from its text, so the plain width counts only the text.
 */
#include "talmark/bulletin_line.h"

namespace talmark {

BulletinLine StatusTitle(const BulletinCodes& codes, std::string_view network,
                         common::Direction direction, const common::Stamp& stamp) {
  BulletinLine title;
  title.Add("", std::string(network) + " Network Mail " +
                    std::string(common::DirectionName(direction)) + " Status: ");
  title.Add(codes.Cyan, stamp.TodayName + ", ").Add(codes.Yellow, stamp.TodayDate);
  return title;
}

BulletinLine PeriodLine(const BulletinCodes& codes, std::string_view from, std::string_view through,
                        int conferences, std::string_view total) {
  BulletinLine period;
  // A colour holds until the next code, so white is set again after each coloured value.
  period.Add("", "Total Messages ").Add(codes.Yellow, from).Add(codes.White, " through ");
  period.Add(codes.Yellow, through).Add(codes.White, " in ");
  period.Add(codes.Cyan, std::to_string(conferences)).Add(codes.White, " conferences: ");
  period.Add(codes.Red, total);
  return period;
}

}  // namespace talmark
