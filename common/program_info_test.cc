/*
 * Checks how the first argument decides the request and which arguments are passed on, then the
 * texts answered for it. Both tests share one small option table, so results don't depend on a
 * real program's options.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

constexpr KnownOption kOptions[] = {
    {"--help", Request::kHelp}, {"-h", Request::kHelp}, {"--version", Request::kVersion}};

TEST(ReadCommandLine, OnlyTheFirstArgumentIsAnOption) {
  using Arguments = std::vector<std::string>;
  // Each row gives the arguments, the request and what is left: {"--", "-x.cfg", "--help"} loses
  // only the "--", so both dashed names reach the run.
  const struct {
    Arguments arguments;
    Request request;
    Arguments passed_on;
  } cases[] = {
      {{}, Request::kRun, {}},
      {{"talmark.cfg", "--bogus"}, Request::kRun, {"talmark.cfg", "--bogus"}},
      {{"-h", "talmark.cfg"}, Request::kHelp, {"talmark.cfg"}},
      {{"--version"}, Request::kVersion, {}},
      {{"--", "-x.cfg", "--help"}, Request::kRun, {"-x.cfg", "--help"}},
      {{"--"}, Request::kRun, {}},
      {{"--HELP"}, Request::kUnknownOption, {"--HELP"}},
      {{"-V", "talmark.cfg"}, Request::kUnknownOption, {"-V"}},
      {{"-"}, Request::kUnknownOption, {"-"}},
      {{""}, Request::kRun, {""}},
  };
  for (const auto& c : cases) {
    const CommandLine command = ReadCommandLine(c.arguments, kOptions);
    EXPECT_EQ(c.request, command.request) << testing::PrintToString(c.arguments);
    EXPECT_EQ(c.passed_on, command.arguments) << testing::PrintToString(c.arguments);
  }
}

TEST(AnswerBeforeRun, HelpVersionAndRefusal) {
  const auto answer = [](const std::vector<std::string>& arguments) {
    return AnswerBeforeRun(ReadCommandLine(arguments, kOptions), "prog", "HELP\n");
  };
  EXPECT_EQ("HELP\n", answer({"-h"})->text);
  // The expected text takes the version from ProgramVersion(), so a new version number doesn't
  // break the test.
  EXPECT_EQ("prog " + std::string(ProgramVersion()) + "\n", answer({"--version"})->text);
  const std::optional<Answer> refused = answer({"--bogus"});
  // Ends the test here on nullopt, since the lines below dereference the answer.
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->refusal);
  EXPECT_EQ("prog: unknown option '--bogus'; see 'prog --help'\n", refused->text);
  EXPECT_FALSE(answer({"talmark.cfg"}));
}

}  // namespace
}  // namespace common
