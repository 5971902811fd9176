/*
 * Translates between DOS names and host paths. A letter becomes a folder through drive_folder, and
 * host_path then adds the rest of the name one component at a time, in upper case. The way back,
 * from the current folder to a drive, tries the letters in turn and compares folders. The
 * environment and the process's current folder are read afresh on each call, so a change of either
 * takes effect at once.
 */
#include "platform/drives.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

// A variable that is set but empty counts as unset, so the next default applies.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// Only names the folder and does not check that it exists. The letter must already be upper case,
// since it becomes part of the variable's name.
fs::path configured_drive(char letter) {
  std::string var = std::string("PAY91_DRIVE_") + letter;
  if (const char* v = env(var.c_str())) return fs::path(v);
  return pay91_home() / std::string(1, letter);
}

// The drive whose folder holds `p`, and the part of `p` inside it.
std::optional<std::pair<char, fs::path>> drive_of(const fs::path& p) {
  // Resolving links on both sides lets a drive folder reached through a link still match.
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(p, ec);
  if (ec) return std::nullopt;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    auto folder = drive_folder(letter);
    if (!folder) continue;
    fs::path root = fs::weakly_canonical(*folder, ec);
    if (ec) continue;
    // Compares whole components, so a drive folder /x/C holds /x/C/PAY91 but not /x/CD. When
    // several drive folders hold the path, the first letter wins.
    auto [r, c] = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
    if (r == root.end()) {
      fs::path rest;
      for (; c != canonical.end(); ++c) rest /= *c;
      return std::make_pair(letter, rest);
    }
  }
  return std::nullopt;
}

// Appends the DOS path components of `dos` (after the drive) to `base`.
fs::path append_components(fs::path base, std::string_view dos) {
  std::string part;
  auto flush = [&] {
    // Leading or doubled separators leave empty parts, which are dropped.
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      base = base.parent_path();
    } else {
      base /= upper_case(part);
    }
    part.clear();
  };
  for (char c : dos) {
    if (c == '\\' || c == '/')
      flush();
    else
      part += c;
  }
  // The last component has no separator after it, so it is still waiting here.
  flush();
  return base;
}

}  // namespace

fs::path pay91_home() {
  if (const char* h = env("PAY91_HOME")) return fs::path(h);
  if (const char* x = env("XDG_DATA_HOME")) return fs::path(x) / "pay91";
  if (const char* home = env("HOME")) return fs::path(home) / ".local" / "share" / "pay91";
  return fs::path(".pay91");
}

std::optional<fs::path> drive_folder(char letter) {
  letter = upper_case(letter);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  fs::path folder = configured_drive(letter);
  std::string var = std::string("PAY91_DRIVE_") + letter;
  if (letter == 'C') {
    make_folders(folder);
    return folder;
  }
  // A folder named by the variable is returned even when it does not exist, so a later file call
  // may still fail.
  if (env(var.c_str()) || folder_exists(folder)) return folder;
  return std::nullopt;
}

char drive_letter(std::string_view dos_name) {
  if (dos_name.size() >= 2 && dos_name[1] == ':') return upper_case(dos_name[0]);
  return '\0';
}

fs::path host_path(std::string_view dos_name) {
  char letter = drive_letter(dos_name);
  if (letter) {
    auto folder = drive_folder(letter);
    if (!folder) throw RuntimeError(err::kPathNotFound, std::string("no drive ") + letter + ":");
    return append_components(*folder, dos_name.substr(2));
  }
  if (!dos_name.empty() && (dos_name[0] == '\\' || dos_name[0] == '/')) {
    // The root of the current drive.
    auto current = drive_of(fs::current_path());
    if (current) return append_components(*drive_folder(current->first), dos_name);
    return append_components(fs::current_path().root_path(), dos_name);
  }
  return append_components(fs::current_path(), dos_name);
}

std::string current_dos_directory() {
  fs::path cwd = fs::current_path();
  auto current = drive_of(cwd);
  if (!current) return cwd.string();
  std::string out = std::string(1, current->first) + ":";
  for (const auto& part : current->second) out += "\\" + part.string();
  // A drive's root needs the backslash, giving "C:\" and not "C:".
  if (current->second.empty()) out += "\\";
  return out;
}

void change_directory(std::string_view dos_directory) {
  fs::path target = host_path(dos_directory);
  std::error_code ec;
  if (!fs::is_directory(target, ec))
    throw RuntimeError(err::kPathNotFound, "no directory " + std::string(dos_directory));
  fs::current_path(target, ec);
  if (ec) throw RuntimeError(error_from_errno(ec.value()), "cannot change directory");
}

}  // namespace pay91
