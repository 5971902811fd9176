#include "platform/printer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/pdf_printer.h"
#include "platform/serial_port.h"
#include "platform/text.h"
#include "platform/utf8.h"

extern char** environ;

namespace fs = std::filesystem;

namespace pay91 {

namespace {

// "LPT1" ... "COM2" when the device text names a port.
std::optional<std::string> port_name(std::string_view device_text) {
  std::string_view t = trim(device_text);
  if (t.size() < 5 || t[4] != ':') return std::nullopt;
  std::string name;
  for (char c : t.substr(0, 4)) name += upper_case(c);
  for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2"})
    if (name == port) return name;
  return std::nullopt;
}

std::string environment(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? std::string(v) : std::string();
}

// A printer port's host failure as the printer error the programs know.
int port_error_from_errno(int e) {
  switch (e) {
    case EAGAIN:
    case ETIMEDOUT: return err::kDeviceTimeout;
    case EPIPE: return err::kDeviceFault;
    case ENOSPC:
    case EDQUOT: return err::kOutOfPaper;
    default: return err::kDeviceIo;
  }
}

// A write that reports a reader gone away as EPIPE instead of ending the
// program by SIGPIPE.
ssize_t write_without_sigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipe_signal, old_mask, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigpending(&pending);
  bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  ssize_t n = ::write(fd, data, size);
  int e = errno;
  // A reader that goes away in the middle of a write raises the signal
  // even though part of the bytes went out.
  sigpending(&pending);
  if (!was_pending && sigismember(&pending, SIGPIPE) == 1) {
    timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = e;
  return n;
}

// ---- the host side of a channel -----------------------------------------------

// How long a printer may take nothing before the operator is asked:
// PAY91_PRINTER_WAIT seconds (a fraction for tests), 5 when it is not set.
std::chrono::milliseconds printer_wait() {
  std::string text = environment("PAY91_PRINTER_WAIT");
  double seconds = text.empty() ? 5.0 : std::strtod(text.c_str(), nullptr);
  if (!(seconds > 0)) seconds = 5.0;
  return std::chrono::milliseconds(static_cast<long>(std::ceil(seconds * 1000)));
}

std::string wait_text() {
  auto ms = printer_wait().count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " milliseconds";
}

// A port's host failure as the printer error it is, with its reason; a
// disk file's failure as the file error it is.
[[noreturn]] void device_failure(bool port, const std::string& what) {
  int e = errno;
  if (!port) throw_errno(what);
  std::string why = e == EPIPE ? " has ended." : std::string(": ") + std::strerror(e) + ".";
  throw RuntimeError(port_error_from_errno(e), what + why);
}

// Writes every byte, taking each off the front of `bytes` as it goes out:
// after a failure `bytes` is what did not. A descriptor that does not
// block (a pipe, a socket or a device) that takes nothing for the
// printer's wait is a device time-out. Only a pipe or a socket can raise
// SIGPIPE.
void write_all(int fd, std::string_view& bytes, bool port, const std::string& name, bool pipe = true) {
  using clock = std::chrono::steady_clock;
  auto deadline = clock::now() + printer_wait();
  while (!bytes.empty()) {
    ssize_t n = pipe ? write_without_sigpipe(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (n > 0) deadline = clock::now() + printer_wait();
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) device_failure(port, name);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    pollfd p{fd, POLLOUT, 0};
    if (left <= 0 || (::poll(&p, 1, static_cast<int>(left)) == 0 && clock::now() >= deadline))
      throw RuntimeError(err::kDeviceTimeout, name + " has taken nothing for " + wait_text() + ".");
  }
}

// Output to a file descriptor that is not a plain file does not block.
void set_nonblocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// A disk file, or a port that is a host device or file. A plain file is
// written in large pieces (nothing but a reader of the file sees it, and
// its failure is a disk error whichever output meets it); a device gets
// each output at once, so that its failure is the failure of that output,
// and never blocks for longer than the printer's wait.
class FileDevice : public PrinterDevice {
 public:
  FileDevice(int fd, fs::path path, std::string name, bool port, std::string destination)
      : fd_(fd), path_(std::move(path)), name_(std::move(name)), port_(port), pipe_(is_pipe(fd)),
        gathers_(is_plain_file(fd)), destination_(std::move(destination)) {
    if (gathers_)
      pending_.reserve(kPiece + kLineRoom);  // a piece and the line that fills it, made once
    else
      set_nonblocking(fd_);
  }
  ~FileDevice() override {
    if (fd_ < 0) return;
    try {
      write_pending();
    } catch (const RuntimeError&) {
      // A job given up by an error: what it did print stays, if it can.
    }
    ::close(fd_);
  }
  FileDevice(const FileDevice&) = delete;
  FileDevice& operator=(const FileDevice&) = delete;

  void send(std::string_view bytes) override {
    if (fd_ < 0) throw RuntimeError(err::kBadFileNumber, "printer closed");
    if (!gathers_) {
      write_all(fd_, bytes, port_, name_, pipe_);
      return;
    }
    pending_ += bytes;
    if (pending_.size() < kPiece) return;
    try {
      write_pending();
    } catch (const RuntimeError&) {
      // This output failed, as a device's output does, and is its
      // caller's to repeat; what was gathered before it stays.
      pending_.resize(pending_.size() - std::min(pending_.size(), bytes.size()));
      throw;
    }
  }

  void flush() override {
    if (fd_ >= 0) write_pending();
  }

  void finish() override {
    if (fd_ < 0) return;
    write_pending();
    int fd = fd_;
    fd_ = -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0) {
      int e = errno;
      ::close(fd);
      errno = e;
      device_failure(port_, "flush " + name_);
    }
    if (::close(fd) != 0 && errno != EINTR) device_failure(port_, "close " + name_);
  }

  // A failure to write what was gathered leaves it gathered, to be
  // written again.
  bool can_finish_again() const override { return fd_ >= 0; }

  void abandon() override { pending_.clear(); }

  std::string destination() const override { return destination_; }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;
  static constexpr std::size_t kLineRoom = 1024;

  static bool is_pipe(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
  }
  static bool is_plain_file(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }

  // The gathered output no longer belongs to the output that meets the
  // failure, so even a port's plain file fails as the disk it is on. What
  // a failure leaves unwritten stays gathered: the next output, flush or
  // close writes it, once the operator has put things right.
  void write_pending() {
    if (pending_.empty()) return;
    std::string_view rest = pending_;
    try {
      file_faults::operation_point(path_.string());
      write_all(fd_, rest, false, name_, pipe_);
    } catch (...) {
      pending_.erase(0, pending_.size() - rest.size());
      throw;
    }
    pending_.clear();
  }

  int fd_;
  fs::path path_;
  std::string name_;
  bool port_;
  bool pipe_;
  bool gathers_;
  std::string destination_;
  std::string pending_;
};

// A port that pipes its output to `/bin/sh -c command`; the command's own
// output is discarded so that it cannot disturb the screen. The command is
// started by the first output, and again by the first output after it was
// found ended or could not be started. A command that takes nothing, or
// does not end after its print, for the printer's wait is a device
// time-out; a print given up ends it.
class CommandDevice : public PrinterDevice {
 public:
  CommandDevice(std::string command, std::string port)
      : command_(std::move(command)), port_(std::move(port)),
        name_("The command of " + port_ + " (" + command_ + ")") {}
  ~CommandDevice() override { stop(); }
  CommandDevice(const CommandDevice&) = delete;
  CommandDevice& operator=(const CommandDevice&) = delete;

  void send(std::string_view bytes) override {
    if (pid_ <= 0) start();
    try {
      write_all(fd_, bytes, true, name_);
    } catch (const RuntimeError& e) {
      if (e.number() == err::kDeviceTimeout) throw;  // still there, taking nothing
      std::optional<int> status = status_of_command_gone();
      stop();
      gone_ = true;
      // The command's own failure says more than the broken pipe it left.
      if (status && !(WIFEXITED(*status) && WEXITSTATUS(*status) == 0))
        throw RuntimeError(e.number(), name_ + " " + failure_text(*status) + ".");
      throw;
    }
  }

  // Closing the pipe lets the command finish; its status says whether the
  // print got through. A print whose last output found the command gone
  // did not get through either. A command that does not end within the
  // printer's wait is asked about and waited for again.
  void finish() override {
    if (pid_ <= 0) {
      if (gone_) throw RuntimeError(err::kDeviceIo, name_ + " had ended before the print was done.");
      return;
    }
    close_pipe();
    std::optional<int> status = wait_for_end(printer_wait());
    if (!status) throw RuntimeError(err::kDeviceTimeout, name_ + " has not ended " + wait_text() + " after the print.");
    pid_ = -1;
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
      throw RuntimeError(err::kDeviceIo, name_ + " " + failure_text(*status) + ".");
  }

  bool can_finish_again() const override { return pid_ > 0; }

  void abandon() override { end_command(); }

  std::string destination() const override { return port_ + ": COMMAND " + command_; }

 private:
  void start() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw_errno("printer command of " + port_);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    gone_ = true;  // until it has started
    pid_t pid = -1;
    const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
    int rc = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (rc != 0) {
      ::close(ends[1]);
      throw RuntimeError(err::kDeviceFault, name_ + " could not be started.");
    }
    fd_ = ends[1];
    set_nonblocking(fd_);
    pid_ = pid;
    gone_ = false;
  }

  void close_pipe() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // The command's wait status once it has ended, within `wait`.
  std::optional<int> wait_for_end(std::chrono::milliseconds wait) noexcept {
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      int status = 0;
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_ || (done < 0 && errno != EINTR)) return status;
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
  }

  // A command that took no more output has closed its end of the pipe and is
  // ending: its status, when it comes within a moment.
  std::optional<int> status_of_command_gone() noexcept {
    close_pipe();
    if (pid_ <= 0) return std::nullopt;
    std::optional<int> status = wait_for_end(std::chrono::milliseconds(1000));
    if (status) pid_ = -1;
    return status;
  }

  // Ends the command at once: no more output, and it is stopped.
  void end_command() noexcept {
    close_pipe();
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!wait_for_end(std::chrono::milliseconds(500))) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }

  // Closes the pipe and lets the command finish what it has, within the
  // printer's wait; then it is ended.
  void stop() noexcept {
    close_pipe();
    if (pid_ > 0 && wait_for_end(printer_wait())) pid_ = -1;
    end_command();
  }

  static std::string failure_text(int status) {
    if (WIFEXITED(status)) {
      int code = WEXITSTATUS(status);
      std::string text = "ended with status " + std::to_string(code);
      if (code == 127) text += ": command not found";
      if (code == 126) text += ": command cannot be run";
      return text;
    }
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "failed";
  }

  std::string command_;
  std::string port_;
  std::string name_;  // as the operator is told of it
  int fd_ = -1;
  pid_t pid_ = -1;
  bool gone_ = false;  // the last output found no command to take it
};

// PAY91_FAIL_LPT1=N makes the next N outputs to LPT1 fail as a printer
// that is off-line; each failure counts the variable down.
void fail_if_asked(const std::string& port) {
  std::string variable = "PAY91_FAIL_" + port;
  std::string value = environment(variable);
  if (value.empty()) return;
  long left = std::strtol(value.c_str(), nullptr, 10);
  if (left <= 0) return;
  ::setenv(variable.c_str(), std::to_string(left - 1).c_str(), 1);
  throw RuntimeError(err::kDeviceTimeout, port + " was made to fail by " + variable + ".");
}

// Port devices are opened without waiting for a modem line or a reader.
int open_port_path(const fs::path& path, const std::string& port) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                  new_file_mode(path));
  if (fd < 0) {
    int e = errno;
    int number = (e == EMFILE || e == ENFILE || e == ENOMEM) ? error_from_errno(e) : err::kDeviceUnavailable;
    throw RuntimeError(number, port + " (" + path.string() + ") cannot be opened: " + std::strerror(e) + ".");
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::unique_ptr<PrinterDevice> open_port(const std::string& port, std::string_view device_text,
                                         const fs::path& program_folder, PrintJob job) {
  std::string target = environment("PAY91_" + port);
  if (!target.empty() && target[0] == '|') return std::make_unique<CommandDevice>(target.substr(1), port);
  if (auto folder = pdf_folder(target)) return open_pdf_folder(*folder, port, std::move(job));
  fs::path path = target.empty() ? program_folder / (port + ".PRN") : fs::path(target);
  int fd = open_port_path(path, port);
  try {
    if (port.rfind("COM", 0) == 0 && ::isatty(fd)) set_serial_line(fd, device_text);
  } catch (...) {
    ::close(fd);
    throw;
  }
  struct stat st {};
  bool plain_file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return std::make_unique<FileDevice>(fd, path, port + " (" + path.string() + ")", true,
                                      port + (plain_file ? ": FILE " : ": DEVICE ") + path.string());
}

std::unique_ptr<PrinterDevice> open_disk_file(std::string_view device_text) {
  std::string_view name = trim(device_text);
  if (name.empty()) throw RuntimeError(err::kBadFileName, "no printer file name");
  fs::path path = name.front() == '/' ? fs::path(std::string(name)) : host_path(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode(path));
  if (fd < 0) throw_errno("open printer file " + path.string(), path);
  return std::make_unique<FileDevice>(fd, path, "printer file " + path.string(), false, "FILE " + path.string());
}

}  // namespace

void PrinterDevice::draw(const DrawnForm&) { throw RuntimeError(err::kBadFileMode, "a printer that draws no forms"); }

// ---- Printer ----------------------------------------------------------------------

Printer Printer::open(std::string_view device_text, int line_width, std::string_view serial_options,
                      const fs::path& program_folder, OfflineHandler on_offline, PrintJob job) {
  auto port = port_name(device_text);
  auto printed = job.printed;
  if (!port) return Printer(open_disk_file(device_text), std::string(), 0, std::move(on_offline), std::move(printed));
  std::string text(trim(device_text));
  if (port->rfind("COM", 0) == 0) text += serial_options;
  // A port that cannot be opened is a printer that is off-line.
  for (;;) {
    try {
      return Printer(open_port(*port, text, program_folder, job), *port, line_width, on_offline, printed);
    } catch (const RuntimeError& e) {
      if (e.number() != err::kDeviceUnavailable || !on_offline) throw;
      if (on_offline({e.number(), e.detail()}) == OfflineAnswer::abandon) throw PrintAbandoned(e.number());
    }
  }
}

Printer::Printer(std::unique_ptr<PrinterDevice> device, std::string port, int width, OfflineHandler on_offline,
                 std::function<void(const std::string&)> printed)
    : device_(std::move(device)), port_(std::move(port)), width_(width), on_offline_(std::move(on_offline)),
      printed_(std::move(printed)),
      failures_asked_(is_port() && std::getenv(("PAY91_FAIL_" + port_).c_str()) != nullptr) {}

Printer::Printer(Printer&&) noexcept = default;
Printer& Printer::operator=(Printer&&) noexcept = default;
Printer::~Printer() = default;

int Printer::print_line(std::string_view utf8) {
  line_.clear();
  append_cp437(line_, utf8);
  line_ += "\r\n";
  return output(line_);
}

int Printer::print(std::string_view utf8) {
  line_.clear();
  append_cp437(line_, utf8);
  return output(line_);
}

int Printer::print_bytes(std::string_view bytes) { return output(bytes); }

void Printer::print_line_when_ready(std::string_view utf8) {
  while (print_line(utf8) != 0) {
  }
}

namespace {

// The CRs and LFs of some bytes, one after the other.
class LineEnds {
 public:
  explicit LineEnds(std::string_view bytes) : bytes_(bytes), cr_(bytes.find('\r')), lf_(bytes.find('\n')) {}
  // Where the next CR or LF from `start` is, or the end.
  std::size_t next(std::size_t start) {
    if (cr_ < start) cr_ = bytes_.find('\r', start);
    if (lf_ < start) lf_ = bytes_.find('\n', start);
    return std::min({cr_, lf_, bytes_.size()});
  }

 private:
  std::string_view bytes_;
  std::size_t cr_, lf_;  // the next ones; npos once there is none left
};

// The bytes that take a column: all but the control bytes.
std::size_t printable_count(std::string_view run) {
  return static_cast<std::size_t>(
      std::count_if(run.begin(), run.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }));
}

}  // namespace

// Line ends as the device makes them: CR LF once a line has reached the
// width; CR and LF start a new line; control bytes take no column. None
// when the device adds none.
std::optional<std::string> Printer::wrapped(std::string_view bytes) {
  if (width_ <= 0 || !is_port()) return std::nullopt;
  auto fits = [&](std::size_t columns) { return columns <= static_cast<std::size_t>(width_ - column_); };
  // A line that fits before its CR LF has nothing to wrap, whatever line
  // ends or control bytes it holds.
  if (bytes.ends_with("\r\n") && fits(bytes.size() - 2)) {
    column_ = 0;
    return std::nullopt;
  }
  std::optional<std::string> out;
  std::size_t copied = 0;  // the bytes before `copied` are in `out`
  LineEnds line_ends(bytes);
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = line_ends.next(start);
    std::string_view run = bytes.substr(start, end - start);
    if (end < bytes.size() && fits(run.size())) {
      // Short enough whatever its control bytes; the line end sets the column.
    } else if (std::size_t printable = printable_count(run); fits(printable)) {
      column_ += static_cast<int>(printable);
    } else {
      for (std::size_t i = start; i < end; ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 32) continue;
        if (column_ >= width_) {
          if (!out) out.emplace().reserve(bytes.size() + 2);
          out->append(bytes.substr(copied, i - copied)).append("\r\n");
          copied = i;
          column_ = 0;
        }
        ++column_;
      }
    }
    if (end < bytes.size()) column_ = 0;
    start = end + 1;
  }
  if (out) out->append(bytes.substr(copied));
  return out;
}

void Printer::ask_operator(PrinterDevice& device, const RuntimeError& failure) {
  if (!on_offline_ || on_offline_({failure.number(), failure.detail()}) == OfflineAnswer::go_on) return;
  device.abandon();
  throw PrintAbandoned(failure.number());
}

template <class Send>
int Printer::deliver(Send&& send) {
  if (!device_) throw RuntimeError(err::kBadFileNumber, "printer closed");
  try {
    if (failures_asked_) fail_if_asked(port_);
    send();
    return 0;
  } catch (const RuntimeError& e) {
    if (!is_port() || !is_printer_error(e.number())) throw;
    ask_operator(*device_, e);
    return e.number();
  }
}

int Printer::output(std::string_view bytes) {
  return deliver([&] {
    std::optional<std::string> with_line_ends = wrapped(bytes);
    device_->send(with_line_ends ? std::string_view(*with_line_ends) : bytes);
  });
}

int Printer::draw_form(const DrawnForm& form) {
  return deliver([&] { device_->draw(form); });
}

void Printer::flush() {
  if (device_) device_->flush();
}

void Printer::close() {
  if (!device_) return;
  std::unique_ptr<PrinterDevice> device = std::move(device_);
  for (;;) {
    try {
      device->finish();
      if (std::string where = device->destination(); printed_ && !where.empty()) printed_(where);
      return;
    } catch (const RuntimeError& e) {
      if (!is_port() || !is_printer_error(e.number())) throw;
      ask_operator(*device, e);
      if (!device->can_finish_again()) throw PrintAbandoned(e.number());
    }
  }
}

}  // namespace pay91
