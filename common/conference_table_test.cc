/*
 * Checks the quicksort, the table with its index and the lookup keys against results reached
 * another way: fixed lists, std::sort, a linear search and plain string equality. The helpers
 * build entries whose counts record where each one began, so a test can follow entries through a
 * sort. The random tests use constant seeds, so a failure comes back on the next run. The table
 * tests look names up again after sorting, because a sort renumbers the entries and the index must
 * follow.
 */
#include "common/conference_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace common {
namespace {

// Marks each entry with its place in `names`: the first gets total 1 and today 101, the second 2
// and 102. The distance of 100 makes an exchange of the two counts show.
std::vector<ConferenceEntry> Entries(const std::vector<std::string>& names) {
  std::vector<ConferenceEntry> entries;
  for (std::size_t k = 0; k < names.size(); ++k) {
    entries.push_back(
        {names[k], static_cast<std::int32_t>(k + 1), static_cast<std::int32_t>(k + 101)});
  }
  return entries;
}

std::vector<std::string> Names(const std::vector<ConferenceEntry>& entries) {
  std::vector<std::string> names;
  for (const ConferenceEntry& entry : entries) names.push_back(entry.ConfName);
  return names;
}

std::vector<std::int32_t> Totals(const std::vector<ConferenceEntry>& entries) {
  std::vector<std::int32_t> totals;
  for (const ConferenceEntry& entry : entries) totals.push_back(entry.TotalCount);
  return totals;
}

TEST(SortConferences, Table) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  } cases[] = {
      {{}, {}},
      {{"Only"}, {"Only"}},
      {{"b", "a"}, {"a", "b"}},
      {{"beta", "Alpha", "GAMMA"}, {"Alpha", "beta", "GAMMA"}},
      {{"echo", "Delta", "charlie", "BRAVO", "alpha"},
       {"alpha", "BRAVO", "charlie", "Delta", "echo"}},
      // a-z compare as A-Z, so "[" and "_" (above "Z") follow every letter.
      {{"_under", "[x", "zulu", "Able"}, {"Able", "zulu", "[x", "_under"}},
      // Bytes above 127 are not upper-cased and compare as unsigned.
      {{"\xe9t\xe9", "Zeta", "\x82x", "abc"}, {"abc", "Zeta", "\x82x", "\xe9t\xe9"}},
      {{"ABC", "AB", "A", ""}, {"", "A", "AB", "ABC"}},
  };
  for (const auto& c : cases) {
    std::vector<ConferenceEntry> entries = Entries(c.names);
    SortConferences(entries);
    EXPECT_EQ(c.sorted, Names(entries)) << testing::PrintToString(c.names);
    for (const ConferenceEntry& entry : entries) {
      // Name and counts move together.
      const auto at = std::find(c.names.begin(), c.names.end(), entry.ConfName) - c.names.begin();
      // In {"b", "a"} the name "a" stands at 1, so its counts must still be 2 and 102 after it
      // moves to the front. std::find takes the first match, so names within one case must differ.
      EXPECT_EQ(at + 1, entry.TotalCount) << entry.ConfName;
      EXPECT_EQ(at + 101, entry.TodayCount) << entry.ConfName;
    }
  }
}

// Names that differ only in case end in the order the quicksort's swaps
// leave them, which is neither the input order nor a stable sort's.
TEST(SortConferences, EqualKeysEndAsTheSwapsLeaveThem) {
  std::vector<ConferenceEntry> three = Entries({"b", "B", "a"});
  SortConferences(three);
  // The pivot is the middle entry, "B". Both scans stop at once, "b" and "a" change places, then
  // "B" is swapped with itself and no range is left.
  EXPECT_EQ((std::vector<std::string>{"a", "B", "b"}), Names(three));

  std::vector<ConferenceEntry> four = Entries({"a", "A", "a", "A"});
  SortConferences(four);
  // All keys are equal, so each scan stops where it stands: 1 swaps with 4 and 2 with 3, giving 4,
  // 3, 2, 1. The ranges (1, 2) and (3, 4) then swap once each, giving 3, 4, 1, 2.
  EXPECT_EQ((std::vector<std::int32_t>{3, 4, 1, 2}), Totals(four));
}

TEST(SortConferences, RandomTablesEndSorted) {
  std::mt19937 random(7);
  const std::string letters = "aAbBzZ_[\x80\xff";
  // Works out the sort key apart from the tested code. The elements must be unsigned: as a signed
  // char, \x80 would sort before "A".
  auto key = [](std::string name) {
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return std::vector<unsigned char>(name.begin(), name.end());
  };
  for (int size : {3, 10, 57, 300, 1501}) {
    std::vector<std::string> names;
    for (int k = 0; k < size; ++k) {
      // Names of 0 to 3 bytes from ten letters allow 1111 different names, so the table of 1501 is
      // bound to hold repeats and equal keys.
      std::string name(random() % 4, ' ');
      for (char& c : name) c = letters[random() % letters.size()];
      names.push_back(name);
    }
    std::vector<ConferenceEntry> entries = Entries(names);
    SortConferences(entries);
    std::vector<std::string> sorted = Names(entries);
    for (std::size_t k = 1; k < sorted.size(); ++k) {
      EXPECT_FALSE(key(sorted[k]) < key(sorted[k - 1])) << "size " << size << " at " << k;
    }
    // With both lists put in the same order they must match name for name, which shows that the
    // swaps lost or doubled nothing.
    std::sort(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "size " << size;
  }
}

TEST(ConferenceTable, EntriesInOrderOfFirstAppearance) {
  ConferenceTable table;
  bool added = false;
  EXPECT_EQ(1, table.FindOrAdd("Chat", added));
  EXPECT_TRUE(added);
  EXPECT_EQ(2, table.FindOrAdd("chat", added));  // case matters
  EXPECT_TRUE(added);
  EXPECT_EQ(3, table.FindOrAdd("", added));  // the empty name is a name
  EXPECT_EQ(1, table.FindOrAdd("Chat", added));
  EXPECT_FALSE(added);
  EXPECT_EQ(3, table.Find(""));
  EXPECT_EQ(0, table.Find("Chat "));
  EXPECT_EQ(3, table.ConfCount());
  EXPECT_EQ("chat", table.Entry(2).ConfName);

  table.Entry(1).TotalCount = 5;
  table.Entry(1).TodayCount = 2;
  table.ZeroCounts();
  EXPECT_EQ(3, table.ConfCount());
  EXPECT_EQ(0, table.Entry(1).TotalCount);
  EXPECT_EQ(0, table.Entry(1).TodayCount);
  EXPECT_EQ(2, table.Find("chat"));

  table.Clear();
  EXPECT_EQ(0, table.ConfCount());
  EXPECT_EQ(0, table.Find("Chat"));
  EXPECT_EQ(1, table.FindOrAdd("New", added));
}

TEST(ConferenceTable, FullTableAddsNothing) {
  ConferenceTable table;
  bool added = false;
  for (int k = 1; k <= kTableEntries; ++k)
    ASSERT_EQ(k, table.FindOrAdd("C" + std::to_string(k), added));
  // `added` is still true from the last name here; FindOrAdd resets it before looking, and the
  // next check depends on that.
  EXPECT_EQ(0, table.FindOrAdd("One too many", added));
  EXPECT_FALSE(added);
  EXPECT_EQ(kTableEntries, table.ConfCount());
  EXPECT_EQ(0, table.Find("One too many"));
  // A full table still finds its names, because the index is searched before the check for room.
  EXPECT_EQ(kTableEntries, table.FindOrAdd("C1501", added));
}

// The index answers as a first-exact-match search over the entries in use
// would, also after a sort has moved every entry.
TEST(ConferenceTable, IndexAgreesWithLinearSearch) {
  std::mt19937 random(11);
  const std::vector<std::string> pool = {"Chat", "chat", "CHAT", "Sysop", "sysop", "",   " x",
                                         "x",    "x ",   "\xe9", "Zed",   "zed",   "Ab", "aB"};
  auto linear = [](const ConferenceTable& table, const std::string& name) {
    for (int number = 1; number <= table.ConfCount(); ++number) {
      if (table.Entry(number).ConfName == name) return number;
    }
    return 0;
  };
  ConferenceTable table;
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 40; ++k) {
      bool added = false;
      const std::string& name = pool[random() % pool.size()];
      // Must be taken before FindOrAdd, which may add the name and so change the answer.
      const int expected = linear(table, name);
      const int number = table.FindOrAdd(name, added);
      EXPECT_EQ(expected == 0, added) << name;
      EXPECT_EQ(expected != 0 ? expected : table.ConfCount(), number) << name;
    }
    // The next round adds to the sorted table. Pool names not drawn yet must give 0 both ways.
    table.Sort();
    for (const std::string& name : pool) EXPECT_EQ(linear(table, name), table.Find(name)) << name;
  }
}

// Two names have equal keys exactly when they are equal, for names of
// 1..15 bytes; longer names are told apart by the table, which compares
// them whole when their keys agree.
TEST(NameKey, EqualExactlyForEqualNames) {
  const std::string letters = "abcdefghijklmnopqrstuvwx";  // 24 bytes
  // The names of zero bytes need the (count, char) constructor, as a literal would end at the
  // first one. A key that ignored length could take them for the empty name.
  std::vector<std::string> names = {"", " ", "  ", std::string(1, '\0'), std::string(2, '\0')};
  for (std::size_t size = 1; size <= 24; ++size) {
    const std::string name = letters.substr(0, size);
    names.push_back(name);
    names.push_back(name + " ");                      // a trailing blank
    names.push_back(name + std::string(1, '\0'));     // a trailing byte 0
    names.push_back(" " + name.substr(1));            // another first byte
    names.push_back(name.substr(0, size - 1) + "X");  // another last byte
  }
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      const bool keys_equal = NameKey::Of(a) == NameKey::Of(b);
      // If either name is short enough, the keys must agree exactly when the names do. If both are
      // longer, different names may share a key, so only equal ones are checked.
      if (a.size() <= NameKey::kWholeBytes || b.size() <= NameKey::kWholeBytes) {
        EXPECT_EQ(a == b, keys_equal) << '"' << a << "\" / \"" << b << '"';
      } else if (a == b) {
        EXPECT_TRUE(keys_equal) << a;
      }
    }
    EXPECT_EQ(a.size() > NameKey::kWholeBytes, NameKey::Of(a).IsLong()) << a;
  }
}

// Names of 1..24 bytes that share their first bytes, as "Chat", "Chats"
// and "Chat " do: each has its own entry, found again by its own name.
TEST(ConferenceTable, NamesWithEqualPrefixesKeepTheirEntries) {
  const std::string base = "Programming Chat Support";  // 24 bytes
  std::vector<std::string> names;
  for (std::size_t size = 1; size <= base.size(); ++size) {
    names.push_back(base.substr(0, size));
    names.push_back(base.substr(0, size) + " ");
    names.push_back(base.substr(0, size - 1) + "!");
  }
  ConferenceTable table;
  bool added = false;
  for (const std::string& name : names) table.FindOrAdd(name, added);
  // Two of the 72 names occur twice: the first 11 bytes plus a blank are the first 12, and the
  // first 16 plus a blank are the first 17. The table must hold 70.
  std::vector<std::string> distinct = names;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(static_cast<int>(distinct.size()), table.ConfCount());
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) {
      const int number = table.Find(name);
      // Has to stop the test on 0, as Entry(0) would reach in front of the first entry.
      ASSERT_NE(0, number) << '"' << name << '"';
      EXPECT_EQ(name, table.Entry(number).ConfName);
      EXPECT_EQ(number, table.FindOrAdd(name, added)) << '"' << name << '"';
      EXPECT_FALSE(added) << '"' << name << '"';
    }
    EXPECT_EQ(0, table.Find(base + "!"));
    EXPECT_EQ(0, table.Find(base.substr(0, 15) + "  "));
    table.Sort();  // the keys move with their entries
  }
}

}  // namespace
}  // namespace common
