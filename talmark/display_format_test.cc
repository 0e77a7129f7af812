#include "talmark/display_format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/dos_path.h"

namespace talmark {
namespace {

// What a new row must keep for line 9 to reach it: the configuration
// upper-cases the line and cuts it to the longest word before the lookup.
TEST(DisplayFormats, EveryRowIsFoundByItsWordAlone) {
  std::set<std::string_view> words;
  for (const DisplayFormatRow& row : DisplayFormats()) {
    EXPECT_EQ(&row, &RowOf(row.format)) << row.word;
    EXPECT_EQ(platform::UpperCase(row.word), row.word) << "a word is read upper-cased";
    EXPECT_LE(row.word.size(), LongestFormatWord()) << row.word;
    EXPECT_TRUE(words.insert(row.word).second) << row.word << " twice";
    EXPECT_EQ(row.format, ParseDisplayFormat(row.word)) << row.word;
    EXPECT_FALSE(row.usage_meaning.empty()) << row.word;
  }
  for (const char* other : {"", "pcb", "PCB ", "ANSI3", "ASCII2X"}) {
    EXPECT_EQ(std::nullopt, ParseDisplayFormat(other)) << other;
  }
}

TEST(DisplayFormats, WordListInTableOrder) {
  EXPECT_EQ("PCB, PCB2, ANSI, ANSI2, ASCII or ASCII2", DisplayFormatWordList());
  EXPECT_EQ(6u, LongestFormatWord());
}

}  // namespace
}  // namespace talmark
