#pragma once
// Run-time errors of the system. Every host failure is turned into one of
// the error numbers the programs know and thrown as a RuntimeError; each
// program's error trap decides what happens next.
#include <stdexcept>
#include <string>

namespace pay91 {

namespace err {
inline constexpr int kUnrecognized = 0;
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFieldOverflow = 50;
inline constexpr int kInternal = 51;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;  // also "disk write protected"
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMedia = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

// A run-time error: its number, what failed in words, and the file it
// concerns when it concerns one (the error box names it). A file given by
// its name alone ("000001.EMP") lies in the company's data folder.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number, const std::string& detail = {}, std::string file = {});
  int number() const { return number_; }
  const std::string& detail() const { return detail_; }
  const std::string& file() const { return file_; }

 private:
  int number_;
  std::string detail_;
  std::string file_;
};

// The error number for a failed host call with this errno value: every
// value has a number the error box has a text for.
int error_from_errno(int errno_value);

// Throws the RuntimeError for the current errno; `what` names the
// operation, `file` the file it was done on.
[[noreturn]] void throw_errno(const std::string& what, const std::string& file = {});

// Errors 24, 25, 27 and 57: the printer is off-line.
bool is_printer_error(int number);

}  // namespace pay91
