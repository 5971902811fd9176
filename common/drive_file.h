#pragma once
// The configuration file "DRIVE.FL": eight lines in the program directory,
// each ended by CR LF, read as eight items of comma-separated text (an item
// in double quotes may hold commas; the quotes are not part of it).
#include <filesystem>
#include <string>
#include <vector>

#include "common/shared_block.h"

namespace pay91 {

inline constexpr const char* kDriveFileName = "DRIVE.FL";
inline constexpr const char* kEdition = "SINGLE-COMPANY VERSION 1.05";
inline constexpr const char* kDriveFileReserved = "******";

struct DriveFile {
  std::string program_path;    // 1: "C:\PAY91\"
  std::string data_path;       // 2
  std::string display_type;    // 3: "COL" or "MON"
  std::string report_printer;  // 4: device text
  std::string check_printer;   // 5
  std::string edition;         // 6
  std::string password;        // 7: a one-way hash, an older plain text, or empty
  std::string reserved;        // 8
};

// The items of a text the way the configuration is read: items end at a
// comma or a line end, leading blanks are skipped, an item in double quotes
// keeps its commas, an empty line is one empty item.
std::vector<std::string> read_items(const std::string& text);

// Reads the file's first eight items. A missing file is error 53; a file
// with fewer items is error 62 (input past end).
DriveFile read_drive_file(const std::filesystem::path& path);

// Puts the paths, display type, printers and the reserved item into the
// shared block.
void apply_drive_file(SharedBlock& shared, const DriveFile& file);

// The eight lines of the file; a serial printer's device text is written
// in double quotes, as it holds commas.
std::vector<std::string> drive_file_lines(const DriveFile& file);
// Writes the whole file or nothing (written beside, then renamed).
void write_drive_file(const std::filesystem::path& path, const DriveFile& file);

}  // namespace pay91
