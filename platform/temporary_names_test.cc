/*
 * Checks which names yield a process id, and that a name from TemporaryName gives its own id back.
 */
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The refused names have no dash, a short suffix, a letter in the id, a missing count or id, an id
// of 0, an empty target or an id of more than nine digits.
TEST(TemporaryOwner, Table) {
  const struct {
    const char* name;
    std::optional<int> owner;
  } cases[] = {
      {"BLT1.TXT.4711-1.$$$", 4711},
      {"/srv/bbs/INTELEC.TOT.12-30.$$$", 12},
      {"C:\\MAIL\\TM120595.ZIP.99-2.$$$", 99},
      {"MAIL.$$$", std::nullopt},  // the log's temporary has no owner in its name
      {"BLT1.TXT.4711-1.$$", std::nullopt},
      {"BLT1.TXT.47a1-1.$$$", std::nullopt},
      {"BLT1.TXT.4711-.$$$", std::nullopt},
      {"BLT1.TXT.-1.$$$", std::nullopt},
      {"BLT1.TXT.0-1.$$$", std::nullopt},
      {".4711-1.$$$", std::nullopt},
      {"BLT1.TXT.12345678901-1.$$$", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.owner, TemporaryOwner(c.name)) << c.name;
  EXPECT_EQ(TemporaryOwner(TemporaryName("BLT2", 321, 7)), 321);
}

}  // namespace
}  // namespace platform
