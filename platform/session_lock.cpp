#include "platform/session_lock.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

constexpr const char* kLockVariable = "PAY91_LOCK_FD";

// Device and inode together identify a file, so two different paths to it still match.
bool same_file(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor handed over by the previous program, when it holds the
// lock of this very folder. The variable is removed either way, so children
// started later do not see it.
std::optional<int> inherited_descriptor(const std::filesystem::path& folder) {
  const char* text = std::getenv(kLockVariable);
  if (text == nullptr) return std::nullopt;
  int fd = std::atoi(text);
  ::unsetenv(kLockVariable);
  // A name left over in the environment may name a descriptor that is not
  // the lock at all: that one is none of the lock's business.
  if (fd < 0 || ::fcntl(fd, F_GETFD) < 0 || !same_file(fd, folder)) return std::nullopt;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return fd;
}

// Who holds the lock, as the note file says; nobody named when it is
// missing or cannot be read.
LockHolder holder_of(const std::filesystem::path& note_file) {
  LockHolder holder;
  char buffer[200] = {};
  int fd = ::open(note_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return holder;
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  ::close(fd);
  if (n <= 0) return holder;
  std::string text(buffer, static_cast<std::size_t>(n));
  std::size_t blank = text.find(' ');
  holder.process = std::atol(text.substr(0, blank).c_str());
  if (blank != std::string::npos) holder.since = text.substr(blank + 1);
  while (!holder.since.empty() && (holder.since.back() == '\n' || holder.since.back() == '\r'))
    holder.since.pop_back();
  return holder;
}

// The note is none of the books: it matters only while the session runs,
// and is neither flushed nor one of the fault switch's calls.
void write_holder(const std::filesystem::path& note_file, const std::string& since) {
  std::string text = std::to_string(::getpid()) + " " + since + "\n";
  int fd = ::open(note_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode(note_file));
  if (fd < 0) throw_errno("write " + note_file.string(), note_file);
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  int e = errno;
  ::close(fd);
  errno = e;
  if (!written) throw_errno("write " + note_file.string(), note_file);
}

}  // namespace

std::variant<SessionLock, LockHolder> SessionLock::take(const std::filesystem::path& folder,
                                                        const std::filesystem::path& note_file,
                                                        const std::string& since) {
  if (std::optional<int> fd = inherited_descriptor(folder)) return SessionLock(folder, *fd);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw_errno("open " + folder.string(), folder);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return holder_of(note_file);
    errno = e;
    throw_errno("lock " + folder.string(), folder);
  }
  SessionLock lock(folder, fd);
  write_holder(note_file, since);
  return lock;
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

SessionLock::SessionLock(SessionLock&& other) noexcept : folder_(std::move(other.folder_)), fd_(other.fd_) {
  other.fd_ = -1;
}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept {
  if (this != &other) {
    release();
    folder_ = std::move(other.folder_);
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
