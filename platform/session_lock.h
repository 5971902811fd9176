#pragma once
// The lock of one session of the suite on a company's data folder: an
// exclusive lock on a lock file there, held from the first program of a
// session through every hand-over (the descriptor is inherited through exec
// and named by PAY91_LOCK_FD) until the session ends. The kernel drops the
// lock of a process that has died, so a lock left behind is no lock.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace pay91 {

// Who holds a lock that could not be taken.
struct LockHolder {
  long process = 0;   // 0 when the lock file does not say
  std::string since;  // the date and time the holder took it, as it wrote them
};

class SessionLock {
 public:
  // The lock inherited from the previous program of the session when it is
  // the lock of this file, else the lock taken now; when another process
  // holds it, who that is. `since` is written into the lock file for a
  // second session to read.
  static std::variant<SessionLock, LockHolder> take(const std::filesystem::path& lock_file, const std::string& since);

  // Keeps a lock handed over by the previous program from every child the
  // program starts before it opens its books (a printer command, the
  // backup batch): the descriptor is closed on exec from the start.
  static void keep_inherited_from_children();

  // Passes the lock handed over to this program on to the next one when
  // the program hands over without having opened its books (a menu left
  // at once, a form abandoned): the session keeps it through the exec.
  static void pass_on_inherited();

  SessionLock(SessionLock&& other) noexcept;
  SessionLock& operator=(SessionLock&& other) noexcept;
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  ~SessionLock();

  // Lets the next program of the session, started by exec, inherit the
  // lock: the descriptor stays open across exec and PAY91_LOCK_FD names it.
  // Children started otherwise (printer commands, the backup batch) never
  // get it.
  void pass_on() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  SessionLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  void release() noexcept;

  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace pay91
