/*
 * Interprets DOS batch lines, from a file or one at a time. Each line is trimmed, echoed if echo
 * is on, and sorted by its first word into a built-in command or a line for the host's shell. The
 * built-ins translate DOS names to host paths and report trouble by throwing a finished message,
 * which is printed so that the next line can still run. One Batch object lives as long as the run
 * and carries the echo state and the left-out file names from line to line.
 */
#include "platform/shell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

// A failed command: the message the interpreter shows before it goes on.
struct CommandFailed {
  // The complete text, subject included; whoever catches it adds only the line end.
  std::string message;
};

std::string error_text(int number) {
  switch (number) {
    case err::kFileNotFound: return "File not found";
    case err::kDeviceIo: return "Device I/O error";
    case err::kDiskFull: return "Disk full";
    case err::kBadFileName: return "Bad file name";
    case err::kPermissionDenied: return "Permission denied";
    case err::kDiskNotReady: return "Disk not ready";
    case err::kPathFileAccess: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    default: return "Error " + std::to_string(number);
  }
}

// Being noreturn, it lets functions such as host_folder end in a call to it without returning a
// value.
[[noreturn]] void fail(int number, const std::string& subject) {
  throw CommandFailed{error_text(number) + " - " + subject};
}

// ---- DOS names and wildcards ---------------------------------------------------------

bool has_wildcard(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

// One part of a name (before or after the dot) against its pattern: "?"
// takes any character or none at the end, "*" the rest of the part.
bool part_matches(std::string_view pattern, std::string_view part) {
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    // Whatever follows the star in this part is ignored: "A*B" takes "AXYZ".
    if (p == '*') return true;
    if (i >= part.size()) {
      if (p == '?') continue;
      return false;
    }
    if (p != '?' && upper_case(p) != upper_case(part[i])) return false;
  }
  // Characters of the name left over without a star are a mismatch: "AB" does not take "ABC".
  return i >= part.size();
}

// Splits at the last dot, so "A.B.C" is "A.B" and "C". A name without a dot has an empty
// extension, which "*" still matches; "*.*" therefore takes "README".
std::pair<std::string_view, std::string_view> name_and_extension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// DOS wildcard matching, case-blind: "?????1.*" takes 000001.EMP and
// 000001.GL but not 000002.EMP or 0000001.EMP.
bool dos_match(std::string_view pattern, std::string_view name) {
  // A bare "*" would have an empty extension pattern and take only names without an extension.
  if (pattern == "*") pattern = "*.*";
  auto [pattern_name, pattern_extension] = name_and_extension(pattern);
  auto [file_name, file_extension] = name_and_extension(name);
  return part_matches(pattern_name, file_name) && part_matches(pattern_extension, file_extension);
}

// The name a wildcard target gives a copied file ("*.BAK" makes
// 000001.YTD into 000001.BAK).
std::string renamed(std::string_view target_pattern, std::string_view name) {
  auto build = [](std::string_view pattern, std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      // The star continues from its own position in the name, not from the start: "X*" makes "ABC"
      // into "XBC". The min keeps substr in range when the name is shorter than the pattern before
      // the star.
      if (pattern[i] == '*') return out + std::string(part.substr(std::min(i, part.size())));
      if (pattern[i] == '?') {
        if (i < part.size()) out += part[i];
      } else {
        out += pattern[i];
      }
    }
    return out;
  };
  auto [pattern_name, pattern_extension] = name_and_extension(target_pattern);
  auto [file_name, file_extension] = name_and_extension(name);
  std::string extension = build(pattern_extension, file_extension);
  // The dot is written only when an extension results: "*." makes A.TXT into A.
  return upper_case(build(pattern_name, file_name) + (extension.empty() ? "" : "." + extension));
}

// "C:\PAY91\?????1.*" is the folder "C:\PAY91\" and the pattern "?????1.*".
std::pair<std::string, std::string> folder_and_name(std::string_view dos_name) {
  std::size_t cut = dos_name.find_last_of("\\/");
  // A drive without a slash also ends the folder part: "A:FILE" is the folder "A:" and the name
  // "FILE".
  if (cut == std::string_view::npos && dos_name.size() >= 2 && dos_name[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {{}, std::string(dos_name)};
  return {std::string(dos_name.substr(0, cut + 1)), std::string(dos_name.substr(cut + 1))};
}

// An empty folder text is the current folder. A name that cannot be translated becomes a command
// failure showing the folder as it was typed.
fs::path host_folder(const std::string& dos_folder) {
  try {
    return dos_folder.empty() ? fs::current_path() : host_path(dos_folder);
  } catch (const RuntimeError& e) {
    fail(e.number(), dos_folder);
  }
}

bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Names starting with a dot, the host's hidden files, are kept out of wildcard results.
bool is_dos_name(const fs::path& p) {
  std::string name = p.filename().string();
  return !name.empty() && name.front() != '.';
}

// A file found by a wildcard: its host path and its place below the folder.
struct Found {
  fs::path path;
  fs::path relative;
};

std::vector<Found> matching_files(const fs::path& folder, std::string_view pattern, bool subfolders) {
  std::vector<Found> found;
  std::error_code ec;
  auto consider = [&](const fs::directory_entry& entry) {
    std::error_code e;
    if (entry.is_regular_file(e) && is_dos_name(entry.path()) &&
        dos_match(pattern, entry.path().filename().string()))
      found.push_back({entry.path(), fs::relative(entry.path(), folder, e)});
  };
  if (subfolders) {
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code e;
      if (it->is_directory(e) && !is_dos_name(it->path())) {
        // Keeps the iterator from descending into a dot folder at the next increment; skipping the
        // entry alone would still visit its files.
        it.disable_recursion_pending();
        continue;
      }
      consider(*it);
    }
  } else {
    for (const auto& entry : fs::directory_iterator(folder, ec)) consider(entry);
  }
  // Directory order is unspecified, so sorting gives listings and joined files the same order on
  // each run.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.relative < b.relative; });
  return found;
}

std::string dos_relative(const fs::path& relative) {
  std::string out;
  // Puts the backslash between parts only: SUB/A.EMP becomes "SUB\A.EMP".
  for (const auto& part : relative) out += (out.empty() ? "" : "\\") + part.string();
  return out;
}

// Copies one file into a folder below `target_root`, making the folders.
void copy_into(const Found& file, const fs::path& target_root, const std::string& shown_name) {
  fs::path target = target_root;
  // Folders and file name are both made upper case on the target: sub/a.emp arrives as SUB/A.EMP.
  for (const auto& part : file.relative) target /= upper_case(part.string());
  try {
    make_folders(target.parent_path());
    pay91::copy_file(file.path, target);
  } catch (const RuntimeError& e) {
    fail(e.number(), shown_name);
  }
}

// The folder of a drive that must be there, else "Disk not ready".
fs::path ready_drive(std::string_view drive_text) {
  char letter = drive_letter(drive_text);
  if (!letter) throw CommandFailed{"Invalid drive - " + std::string(drive_text)};
  std::string drive = std::string(1, letter) + ":";
  auto folder = drive_folder(letter);
  // A drive that has no folder behind it is "Disk not ready"; a missing folder on a drive that is
  // there gets "Path not found" below.
  if (!folder || !is_folder(*folder)) fail(err::kDiskNotReady, "drive " + drive);
  fs::path target = host_path(drive_text);
  if (!is_folder(target)) fail(err::kPathNotFound, std::string(drive_text));
  return target;
}

// Splits "A:/S" and "/S" words into the names and the switches.
void split_switches(const std::vector<std::string>& args, std::vector<std::string>& names,
                    std::vector<std::string>& switches) {
  for (const auto& a : args) {
    std::size_t slash = a.find('/');
    // A word starting with a slash has no name part. Without a slash the position is npos, and
    // substr takes the whole word.
    if (slash != 0) names.push_back(a.substr(0, slash));
    // Each slash starts a new switch, so "/S/M" gives "/S" and "/M". For the last one next is
    // npos, and the very large count is cut to the rest of the word. A forward slash therefore
    // never reaches the commands as a folder separator.
    while (slash != std::string::npos) {
      std::size_t next = a.find('/', slash + 1);
      switches.push_back(upper_case(a.substr(slash, next - slash)));
      slash = next;
    }
  }
}

bool has_switch(const std::vector<std::string>& switches, std::string_view s) {
  return std::find(switches.begin(), switches.end(), s) != switches.end();
}

// ---- the commands --------------------------------------------------------------------

struct Batch {
  bool echo = true;
  // Bare file names without a folder; one entry leaves out files of that name in subfolders too.
  std::vector<std::string> left_out;  // upper case
};

// The files of a set that are not left out of the batch's copies.
std::vector<Found> copied(std::vector<Found> files, const Batch& batch) {
  std::erase_if(files, [&](const Found& f) {
    return std::find(batch.left_out.begin(), batch.left_out.end(), upper_case(f.path.filename().string())) !=
           batch.left_out.end();
  });
  return files;
}

void echo_command(std::string_view after_name, Batch& batch, std::ostream& out) {
  // Text straight after the dot is printed as it stands: "ECHO." gives an empty line, and
  // "ECHO.OFF" prints OFF without switching the echo.
  if (!after_name.empty() && after_name.front() == '.') {
    out << after_name.substr(1) << "\n";
    return;
  }
  // Only the one separator after the word is dropped, so further leading blanks of a message are
  // kept.
  std::string_view text = after_name.empty() ? after_name : after_name.substr(1);
  std::string word = upper_case(trim(text));
  if (word == "OFF" || word == "ON") {
    batch.echo = word == "ON";
  } else if (trim(text).empty()) {
    out << (batch.echo ? "ECHO is on" : "ECHO is off") << "\n";
  } else {
    out << text << "\n";
  }
}

// The escape sequences move the cursor home and erase the display; they go to the command's
// output, so a redirected CLS writes them to the file.
void cls_command(std::ostream& out) { out << "\033[H\033[2J" << std::flush; }

void cd_command(std::string_view argument, std::ostream& out) {
  // The command word ends at a backslash or dot, so "CD\PAY91" and "CD.." arrive here as "\PAY91"
  // and "..".
  std::string_view dir = trim(argument);
  if (dir.empty()) {
    out << current_dos_directory() << "\n";
    return;
  }
  try {
    change_directory(dir);
  } catch (const RuntimeError&) {
    throw CommandFailed{"Invalid directory - " + std::string(dir)};
  }
}

// BACKUP source target [/S]: every file of the source that matches its
// wildcard is copied to the target drive under its own name; /S takes the
// subfolders too.
void backup_command(std::string_view arguments, const Batch& batch, std::ostream& out) {
  std::vector<std::string> names, switches;
  split_switches(words(arguments), names, switches);
  if (names.size() < 2) throw CommandFailed{"Required parameter missing"};
  auto [source_folder, pattern] = folder_and_name(names[0]);
  // A source that ends in a backslash, or is just a drive, means all its files.
  if (pattern.empty()) pattern = "*.*";
  fs::path from = host_folder(source_folder);
  if (!is_folder(from)) fail(err::kPathNotFound, names[0]);
  // The target is checked before anything is announced or copied.
  fs::path to = ready_drive(names[1]);

  std::string drive = std::string(1, drive_letter(names[1])) + ":";
  out << "*** Backing up files to drive " << drive << " ***\n";
  auto files = copied(matching_files(from, pattern, has_switch(switches, "/S")), batch);
  if (files.empty()) {
    out << "WARNING! No files were found to back up\n";
    return;
  }
  for (const auto& file : files) {
    std::string shown = source_folder + dos_relative(file.relative);
    out << shown << "\n";
    // A failure here ends the command by exception; files copied before it stay on the target.
    copy_into(file, to, shown);
  }
}

// DISKCOPY X: Y: copies everything on drive X to drive Y.
void diskcopy_command(std::string_view arguments, const Batch& batch, std::ostream& out) {
  std::vector<std::string> names, switches;
  split_switches(words(arguments), names, switches);
  if (names.empty()) throw CommandFailed{"Required parameter missing"};
  // With one name, source and target are the same drive, which leads to the "nothing to copy"
  // answer below.
  std::string source = names[0], target = names.size() > 1 ? names[1] : names[0];
  char from_letter = drive_letter(source), to_letter = drive_letter(target);
  if (!from_letter || !to_letter) throw CommandFailed{"Invalid drive"};
  std::string from_drive = std::string(1, from_letter) + ":", to_drive = std::string(1, to_letter) + ":";
  if (from_letter == to_letter) {
    out << "Source and target are both drive " << from_drive << " - nothing to copy\n";
    return;
  }
  fs::path from = ready_drive(from_drive + "\\"), to = ready_drive(to_drive + "\\");
  out << "Copying drive " << from_drive << " to drive " << to_drive << "\n";
  // The copy goes file by file through all subfolders, so files that exist only on the target
  // drive are not removed.
  for (const auto& file : copied(matching_files(from, "*.*", true), batch))
    copy_into(file, to, from_drive + "\\" + dos_relative(file.relative));
  out << "Copy complete\n";
}

// The files a COPY source names: one file, a wildcard set or a folder's files.
struct CopySource {
  std::string shown_folder;
  std::vector<Found> files;
  // Tells copy_command to list each file as it is copied; a single named file is copied without
  // its name being shown.
  bool is_set = false;
};

CopySource copy_source(const std::string& name, const Batch& batch) {
  auto [folder_text, pattern] = folder_and_name(name);
  fs::path folder = host_folder(folder_text);
  CopySource source{folder_text, {}, true};
  // A name without a wildcard may still be a folder, which then stands for all files directly in
  // it.
  if (!has_wildcard(pattern)) {
    fs::path whole = pattern.empty() ? folder : folder / upper_case(pattern);
    if (is_folder(whole)) {
      // The shown folder must end in a separator because file names are appended to it: "C:\PAY91"
      // becomes "C:\PAY91\".
      source.shown_folder = name.back() == '\\' || name.back() == ':' ? name : name + "\\";
      source.files = copied(matching_files(whole, "*.*", false), batch);
      return source;
    }
    source.is_set = false;
    // The left-out list applies to sets only, so a file named outright is copied even when it is
    // on the list. A missing file leaves the list empty, which the caller reports as not found.
    if (file_exists(whole)) source.files.push_back({whole, whole.filename()});
    return source;
  }
  if (!is_folder(folder)) fail(err::kPathNotFound, name);
  source.files = copied(matching_files(folder, pattern, false), batch);
  return source;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Compares the files themselves rather than their spelling, so a link to the same file counts.
  // When the target does not exist yet, the result is false.
  return fs::equivalent(a, b, ec);
}

void copy_one(const fs::path& from, const fs::path& to, const std::string& shown) {
  if (same_file(from, to)) throw CommandFailed{"File cannot be copied onto itself"};
  try {
    pay91::copy_file(from, to);
  } catch (const RuntimeError& e) {
    fail(e.number(), shown);
  }
}

// Joins the files in memory and writes the target last, so a source that cannot be read leaves the
// target as it was. A target that is itself among the sources is skipped: "COPY *.TXT ALL.TXT"
// does not take in the old ALL.TXT.
void concatenate(const std::vector<Found>& files, const fs::path& to, const std::string& shown) {
  std::string bytes;
  try {
    for (const auto& f : files)
      if (!same_file(f.path, to)) bytes += read_file(f.path);
    replace_file(to, bytes);
  } catch (const RuntimeError& e) {
    fail(e.number(), shown);
  }
}

void report_copied(std::size_t count, std::ostream& out) {
  // The count is right-aligned in nine columns.
  out << std::setw(9) << count << " File(s) copied\n";
}

// COPY source [target]: a file or a wildcard set into a file, a folder (the
// same names) or names made from a wildcard target; several files into one
// file are joined.
void copy_command(std::string_view arguments, const Batch& batch, std::ostream& out) {
  std::vector<std::string> names, switches;
  split_switches(words(arguments), names, switches);
  if (names.empty()) throw CommandFailed{"Required parameter missing"};
  CopySource source = copy_source(names[0], batch);
  if (source.files.empty()) {
    out << "File not found - " << names[0] << "\n";
    report_copied(0, out);
    return;
  }
  // Without a target, both its folder and its name come out empty, which means the current folder
  // under the same names.
  std::string target = names.size() > 1 ? names[1] : std::string();
  auto [target_folder_text, target_name] = folder_and_name(target);
  fs::path target_folder = host_folder(target_folder_text);
  fs::path target_whole = target_name.empty() ? target_folder : target_folder / upper_case(target_name);
  // A target naming an existing folder receives the files inside it; otherwise its last part is a
  // file name or a pattern.
  bool into_folder = target_name.empty() || is_folder(target_whole);
  if (!is_folder(target_folder)) fail(err::kPathNotFound, target);

  std::size_t copied = 0;
  // Several sources with one plain target name are joined, and the result counts as one file
  // copied.
  if (!into_folder && !has_wildcard(target_name) && source.files.size() > 1) {
    for (const auto& f : source.files) out << source.shown_folder << dos_relative(f.relative) << "\n";
    concatenate(source.files, target_whole, target);
    report_copied(1, out);
    return;
  }
  for (const auto& f : source.files) {
    std::string file_name = f.path.filename().string();
    std::string shown = source.shown_folder + file_name;
    if (source.is_set) out << shown << "\n";
    // In order: same name inside the folder, a name built from the pattern (000001.YTD with
    // "*.BAK" gives 000001.BAK), or exactly the name given.
    fs::path to = into_folder ? target_whole / upper_case(file_name)
                  : has_wildcard(target_name) ? target_folder / renamed(target_name, file_name)
                                              : target_whole;
    // Caught here rather than in run_line so that the count of files already copied is still
    // printed after the message.
    try {
      copy_one(f.path, to, shown);
    } catch (const CommandFailed& failed) {
      out << failed.message << "\n";
      report_copied(copied, out);
      return;
    }
    ++copied;
  }
  report_copied(copied, out);
}

// Makes a drive the current one ("A:"), at its root.
void drive_command(std::string_view drive) {
  try {
    // The added backslash selects the root, whatever folder was current on that drive.
    change_directory(std::string(drive) + "\\");
  } catch (const RuntimeError&) {
    throw CommandFailed{"Invalid drive"};
  }
}

// A line of the user's own: run by the host's shell with the terminal.
void host_command(std::string_view line, std::ostream& out) {
  // The child writes to the terminal directly, so text still held in these buffers would otherwise
  // appear after its output.
  out.flush();
  std::cout.flush();
  std::fflush(nullptr);
  std::string command(line);
  // The exit status is not used; the batch goes on whatever the command returned.
  [[maybe_unused]] int status = std::system(command.c_str());
}

// ---- redirection ---------------------------------------------------------------------

// "> NAME" or ">> NAME" at the end of a built-in command's line.
struct Redirection {
  std::string target;
  bool append = false;
};

// Cuts the redirection off the line in place: "ECHO HI >> LOG.TXT" leaves "ECHO HI" with target
// LOG.TXT and append set. The first ">" counts, and words after the file name are dropped.
std::optional<Redirection> take_redirection(std::string& line) {
  std::size_t at = line.find('>');
  if (at == std::string::npos) return std::nullopt;
  Redirection r;
  std::size_t name_start = at + 1;
  if (name_start < line.size() && line[name_start] == '>') {
    r.append = true;
    ++name_start;
  }
  auto name = words(line.substr(name_start));
  r.target = name.empty() ? std::string() : name.front();
  line = std::string(trim(line.substr(0, at)));
  return r;
}

void write_redirected(const Redirection& r, const std::string& text) {
  // NUL is the DOS null device: the output is discarded and no file is made.
  if (upper_case(r.target) == "NUL" || upper_case(r.target) == "NUL:") return;
  if (r.target.empty()) throw CommandFailed{"Bad file name"};
  std::string bytes;
  for (char c : text) {
    // The commands write bare line feeds; the file gets DOS line ends, CR LF.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  fs::path path;
  try {
    path = host_path(r.target);
    // Appending rewrites the file with the old contents in front of the new.
    if (r.append && file_exists(path)) bytes = read_file(path) + bytes;
    replace_file(path, bytes);
  } catch (const RuntimeError& e) {
    fail(e.number(), r.target);
  }
}

// ---- the interpreter -------------------------------------------------------------------

// The command word of a line ("ECHO" of "Echo Off", "ECHO" of "ECHO.").
std::string command_word(std::string_view line) {
  // A host path such as "/usr/bin/lp" gives an empty word, matches no built-in and so goes to the
  // host's shell.
  std::size_t end = line.find_first_of(" \t.;,=+/\\");
  std::string word = upper_case(line.substr(0, end));
  return word;
}

bool is_drive_change(std::string_view line) {
  // isalpha is undefined for negative values, hence the cast for characters above 127.
  return line.size() == 2 && line[1] == ':' && std::isalpha(static_cast<unsigned char>(line[0]));
}

// A built-in command; false when the line is not one.
bool run_builtin(const std::string& word, std::string_view line, Batch& batch, std::ostream& out) {
  // Relies on the word being as long as the typed text it came from, so that the rest begins right
  // behind it.
  std::string_view after = line.substr(word.size());
  if (word == "REM" || line.front() == ':') return true;
  if (word == "ECHO") {
    echo_command(after, batch, out);
  } else if (word == "CLS") {
    cls_command(out);
  } else if (word == "CD" || word == "CHDIR") {
    cd_command(after, out);
  } else if (word == "BACKUP") {
    backup_command(after, batch, out);
  } else if (word == "DISKCOPY") {
    diskcopy_command(after, batch, out);
  } else if (word == "COPY") {
    copy_command(after, batch, out);
  } else if (is_drive_change(line)) {
    drive_command(line);
  } else {
    return false;
  }
  return true;
}

bool is_builtin(const std::string& word, std::string_view line) {
  // Keep in step with the branches of run_builtin. A name only in this list would do nothing,
  // because the false result is not looked at; a name only there would go to the host's shell.
  static const char* const builtins[] = {"REM", "ECHO", "CLS", "CD", "CHDIR", "BACKUP", "DISKCOPY", "COPY"};
  for (const char* b : builtins)
    if (word == b) return true;
  return line.front() == ':' || is_drive_change(line);
}

void run_builtin_redirected(const std::string& word, std::string line, Batch& batch, std::ostream& out) {
  std::optional<Redirection> redirection;
  // Remarks and labels are not searched for ">", or a remark containing one would create a file.
  if (word != "REM" && line.front() != ':') redirection = take_redirection(line);
  if (!redirection) {
    run_builtin(word, line, batch, out);
    return;
  }
  std::ostringstream captured;
  // The failure message goes to the normal output, not into the file; the file is still written
  // with whatever the command printed before failing.
  try {
    run_builtin(word, line, batch, captured);
  } catch (const CommandFailed& failed) {
    out << failed.message << "\n";
  }
  write_redirected(*redirection, captured.str());
}

void run_line(std::string_view raw, Batch& batch, std::ostream& out) {
  // The carriage return is trimmed as well, since batch files may have CR LF line ends.
  std::string_view line = trim(raw, " \t\r");
  // A leading "@" suppresses the echo of its own line only; the batch's echo state stays as it is.
  bool quiet = !line.empty() && line.front() == '@';
  if (quiet) line = trim(line.substr(1));
  if (line.empty()) return;
  if (batch.echo && !quiet) out << "\n" << current_dos_directory() << ">" << line << "\n";
  std::string word = command_word(line);
  // No standard exception leaves this block: each kind is turned into a printed line, so one
  // failed command does not stop the batch.
  try {
    if (is_builtin(word, line))
      run_builtin_redirected(word, std::string(line), batch, out);
    else
      host_command(line, out);
  } catch (const CommandFailed& failed) {
    out << failed.message << "\n";
  } catch (const RuntimeError& e) {
    out << error_text(e.number()) << "\n";
  } catch (const std::exception& e) {
    out << e.what() << "\n";
  }
  out.flush();
}

}  // namespace

void run_batch_file(const fs::path& batch_file, std::ostream& out, const std::vector<std::string>& left_out) {
  Batch batch;
  // Converted once here because copied() compares against upper-case file names.
  for (const std::string& name : left_out) batch.left_out.push_back(upper_case(name));
  for (const auto& line : read_lines(batch_file)) {
    // A DOS editor ends the file with Ctrl-Z; nothing after it is read.
    std::size_t end_of_file = line.find('\x1a');
    // Text in front of the Ctrl-Z is still run; without one the position is npos and the whole
    // line is taken.
    run_line(std::string_view(line).substr(0, end_of_file), batch, out);
    if (end_of_file != std::string::npos) break;
  }
}

void run_command_line(std::string_view line, std::ostream& out) {
  // Echo is off, so the line is not repeated behind a prompt, and no files are left out. The
  // object is new for each call, so "ECHO ON" has no effect on the next one.
  Batch single{false, {}};
  run_line(line, single, out);
}

}  // namespace pay91
