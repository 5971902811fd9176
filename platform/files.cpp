#include "platform/files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_faults.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

void write_all(int fd, std::string_view bytes, const std::string& what) {
  file_faults::operation_point(what);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno(what);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

[[noreturn]] void throw_error_code(const std::error_code& ec, const std::string& what) {
  throw RuntimeError(error_from_errno(ec.value()), what + ": " + ec.message());
}

}  // namespace

// ---- RandomFile -----------------------------------------------------------

RandomFile::RandomFile(fs::path path, std::size_t record_length)
    : path_(std::move(path)), length_(record_length) {
  if (length_ == 0) throw RuntimeError(err::kBadRecordNumber, "record length 0");
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ >= 0) {
    writable_ = true;
    return;
  }
  if (errno == ENOENT) {
    // Missing: reads as empty; the folder must exist for a later write.
    std::error_code ec;
    if (!fs::is_directory(path_.parent_path().empty() ? fs::path(".") : path_.parent_path(), ec))
      throw RuntimeError(err::kPathNotFound, path_.string());
    return;
  }
  if (errno == EACCES || errno == EROFS) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) return;
  }
  throw_errno("open " + path_.string());
}

RandomFile::~RandomFile() { close(); }

RandomFile::RandomFile(RandomFile&& other) noexcept
    : path_(std::move(other.path_)), length_(other.length_), fd_(other.fd_), writable_(other.writable_) {
  other.fd_ = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    length_ = other.length_;
    fd_ = other.fd_;
    writable_ = other.writable_;
    other.fd_ = -1;
  }
  return *this;
}

void RandomFile::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string RandomFile::read(long record) const {
  if (record < 1) throw RuntimeError(err::kBadRecordNumber, path_.string());
  std::string out(length_, ' ');
  if (fd_ < 0) return out;
  auto offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length_);
  std::size_t done = 0;
  while (done < length_) {
    ssize_t n = ::pread(fd_, out.data() + done, length_ - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("read " + path_.string());
    }
    if (n == 0) break;  // past the end: the rest stays blank
    done += static_cast<std::size_t>(n);
  }
  return out;
}

void RandomFile::open_for_writing() {
  if (fd_ >= 0 && writable_) return;
  if (fd_ >= 0) throw RuntimeError(err::kPermissionDenied, "read-only " + path_.string());
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw_errno("create " + path_.string());
  writable_ = true;
}

void RandomFile::write(long record, std::string_view bytes) {
  if (record < 1) throw RuntimeError(err::kBadRecordNumber, path_.string());
  open_for_writing();
  std::string data(bytes.substr(0, length_));
  data.append(length_ - data.size(), ' ');
  auto offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length_);
  // Records skipped over by a write past the end are blank records, never
  // a gap of zero bytes.
  auto size = static_cast<off_t>(size_bytes());
  if (offset > size) {
    data.insert(0, static_cast<std::size_t>(offset - size), ' ');
    offset = size;
  }
  file_faults::operation_point(path_.string());
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("write " + path_.string());
    }
    done += static_cast<std::size_t>(n);
  }
}

std::uintmax_t RandomFile::size_bytes() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw_errno("size " + path_.string());
  return static_cast<std::uintmax_t>(st.st_size);
}

long RandomFile::record_count() const { return static_cast<long>(size_bytes() / length_); }

// ---- whole files ----------------------------------------------------------

bool file_exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::uintmax_t file_size(const fs::path& path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  if (ec) throw_error_code(ec, "size " + path.string());
  return n;
}

void delete_file(const fs::path& path) {
  file_faults::operation_point(path.string());
  if (::unlink(path.c_str()) != 0) throw_errno("delete " + path.string());
}

bool delete_file_if_exists(const fs::path& path) {
  if (!fs::exists(fs::symlink_status(path))) return false;
  file_faults::operation_point(path.string());
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw_errno("delete " + path.string());
}

void copy_file(const fs::path& from, const fs::path& to) {
  std::string bytes = read_file(from);
  replace_file(to, bytes);
}

bool make_directory(const fs::path& path) {
  std::error_code ec;
  bool made = fs::create_directory(path, ec);
  if (ec) throw_error_code(ec, "make directory " + path.string());
  return made;
}

std::string read_file(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw_errno("open " + path.string());
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      throw_errno("read " + path.string());
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::string bytes = read_file(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void replace_file(const fs::path& path, std::string_view bytes) {
  fs::path temp = path;
  temp += ".NEW" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw_errno("create " + temp.string());
  try {
    write_all(fd, bytes, "write " + temp.string());
    file_faults::operation_point(temp.string());
    if (::fsync(fd) != 0) throw_errno("flush " + temp.string());
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw_errno("close " + temp.string());
  }
  try {
    file_faults::operation_point(path.string());
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    throw_errno("rename " + path.string());
  }
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void replace_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  replace_file(path, bytes);
}

// ---- LineWriter -----------------------------------------------------------

LineWriter::LineWriter(const fs::path& path) : path_(path.string()) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) throw_errno("create " + path.string());
}

LineWriter::~LineWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void LineWriter::line(std::string_view text) {
  write(text);
  write("\r\n");
}

void LineWriter::write(std::string_view bytes) {
  if (fd_ < 0) throw RuntimeError(err::kBadFileNumber, "file closed");
  write_all(fd_, bytes, "write " + path_);
}

void LineWriter::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int e = errno;
    ::close(fd);
    errno = e;
    throw_errno("flush");
  }
  if (::close(fd) != 0) throw_errno("close");
}

// ---- DataFile -------------------------------------------------------------

DataFile::DataFile(fs::path path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw_errno("open " + path_.string());
}

DataFile::~DataFile() {
  if (fd_ >= 0) ::close(fd_);
}

void DataFile::write_at(std::uintmax_t offset, std::string_view bytes) {
  file_faults::operation_point(path_.string());
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("write " + path_.string());
    }
    done += static_cast<std::size_t>(n);
  }
}

void DataFile::resize(std::uintmax_t size) {
  file_faults::operation_point(path_.string());
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw_errno("truncate " + path_.string());
}

void DataFile::sync() {
  file_faults::operation_point(path_.string());
  if (::fsync(fd_) != 0) throw_errno("flush " + path_.string());
}

void write_new_file(const fs::path& path, std::string_view bytes) {
  DataFile file(path);
  file.resize(0);
  file.write_at(0, bytes);
  file.sync();
}

void rename_file(const fs::path& from, const fs::path& to) {
  file_faults::operation_point(to.string());
  if (::rename(from.c_str(), to.c_str()) != 0) throw_errno("rename " + from.string());
}

void sync_folder(const fs::path& folder) {
  file_faults::operation_point(folder.string());
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw_errno("open " + folder.string());
  int result = ::fsync(fd);
  int e = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; their renames are durable anyway.
  if (result != 0 && e != EINVAL && e != EBADF) {
    errno = e;
    throw_errno("flush " + folder.string());
  }
}

}  // namespace pay91
