/*
 * Holds an exclusive flock on a file for one session and carries it through exec. take first tries
 * a descriptor named in the environment, then opens the file itself; it returns either the lock or
 * the details of whoever holds it. The lock lasts while a descriptor of that open file remains, so
 * the close-on-exec flag decides which processes keep it: pass_on clears the flag and sets the
 * variable before a hand-over.
 */
#include "platform/session_lock.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

namespace pay91 {

namespace {

constexpr const char* kLockVariable = "PAY91_LOCK_FD";

// Device and inode together identify a file, so two different paths to it still match.
bool same_file(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor handed over by the previous program, when it holds the
// lock of this very file. The variable is removed either way, so children
// started later do not see it.
std::optional<int> inherited_descriptor(const std::filesystem::path& lock_file) {
  const char* text = std::getenv(kLockVariable);
  if (text == nullptr) return std::nullopt;
  int fd = std::atoi(text);
  ::unsetenv(kLockVariable);
  // A name left over in the environment may name a descriptor that is not
  // the lock at all: that one is none of the lock's business.
  if (fd < 0 || ::fcntl(fd, F_GETFD) < 0 || !same_file(fd, lock_file)) return std::nullopt;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // An inherited descriptor shares the open file that has the lock, so asking again succeeds at
  // once; it fails if another open of the file holds it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return fd;
}

// Reads back what write_holder wrote: "4711 08:15" gives process 4711 and since "08:15". An empty
// or unreadable file leaves the holder at its defaults.
LockHolder holder_of(int fd) {
  LockHolder holder;
  char buffer[200] = {};
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return holder;
  std::string text(buffer, static_cast<std::size_t>(n));
  std::size_t blank = text.find(' ');
  holder.process = std::atol(text.substr(0, blank).c_str());
  if (blank != std::string::npos) holder.since = text.substr(blank + 1);
  while (!holder.since.empty() && (holder.since.back() == '\n' || holder.since.back() == '\r'))
    holder.since.pop_back();
  return holder;
}

// Truncating first keeps the tail of a longer earlier line from staying behind the new one.
void write_holder(int fd, const std::string& since) {
  std::string text = std::to_string(::getpid()) + " " + since + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    throw_errno("write lock file");
}

}  // namespace

std::variant<SessionLock, LockHolder> SessionLock::take(const std::filesystem::path& lock_file,
                                                        const std::string& since) {
  if (std::optional<int> fd = inherited_descriptor(lock_file)) return SessionLock(lock_file, *fd);
  int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw_errno("open " + lock_file.string());
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // close may change errno, so the cause is kept for the choice below and for the error thrown.
    int e = errno;
    if (e == EWOULDBLOCK) {
      LockHolder holder = holder_of(fd);
      ::close(fd);
      return holder;
    }
    ::close(fd);
    errno = e;
    throw_errno("lock " + lock_file.string());
  }
  try {
    write_holder(fd, since);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return SessionLock(lock_file, fd);
}

void SessionLock::keep_inherited_from_children() {
  const char* text = std::getenv(kLockVariable);
  if (text == nullptr) return;
  int fd = std::atoi(text);
  if (fd >= 0 && ::fcntl(fd, F_GETFD) >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Undoes keep_inherited_from_children, so that the next exec carries the descriptor along. Both
// leave the variable in place.
void SessionLock::pass_on_inherited() {
  const char* text = std::getenv(kLockVariable);
  if (text == nullptr) return;
  int fd = std::atoi(text);
  if (fd >= 0 && ::fcntl(fd, F_GETFD) >= 0) ::fcntl(fd, F_SETFD, 0);
}

SessionLock::SessionLock(SessionLock&& other) noexcept : file_(std::move(other.file_)), fd_(other.fd_) {
  // With -1 here the moved-from object's destructor closes nothing, and the lock stays with the
  // new owner.
  other.fd_ = -1;
}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
  if (this != &other) {
    release();
    file_ = std::move(other.file_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

SessionLock::~SessionLock() { release(); }

void SessionLock::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The object still owns the descriptor afterwards, so if the exec does not happen the lock is kept
// until release.
void SessionLock::pass_on() const {
  if (fd_ < 0) return;
  ::fcntl(fd_, F_SETFD, 0);
  ::setenv(kLockVariable, std::to_string(fd_).c_str(), 1);
}

}  // namespace pay91
