#pragma once
// The fault switch of the host files, for tests: every operation that
// changes something on the disk (a write, a truncation, a flush to the
// disk, a rename, a deletion) passes one numbered point here first, so a
// test can make the n-th of them fail as a full disk would, or stop the
// process dead at it as a kill -9 or a power cut would.
//
// Armed by a test through arm(), or for a whole process by the environment
// variable PAY91_FAIL_IO: "N" fails the N-th operation with error 61 (disk
// full), "N:kill" kills the process with SIGKILL at the N-th operation
// (nothing of it reaches the disk); "N@NAME" or "N:kill@NAME" counts only
// operations on files whose name ends in NAME (".EMP", "000001.KEY").
#include <string>
#include <string_view>

namespace pay91::file_faults {

enum class Mode {
  fail,  // the operation fails with error 61; later ones go through
  kill,  // the process is killed by SIGKILL before the operation
};

// Counts from now on; the n-th operation (from 1) that matches the filter
// meets the fault.
void arm(long nth, Mode mode = Mode::fail, std::string name_filter = {});
void disarm();
// Operations counted since the last arm() (or since the start).
long operations();

// Called by the host file operations before they change anything.
void operation_point(std::string_view path);

}  // namespace pay91::file_faults
