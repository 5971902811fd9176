#pragma once
// The lock of one session of the suite on a company's data folder: an
// exclusive lock on the folder itself, held from the first program of a
// session through every hand-over (the descriptor is inherited through exec
// and named by PAY91_LOCK_FD) until the session ends. The kernel drops the
// lock of a process that has died, so a lock left behind is no lock; and
// since no file's name carries it, removing or replacing a file of the
// folder takes nothing away from it. A note file beside the company's
// files says who holds it and since when, for a second session to read.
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
  // The lock of the folder inherited from the previous program of the
  // session, else the lock taken now; when another process holds it, who
  // that is (from the note file). `since` is written into the note file.
  static std::variant<SessionLock, LockHolder> take(const std::filesystem::path& folder,
                                                    const std::filesystem::path& note_file, const std::string& since);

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

  const std::filesystem::path& folder() const { return folder_; }

 private:
  SessionLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  void release() noexcept;

  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace pay91
