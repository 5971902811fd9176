/*
 * Replaces the running program by another one and carries a block of bytes across the exec. The
 * sending side resolves a DOS program name to a host file, writes the bytes into an anonymous
 * memory file and puts its descriptor number into the environment. The receiving side reads that
 * number, checks the descriptor, copies the bytes out and closes it. Descriptor and environment
 * both survive exec, so the block needs no named file on disk.
 */
#include "platform/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

constexpr const char* kSharedFdVariable = "PAY91_SHARED_FD";

bool ends_with_exe(const std::string& name) {
  if (name.size() < 4) return false;
  return upper_case(name.substr(name.size() - 4)) == ".EXE";
}

// A program name without a drive or folder ("wutil") is looked for in the
// current folder first, then beside the running program, so that the
// error box can still be found before the configuration is known.
bool names_no_folder(std::string_view dos_name) {
  return dos_name.find_first_of("\\/:") == std::string_view::npos;
}

// An empty path means the link could not be read; the caller tests for that before using the
// result.
fs::path beside_running_program(const fs::path& file_name) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path() / file_name;
}

bool is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// write may accept only part of the bytes, so the loop drops what was taken and goes on; a call
// interrupted by a signal is repeated.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("hand-over block");
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// An anonymous file holding the bytes, left open across exec.
int shared_block_descriptor(std::string_view bytes) {
  // The flags are 0, without close-on-exec, because the next program must find this descriptor
  // still open.
  int fd = ::memfd_create("pay91-shared-block", 0);
  if (fd < 0) throw_errno("hand-over block");
  try {
    write_all(fd, bytes);
  } catch (...) {
    ::close(fd);
    throw;
  }
  return fd;
}

int exec_error_number(int e) {
  switch (e) {
    case ENOEXEC: return err::kPathFileAccess;
    case E2BIG: return err::kOutOfMemory;
    default: return error_from_errno(e);
  }
}

std::string read_all_from_start(int fd) {
  std::string out;
  char buf[4096];
  // Writing left the file offset at the end, and exec keeps it there. pread with an offset counted
  // from 0 reads the block regardless of that.
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("hand-over block");
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    offset += n;
  }
  return out;
}

int parse_descriptor(const char* text) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  // Only a complete number counts: "12" gives 12, while "", "12x" and "-1" all give -1.
  if (errno != 0 || end == text || *end != '\0' || value < 0 || value > 1'000'000) return -1;
  return static_cast<int>(value);
}

}  // namespace

std::string program_executable(std::string_view dos_program_name) {
  std::string path = host_path(dos_program_name).string();
  if (ends_with_exe(path)) path.resize(path.size() - 4);
  // When neither place has the file, the path in the current folder is returned all the same, and
  // execv then reports it missing.
  if (names_no_folder(dos_program_name) && !is_file(path)) {
    fs::path beside = beside_running_program(fs::path(path).filename());
    if (!beside.empty() && is_file(beside)) return beside.string();
  }
  return path;
}

int exec_program(std::string_view dos_program_name, std::string_view shared_bytes,
                 const std::vector<std::string>& args) {
  std::string executable;
  int fd = -1;
  try {
    executable = program_executable(dos_program_name);
    fd = shared_block_descriptor(shared_bytes);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  ::setenv(kSharedFdVariable, std::to_string(fd).c_str(), 1);

  std::vector<char*> argv;
  argv.push_back(executable.data());
  // execv wants writable pointers, so the arguments are copied. The copies must be complete before
  // their addresses go into argv, and must not be resized afterwards.
  std::vector<std::string> arg_copies(args);
  for (auto& a : arg_copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Whatever the program wrote must reach the terminal before it is replaced.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::execv(executable.c_str(), argv.data());

  // Saved at once, since the clean-up calls below may change errno.
  int e = errno;
  ::close(fd);
  ::unsetenv(kSharedFdVariable);
  return exec_error_number(e);
}

std::optional<std::string> take_handed_over_bytes() {
  const char* text = std::getenv(kSharedFdVariable);
  if (!text) return std::nullopt;
  int fd = parse_descriptor(text);
  ::unsetenv(kSharedFdVariable);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw RuntimeError(err::kBadFileNumber, "the hand-over block is not readable");
  std::string bytes;
  try {
    bytes = read_all_from_start(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return bytes;
}

}  // namespace pay91
