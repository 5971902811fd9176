#pragma once
// Files on the host: random-access files of fixed records, CR LF line
// files and the directory operations. Every host failure becomes the
// system's run-time error number (see platform/error.h), naming the file;
// only "no such file" means that a file is missing.
//
// The files and folders made here are the operator's alone (0600, 0700),
// or also their group's (0660, 0770) where the folder they are made in is
// open to its group for reading, writing and searching: an office that
// shares the data folder with a group.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// A random-access file of fixed-length records; record n lies at byte
// (n - 1) x length. Reading past the end gives blanks (a partial last record
// is padded with blanks); writing past the end extends the file. A file
// that does not exist reads as empty and is created by its first write.
// Writes go straight to the file: nothing is held back in a buffer.
class RandomFile {
 public:
  RandomFile(std::filesystem::path path, std::size_t record_length);
  ~RandomFile();
  RandomFile(RandomFile&& other) noexcept;
  RandomFile& operator=(RandomFile&& other) noexcept;
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;

  std::string read(long record) const;
  void write(long record, std::string_view bytes);
  std::uintmax_t size_bytes() const;
  // Whole records in the file (its size divided by the record length).
  long record_count() const;
  std::size_t record_length() const { return length_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void open_for_writing();
  void close() noexcept;

  std::filesystem::path path_;
  std::size_t length_;
  int fd_ = -1;
  bool writable_ = false;
};

// True when something has the name (a file, or a folder in its place);
// false only when nothing has it. Any other failure to tell is an error.
bool file_exists(const std::filesystem::path& path);
// True when the name is a folder; false when nothing has it or it is no
// folder.
bool folder_exists(const std::filesystem::path& path);
// Size in bytes; error 53 when the file does not exist.
std::uintmax_t file_size(const std::filesystem::path& path);
// Error 53 when the file does not exist.
void delete_file(const std::filesystem::path& path);
// True when the file existed and was deleted.
bool delete_file_if_exists(const std::filesystem::path& path);
// Copies a file over another, replacing it; error 53 when the source is missing.
void copy_file(const std::filesystem::path& from, const std::filesystem::path& to);
// The mode a new file gets: 0600, or 0660 in a folder open to its group.
unsigned new_file_mode(const std::filesystem::path& file);
// Makes a directory; false when it exists already.
bool make_directory(const std::filesystem::path& path);
// Makes a folder and the folders above it that are missing.
void make_folders(const std::filesystem::path& path);

// The whole file; error 53 when it does not exist.
std::string read_file(const std::filesystem::path& path);
// True when the two files hold the same bytes, read side by side in
// pieces (never whole); error 53 when either does not exist.
bool same_contents(const std::filesystem::path& a, const std::filesystem::path& b);
// The lines of a text file, without their line ends (CR LF or LF); a last
// line without a line end counts. Error 53 when the file does not exist.
std::vector<std::string> read_lines(const std::filesystem::path& path);

// Replaces a whole small file atomically: written beside, flushed, renamed.
// The old file stays untouched when anything fails.
void replace_file(const std::filesystem::path& path, std::string_view bytes);
// The same for a text file of lines, each ended by CR LF.
void replace_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// A sequential output file, created anew; each line is ended by CR LF.
class LineWriter {
 public:
  explicit LineWriter(const std::filesystem::path& path);
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  void line(std::string_view text);
  void write(std::string_view bytes);
  // Flushes and closes; a failure here is an error like any other.
  void close();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

// A host file as the data layer's changes write it: bytes at their
// offsets, the size set, the contents flushed to the disk. Opened for
// writing, created when it does not exist.
class DataFile {
 public:
  explicit DataFile(std::filesystem::path path);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  void write_at(std::uintmax_t offset, std::string_view bytes);
  // The pieces one after the other from `offset` on, in one write.
  void write_at(std::uintmax_t offset, const std::vector<std::string_view>& pieces);
  void resize(std::uintmax_t size);
  // Flushes the file's contents to the disk.
  void sync();
  // Starts writing the file's contents to the disk without waiting, so
  // that several files flushed one after the other go out together. Only
  // sync() says that they are there.
  void start_writing_out() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// Writes a whole file anew and flushes it to the disk.
void write_new_file(const std::filesystem::path& path, std::string_view bytes);
// The same for a file of pieces, written one after the other.
void write_new_file(const std::filesystem::path& path, const std::vector<std::string_view>& pieces);
// Renames a file, replacing the target in one step.
void rename_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Flushes a folder's entries (new, renamed and deleted files) to the disk.
void sync_folder(const std::filesystem::path& folder);

}  // namespace pay91
