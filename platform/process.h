#pragma once
// Handing over from one program of the suite to the next.
//
// The running program is replaced by the next one (exec); the shared block
// travels as bytes through an inherited file descriptor whose number is in
// PAY91_SHARED_FD. A program without it starts with the empty block, which
// is exactly a start from the command line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pay91 {

// The host executable of a program name such as "C:\PAY91\WUTIL",
// "C:\PAY91\1991MAIN.EXE" or "wutil" (".EXE" dropped, upper case).
std::string program_executable(std::string_view dos_program_name);

// Replaces this process by the program, handing it `shared_bytes` and the
// arguments. Returns only when the program cannot be started, with the
// error number (53 when it does not exist, 70 when it may not be run).
int exec_program(std::string_view dos_program_name, std::string_view shared_bytes,
                 const std::vector<std::string>& args = {});

// The bytes handed to this process by the previous program, or nothing for
// a start from the command line. The descriptor is closed and
// PAY91_SHARED_FD removed, so children started later do not see it.
std::optional<std::string> take_handed_over_bytes();

}  // namespace pay91
