#pragma once
// Running a piece of a file test in a forked child: as another user, in a
// private mount namespace, or to be killed at a chosen moment. The child
// sends back what it found wrong as text; "SKIP: why" asks the test to skip.

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace orv::test {

// The failed checks of a child, collected as text.
class Findings {
 public:
  template <class A, class B>
  void Equal(const A& actual, const B& expected, const std::string& what) {
    if (actual == expected) return;
    std::ostringstream out;
    out << what << ": got " << Show(actual) << ", want " << Show(expected) << "; ";
    text_ += out.str();
  }
  void True(bool ok, const std::string& what) {
    if (!ok) text_ += what + "; ";
  }
  const std::string& text() const { return text_; }

 private:
  template <class T>
  static auto Show(const T& value) {
    if constexpr (std::is_enum_v<T>)
      return static_cast<int>(value);
    else if constexpr (std::is_convertible_v<T, std::string>)
      return std::string(value).size() > 60 ? std::string(value).substr(0, 60) + "..." : std::string(value);
    else
      return value;
  }
  std::string text_;
};

struct ChildResult {
  std::string text;     // what the child sent back
  bool killed = false;  // ended by SIGKILL
  bool exited = false;  // ended normally
};

// Runs `body` in a forked child and returns what it sent back.
inline ChildResult RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {"pipe failed", false, false};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // An exception must not leave the child: it would go on running the
    // parent's remaining tests. It is sent back as a failure instead.
    std::string text;
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
    }
    [[maybe_unused]] ssize_t n = ::write(fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildResult result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.text.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exited = WIFEXITED(status);
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!result.exited && !result.killed) result.text += "child ended abnormally";
  return result;
}

inline bool RunningAsRoot() { return ::geteuid() == 0; }

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// In a child running as root: becomes `uid` with primary group `gid` and the
// one supplementary group `extra`. Returns an error text on failure.
inline std::string BecomeUser(uid_t uid, gid_t gid, gid_t extra) {
  const gid_t groups[] = {extra};
  if (::setgroups(1, groups) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
    return std::string("cannot change user: ") + std::strerror(errno);
  return {};
}

// In a child running as root: a private mount namespace with a tmpfs of
// `options` mounted on the existing folder `mountPoint`. Returns "SKIP: ..."
// when the system does not allow it.
inline std::string MountPrivateTmpfs(const std::string& mountPoint, const char* options) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("SKIP: no private mount namespace: ") + std::strerror(errno);
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("SKIP: cannot make the mounts private: ") + std::strerror(errno);
  if (::mount("orvtest", mountPoint.c_str(), "tmpfs", 0, options) != 0)
    return std::string("SKIP: cannot mount a tmpfs: ") + std::strerror(errno);
  return {};
}

// Makes the mount on `mountPoint` read-only (in the child's namespace).
inline std::string RemountReadOnly(const std::string& mountPoint) {
  if (::mount(mountPoint.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return std::string("SKIP: cannot remount read-only: ") + std::strerror(errno);
  return {};
}

}  // namespace orv::test

// Passes when the child found nothing wrong; skips the test when it said so.
#define EXPECT_CHILD_PASSED(result)                                                 \
  do {                                                                              \
    const ::orv::test::ChildResult child_ = (result);                               \
    if (child_.text.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << child_.text.substr(6); \
    EXPECT_TRUE(child_.exited);                                                     \
    EXPECT_EQ(child_.text, "");                                                     \
  } while (0)
