#pragma once
// Drive letters and DOS names on the host.
//
// A drive letter X is the host folder named by PAY91_DRIVE_X when that is
// set, else $PAY91_HOME/X, where PAY91_HOME defaults to
// $XDG_DATA_HOME/pay91 (~/.local/share/pay91). Drive C always exists (its
// folder is made on first use); any other letter exists only when
// PAY91_DRIVE_X names it or its folder already exists. DOS names are
// case-blind: every name is stored on the host in upper case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pay91 {

// The folder that holds the drive folders.
std::filesystem::path pay91_home();

// The host folder of a drive, or nothing when the drive does not exist.
std::optional<std::filesystem::path> drive_folder(char letter);

// The host path of a DOS name such as "C:\PAY91\000001.EMP", "back.bat" or
// "\PAY91\X": a name without a drive is relative to the current folder (or
// the current drive's root when it starts with "\"). A drive that does not
// exist is error 76 (path not found). Names are upper-cased; "/" is taken
// as "\".
std::filesystem::path host_path(std::string_view dos_name);

// The DOS form of the current folder: "C:\PAY91" inside a drive's folder,
// "C:\" at a drive's root; outside every drive folder the host path itself.
std::string current_dos_directory();

// Makes a DOS directory the current folder; error 76 when it does not exist.
void change_directory(std::string_view dos_directory);

// The drive letter of a DOS name ('\0' when it has none), in upper case.
char drive_letter(std::string_view dos_name);

}  // namespace pay91
