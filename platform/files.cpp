/*
 * Reads and writes host files through system calls and throws their failures as RuntimeErrors.
 * RandomFile handles fixed-length records, LineWriter text in sequence and DataFile bytes at given
 * offsets; the free functions work on whole files. Operations report to the fault switch before
 * the host call, so tests can count them or make them fail. Data written through DataFile is
 * flushed only by sync(), whereas replace_file flushes a temporary copy before renaming it over
 * the target.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

using file_faults::Call;

// Writes every byte to `written`; a failure is an error of the file
// `named` (the file a new copy is written for).
void write_all(int fd, std::string_view bytes, const fs::path& written, const fs::path& named) {
  // One point for the whole text, so a write that the system takes in several parts still counts
  // as a single change.
  file_faults::operation_point(written.string());
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("write " + written.string(), named);
    }
    // The system may take fewer bytes than offered; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A bare file name has an empty parent, which stands for the current folder.
fs::path folder_of(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// The status of whatever has the name; nothing when nothing has it. Only
// "no such file" means that: any other failure is an error of its own.
std::optional<struct stat> status_of(const fs::path& path) {
  file_faults::operation_point(path.string(), Call::status);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st;
  if (errno == ENOENT) return std::nullopt;
  throw_errno("status of " + path.string(), path);
}

// A folder whose group may read, write and search it shares what is made
// in it with the group; one whose mode cannot be had shares nothing.
bool shared_with_group(const fs::path& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_IRWXG) == S_IRWXG;
}

// Opens a file, creating it when it is missing, with the mode of a new
// file (the umask may not take the group's share away again).
int open_creating(const fs::path& path, int flags, const char* what) {
  file_faults::operation_point(path.string(), Call::open);
  // The first try leaves out O_CREAT, so an existing file is opened with its mode untouched. Only
  // the path for a missing file goes on to set a mode.
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) {
    if (fd < 0) throw_errno(std::string(what) + " " + path.string(), path);
    return fd;
  }
  mode_t mode = new_file_mode(path);
  fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) throw_errno(std::string(what) + " " + path.string(), path);
  if (mode != 0600) ::fchmod(fd, mode);
  return fd;
}

// The descriptor is given up even when the fault point throws. An interrupted close is not
// repeated, because on Linux the descriptor is already released by then.
void close_checked(int fd, const fs::path& path) {
  try {
    file_faults::operation_point(path.string(), Call::close);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && errno != EINTR) throw_errno("close " + path.string(), path);
}

}  // namespace

// A folder with mode 0770 gives new files 0660, while 0750 gives 0600, since the group lacks the
// write permission there.
unsigned new_file_mode(const fs::path& file) { return shared_with_group(folder_of(file)) ? 0660 : 0600; }

// ---- RandomFile -----------------------------------------------------------

RandomFile::RandomFile(fs::path path, std::size_t record_length)
    : path_(std::move(path)), length_(record_length) {
  // The length is a divisor in record_count, so 0 has to be refused here.
  if (length_ == 0) throw RuntimeError(err::kBadRecordNumber, "record length 0", path_);
  file_faults::operation_point(path_.string(), Call::open);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ >= 0) {
    writable_ = true;
    return;
  }
  if (errno == ENOENT) {
    // Missing: reads as empty; the folder must exist for a later write.
    if (!folder_exists(folder_of(path_))) throw RuntimeError(err::kPathNotFound, path_.string(), path_);
    return;
  }
  // A file that may not be changed is still opened for reading. writable_ stays false, and a later
  // write is refused with error 70.
  if (errno == EACCES || errno == EROFS) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) return;
  }
  throw_errno("open " + path_.string(), path_);
}

RandomFile::~RandomFile() { close(); }

RandomFile::RandomFile(RandomFile&& other) noexcept
    : path_(std::move(other.path_)), length_(other.length_), fd_(other.fd_), writable_(other.writable_) {
  // The moved-from object must not close the descriptor that now belongs to this one.
  other.fd_ = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
  // Without this test, moving an object to itself would close its own file.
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
  if (record < 1) throw RuntimeError(err::kBadRecordNumber, path_.string(), path_);
  // Starting from blanks covers a missing file, a record past the end and a partial last record
  // alike. With length 100 and a file of 250 bytes, record 3 starts at byte 200 and returns 50
  // bytes followed by 50 blanks.
  std::string out(length_, ' ');
  if (fd_ < 0) return out;
  file_faults::operation_point(path_.string(), Call::read);
  auto offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length_);
  std::size_t done = 0;
  while (done < length_) {
    ssize_t n = ::pread(fd_, out.data() + done, length_ - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("read " + path_.string(), path_);
    }
    if (n == 0) break;  // past the end: the rest stays blank
    done += static_cast<std::size_t>(n);
  }
  return out;
}

void RandomFile::open_for_writing() {
  if (fd_ >= 0 && writable_) return;
  if (fd_ >= 0) throw RuntimeError(err::kPermissionDenied, "read-only " + path_.string(), path_);
  fd_ = open_creating(path_, O_RDWR, "create");
  writable_ = true;
}

void RandomFile::write(long record, std::string_view bytes) {
  if (record < 1) throw RuntimeError(err::kBadRecordNumber, path_.string(), path_);
  // This must come before the size is asked for, because size_bytes reports 0 without a descriptor
  // and the write below needs one.
  open_for_writing();
  // Longer input is cut to the record length and shorter input is filled with blanks, so
  // neighbouring records are not touched.
  std::string data(bytes.substr(0, length_));
  data.append(length_ - data.size(), ' ');
  auto offset = static_cast<off_t>(record - 1) * static_cast<off_t>(length_);
  // Records skipped over by a write past the end are blank records, never
  // a gap of zero bytes.
  auto size = static_cast<off_t>(size_bytes());
  // With length 100 and a file of 100 bytes, record 4 belongs at byte 300. The data gets 200
  // blanks in front and is written from byte 100. A partial last record is filled up in the same
  // way.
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
      throw_errno("write " + path_.string(), path_);
    }
    done += static_cast<std::size_t>(n);
  }
}

std::uintmax_t RandomFile::size_bytes() const {
  if (fd_ < 0) return 0;
  file_faults::operation_point(path_.string(), Call::status);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw_errno("size " + path_.string(), path_);
  return static_cast<std::uintmax_t>(st.st_size);
}

// Counts complete records only: 250 bytes at length 100 give 2, although read(3) still returns the
// 50 bytes left over.
long RandomFile::record_count() const { return static_cast<long>(size_bytes() / length_); }

// ---- whole files ----------------------------------------------------------

bool file_exists(const fs::path& path) { return status_of(path).has_value(); }

bool folder_exists(const fs::path& path) {
  std::optional<struct stat> st = status_of(path);
  return st && S_ISDIR(st->st_mode);
}

std::uintmax_t file_size(const fs::path& path) {
  std::optional<struct stat> st = status_of(path);
  // A missing file is error 53 here and not size 0, unlike RandomFile::size_bytes.
  if (!st) throw RuntimeError(err::kFileNotFound, "size " + path.string(), path);
  return static_cast<std::uintmax_t>(st->st_size);
}

void delete_file(const fs::path& path) {
  file_faults::operation_point(path.string());
  if (::unlink(path.c_str()) != 0) throw_errno("delete " + path.string(), path);
}

bool delete_file_if_exists(const fs::path& path) {
  // Asking first means that a missing file counts as a look and not as a change.
  if (!file_exists(path)) return false;
  file_faults::operation_point(path.string());
  if (::unlink(path.c_str()) == 0) return true;
  // Another process may have deleted the file since the question above; that is not a failure.
  if (errno == ENOENT) return false;
  throw_errno("delete " + path.string(), path);
}

// Holds the whole source in memory. The target gets the mode of a new file in its folder, not the
// source's mode.
void copy_file(const fs::path& from, const fs::path& to) {
  std::string bytes = read_file(from);
  replace_file(to, bytes);
}

bool make_directory(const fs::path& path) {
  file_faults::operation_point(path.string());
  bool shared = shared_with_group(folder_of(path));
  // The leading 2 is the set-group-ID bit, which makes new entries take the folder's group.
  mode_t mode = shared ? 02770 : 0700;
  if (::mkdir(path.c_str(), mode) != 0) {
    // An existing folder is a success that made nothing, but another kind of file with that name
    // is an error.
    if (errno == EEXIST && folder_exists(path)) return false;
    throw_errno("make directory " + path.string(), path);
  }
  // The umask may have cut the mode given to mkdir, and mkdir need not honour the set-group-ID
  // bit, so the mode is set again.
  if (shared) ::chmod(path.c_str(), mode);
  return true;
}

void make_folders(const fs::path& path) {
  if (path.empty() || folder_exists(path)) return;
  fs::path above = path.parent_path();
  // The parent of a root is the root itself; the comparison keeps the recursion from going round
  // for ever.
  if (!above.empty() && above != path) make_folders(above);
  make_directory(path);
}

namespace {

// A file open for reading from its start.
class ReadingFile {
 public:
  explicit ReadingFile(const fs::path& path) : path_(path) {
    file_faults::operation_point(path.string(), Call::open);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw_errno("open " + path.string(), path);
  }
  ~ReadingFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  // The size the file has now, if the system tells it.
  std::size_t size_now() const {
    struct stat status {};
    return ::fstat(fd_, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
  }
  // One read of at most `room` bytes; 0 at the end of the file.
  std::size_t read(char* into, std::size_t room) {
    for (;;) {
      file_faults::operation_point(path_.string(), Call::read);
      ssize_t n = ::read(fd_, into, room);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw_errno("read " + path_.string(), path_);
    }
  }
  // The next piece, as much of the buffer as the file still fills.
  std::string_view next_piece(std::string& buffer) {
    // A single read may return less than was asked for. Filling the buffer keeps the pieces of two
    // files at the same offsets, so same_contents can compare them directly.
    std::size_t held = 0;
    while (held < buffer.size()) {
      std::size_t n = read(buffer.data() + held, buffer.size() - held);
      if (n == 0) break;
      held += n;
    }
    return std::string_view(buffer).substr(0, held);
  }
  void close() {
    // The member is cleared first, so the destructor does not close the descriptor a second time
    // if close_checked throws.
    int fd = fd_;
    fd_ = -1;
    close_checked(fd, path_);
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

}  // namespace

std::string read_file(const fs::path& path) {
  ReadingFile file(path);
  // Read straight into the text, sized for the whole file (and one byte
  // more, so that the end shows at once); a file that grows meanwhile is
  // read on.
  std::string out;
  std::size_t size = file.size_now();
  std::size_t held = 0;
  for (;;) {
    // A file of 100 bytes gets a buffer of 101: one read can take it all, and the next finds the
    // end without growing the buffer. When no size is known the buffer starts at 8192 and doubles.
    if (held == out.size()) out.resize(std::max(size > 0 ? size + 1 : 8192, 2 * out.size()));
    std::size_t n = file.read(out.data() + held, out.size() - held);
    if (n == 0) break;
    held += n;
  }
  file.close();
  out.resize(held);
  return out;
}

bool same_contents(const fs::path& a, const fs::path& b) {
  // Unequal sizes settle the matter without opening either file. The qualified name is needed
  // because the path arguments would also bring in std::filesystem::file_size.
  if (pay91::file_size(a) != pay91::file_size(b)) return false;
  constexpr std::size_t kPiece = 64 * 1024;
  std::string piece_a(kPiece, '\0'), piece_b(kPiece, '\0');
  ReadingFile file_a(a), file_b(b);
  bool same = true;
  for (;;) {
    std::string_view next_a = file_a.next_piece(piece_a), next_b = file_b.next_piece(piece_b);
    if (next_a != next_b) {
      same = false;
      break;
    }
    // The two pieces are equal at this point, so one being empty means that both files have ended.
    if (next_a.empty()) break;
  }
  file_a.close();
  file_b.close();
  return same;
}

std::vector<std::string> read_lines(const fs::path& path) { return split_lines(read_file(path)); }

void replace_file(const fs::path& path, std::string_view bytes) {
  fs::path temp = path;
  // The copy lies in the target's folder because a rename works only within one file system. The
  // process number keeps the copies of different processes apart.
  temp += ".NEW" + std::to_string(::getpid());
  int fd = open_creating(temp, O_WRONLY | O_TRUNC, "create");
  try {
    write_all(fd, bytes, temp, path);
    file_faults::operation_point(temp.string());
    // The bytes must be on the disk before the rename, or a power cut could leave the name on an
    // incomplete file. Until the rename, a failure leaves the old file as it was.
    if (::fsync(fd) != 0) throw_errno("flush " + temp.string(), path);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  try {
    close_checked(fd, path);
    file_faults::operation_point(path.string());
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // The unlink may change errno, so the reason for the failed rename is kept and put back.
    int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    throw_errno("rename " + path.string(), path);
  }
  // Replaced: a folder that cannot be flushed changes nothing of that.
  int dfd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void replace_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its line end too, and an empty list gives an empty file.
  for (const auto& l : lines) bytes += l + "\r\n";
  replace_file(path, bytes);
}

// ---- LineWriter -----------------------------------------------------------

LineWriter::LineWriter(const fs::path& path) : path_(path) { fd_ = open_creating(path, O_WRONLY | O_TRUNC, "create"); }

LineWriter::~LineWriter() {
  // Closes without flushing and reports no failure, so callers that need the text on disk must
  // call close() themselves.
  if (fd_ >= 0) ::close(fd_);
}

void LineWriter::line(std::string_view text) {
  // Text and line end are two writes, and so two changes to the fault switch.
  write(text);
  write("\r\n");
}

void LineWriter::write(std::string_view bytes) {
  if (fd_ < 0) throw RuntimeError(err::kBadFileNumber, "file closed", path_);
  write_all(fd_, bytes, path_, path_);
}

void LineWriter::close() {
  // A second close does nothing, whether the first succeeded or threw.
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  try {
    file_faults::operation_point(path_.string());
  } catch (...) {
    ::close(fd);
    throw;
  }
  // EINVAL means that the target cannot be flushed, as with some devices, and is not taken as a
  // failure.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int e = errno;
    ::close(fd);
    errno = e;
    throw_errno("flush " + path_.string(), path_);
  }
  close_checked(fd, path_);
}

// ---- DataFile -------------------------------------------------------------

DataFile::DataFile(fs::path path) : path_(std::move(path)) { fd_ = open_creating(path_, O_RDWR, "open"); }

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
      throw_errno("write " + path_.string(), path_);
    }
    done += static_cast<std::size_t>(n);
  }
}

void DataFile::write_at(std::uintmax_t offset, const std::vector<std::string_view>& pieces) {
  file_faults::operation_point(path_.string());
  // As many pieces at a time as one call takes; a piece written in part
  // goes on from where it stopped.
  std::vector<iovec> left;
  // Empty pieces are left out. A call offering nothing but empty pieces would write 0 bytes, and
  // the loop below would then make no progress.
  left.reserve(pieces.size());
  for (std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  std::size_t first = 0;
  while (first < left.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    ssize_t n = ::pwritev(fd_, left.data() + first, count, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_errno("write " + path_.string(), path_);
    }
    offset += static_cast<std::uintmax_t>(n);
    // Steps over what was taken. With pieces of 10 and 20 bytes and 15 written, the first is used
    // up and the second goes on from its sixth byte with 15 left, while the offset has moved by
    // 15.
    for (auto done = static_cast<std::size_t>(n); done > 0;) {
      iovec& v = left[first];
      std::size_t taken = std::min(done, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + taken;
      v.iov_len -= taken;
      done -= taken;
      if (v.iov_len == 0) ++first;
    }
  }
}

// Cuts the file or lengthens it; bytes added this way read as zeros, not as the blanks that
// RandomFile uses.
void DataFile::resize(std::uintmax_t size) {
  file_faults::operation_point(path_.string());
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw_errno("truncate " + path_.string(), path_);
}

void DataFile::sync() {
  file_faults::operation_point(path_.string());
  if (::fsync(fd_) != 0) throw_errno("flush " + path_.string(), path_);
}

// Only starts the writing and does not wait for it, so sync() is still needed before the data can
// be relied on. The two zeros cover the file from its start to its end.
void DataFile::start_writing_out() const {
  // A failure here is the flush's to report: it writes the same bytes.
  (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void write_new_file(const fs::path& path, std::string_view bytes) {
  write_new_file(path, std::vector<std::string_view>{bytes});
}

void write_new_file(const fs::path& path, const std::vector<std::string_view>& pieces) {
  DataFile file(path);
  // An existing file may be longer than the new contents, so it is emptied before the write. The
  // bytes go straight into the named file, without the temporary copy that replace_file makes.
  file.resize(0);
  file.write_at(0, pieces);
  file.sync();
}

void rename_file(const fs::path& from, const fs::path& to) {
  // Counted under the new name, so a fault filter must name the target and not the source.
  file_faults::operation_point(to.string());
  if (::rename(from.c_str(), to.c_str()) != 0) throw_errno("rename " + from.string(), to);
}

// Flushing a file does not by itself make its name durable; the folder entry needs a flush of its
// own, after the rename.
void sync_folder(const fs::path& folder) {
  file_faults::operation_point(folder.string());
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw_errno("open " + folder.string(), folder);
  int result = ::fsync(fd);
  // Kept before the close, which may overwrite errno.
  int e = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; their renames are durable anyway.
  if (result != 0 && e != EINVAL && e != EBADF) {
    errno = e;
    throw_errno("flush " + folder.string(), folder);
  }
}

}  // namespace pay91
