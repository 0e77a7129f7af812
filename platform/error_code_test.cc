/*
 * Checks both halves of the error path: the mapping from errno to a run-time code, and the
 * exception that carries such a code out of a failed file operation.
 */
#include "platform/error_code.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

// EIO and EBADF appear once in each direction because only the fallback depends on `writing`;
// ENFILE while writing still gives 4.
TEST(ErrorCodeFromErrno, Table) {
  const struct {
    int error_number;
    bool writing;
    int code;
  } cases[] = {
      {ENOENT, false, 2},  {ENOTDIR, false, 3}, {EMFILE, false, 4}, {ENFILE, true, 4},
      {EACCES, true, 5},   {EPERM, false, 5},   {EROFS, true, 5},   {EISDIR, false, 5},
      {ENOSPC, true, 101}, {EDQUOT, true, 101}, {EFBIG, true, 101}, {EIO, true, 101},
      {EIO, false, 100},   {EBADF, false, 100}, {EBADF, true, 101}, {ENOMEM, false, 203},
      {0, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code, ErrorCodeFromErrno(c.error_number, c.writing))
        << c.error_number << (c.writing ? " writing" : " reading");
  }
}

TEST(ThrowIfFailed, ThrowsTheFailureUnlessOk) {
  EXPECT_NO_THROW(ThrowIfFailed(FileStatus()));
  try {
    ThrowIfFailed(FileStatus(FileFailure{"/srv/bbs/BLT1", "No space left on device", 101}));
    FAIL() << "no throw";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(101, error.code());
    ASSERT_TRUE(error.failure());
    EXPECT_EQ("/srv/bbs/BLT1", error.failure()->path);
    EXPECT_EQ("No space left on device", error.failure()->reason);
  }
  // A failure that is no file operation's names no file.
  EXPECT_FALSE(RunTimeError(215).failure());
  try {
    // This status has a code but no FileFailure, so ThrowFailure takes its second branch and the
    // exception names no file.
    ThrowIfFailed(FileStatus::WithoutText(5));
    FAIL() << "no throw";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(5, error.code());
    EXPECT_FALSE(error.failure());
  }
}

}  // namespace
}  // namespace platform
