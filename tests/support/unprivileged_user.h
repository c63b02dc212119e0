// Running part of a test as a user whom file modes bind. Root may read and
// write a file whatever its mode says, so a test of "a file the user may not
// write" proves nothing as root: there the body runs in a forked child that
// has dropped to the unprivileged user first. gtest failures inside the child
// print as usual and fail the test through the child's exit status.
//
// Files the body must own (to be refused by their mode alone) are handed to
// that user with GiveToUnprivilegedUser; files of another owner can only be
// made by root (OtherOwnerPossible).
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// The user the body runs as when the tests run as root ("nobody").
constexpr uid_t kUnprivilegedUid = 65534;
constexpr gid_t kUnprivilegedGid = 65534;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// As root, files of another owner than the body's user can be made.
inline bool OtherOwnerPossible() { return RunningAsRoot(); }

// The file or folder becomes the body's user's (nothing to do unless root).
inline void GiveToUnprivilegedUser(const std::string& hostPath) {
  if (RunningAsRoot()) {
    EXPECT_EQ(::chown(hostPath.c_str(), kUnprivilegedUid, kUnprivilegedGid), 0) << hostPath;
  }
}

// Runs the body with the rights of an unprivileged user.
inline void AsUnprivilegedUser(const std::function<void()>& body) {
  if (!RunningAsRoot()) {
    body();
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kUnprivilegedGid, kUnprivilegedGid, kUnprivilegedGid) != 0 ||
        ::setresuid(kUnprivilegedUid, kUnprivilegedUid, kUnprivilegedUid) != 0) {
      std::fputs("could not drop to the unprivileged user\n", stderr);
      ::_exit(2);
    }
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    // No exit handlers: the parent's gtest and sanitizers finish the run.
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its messages are above)";
}

}  // namespace testing_support
