#pragma once
// CONVERT: the main program hands over to it when it finds data files in
// the record size of an earlier release (function_code 1 check history,
// 2 year-to-date, 3 both, 4 and 5 a settings file of 272 or 278 bytes).
//
// The fields of those older records cannot be told from their sizes
// alone, so no file is rewritten: CONVERT tells the operator which files
// are in an older record size and that they must be converted before the
// system can use them, changes nothing and ends to the operating system.
#include <string>
#include <vector>

#include "common/program.h"

namespace pay91 {

// One data file in an older record size.
struct OlderFormatFile {
  std::string name;         // "C:\PAY91\000001.CHK"
  std::string content;      // "check history"
  std::string older_size;   // "72-byte records"
  std::string current_size; // "94-byte records"
  bool operator==(const OlderFormatFile&) const = default;
};

// The files a request code names; none for any other code.
std::vector<OlderFormatFile> older_format_files(double function_code, const std::string& data_path);

// Shows the files, waits for a key and ends.
[[noreturn]] void run_convert(Program& program);

}  // namespace pay91
