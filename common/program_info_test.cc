#include "common/program_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

TEST(InformationRequested, OnlyTheFirstArgumentAsks) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> text;
  } cases[] = {
      {{"--help"}, "HELP\n"},
      {{"-h", "talmark.cfg"}, "HELP\n"},
      {{"--version"}, "prog " + std::string(ProgramVersion()) + "\n"},
      {{}, std::nullopt},
      {{"talmark.cfg", "--help"}, std::nullopt},
      {{"--HELP"}, std::nullopt},
      {{"-help"}, std::nullopt},
      {{"--"}, std::nullopt},
      {{"-V"}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, InformationRequested(c.arguments, "prog", "HELP\n"))
        << testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace common
