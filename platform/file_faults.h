#pragma once
// The fault switch of the host files, for tests: every host call on a file
// passes one numbered point here first, so a test can make the n-th of them
// fail as a failing disk would, or stop the process dead at it as a kill -9
// or a power cut would.
//
// The calls are of two kinds. Changes alter something on the disk: a write,
// a truncation, a flush to the disk, a rename, a deletion. Looks only ask:
// the status of a file (does it exist, how large is it), an open, a read, a
// close. A failed change fails as a full disk does (error 61), or in the
// mode fail_io as a disk that reports an input/output error (error 57); a
// failed look always fails as the latter.
//
// Armed by a test through arm(), or for a whole process by the environment
// variable PAY91_FAIL_IO: "N" fails the N-th change; "N:eio" fails it with
// an input/output error; "N:kill" kills the
// process with SIGKILL at the N-th change (nothing of it reaches the disk);
// "N:all" and "N:kill:all" count every call, looks too; "@NAME" after any of
// them counts only calls on files whose name ends in NAME (".EMP",
// "000001.KEY").
#include <string>
#include <string_view>
#include <vector>

namespace pay91::file_faults {

enum class Mode {
  fail,     // the call fails; later ones go through
  fail_io,  // the same, a change too failing with an input/output error
  kill,     // the process is killed by SIGKILL before the call
};

enum class Call {
  change,  // write, truncation, flush, rename, deletion
  status,  // does the file exist, its size
  open,
  read,
  close,
};

// Which calls a switch counts.
enum class Counted {
  changes,    // only the changes
  every_call, // looks too
};

// Counts from now on; the n-th call (from 1) that is counted and matches
// the filter meets the fault (none when n is 0).
void arm(long nth, Mode mode = Mode::fail, std::string name_filter = {}, Counted counted = Counted::changes);
void disarm();
// Calls counted since the last arm() (or since the start).
long operations();

// The calls counted since the last arm(), in order, when it was asked to
// keep them: where a test's change commits.
struct CountedCall {
  Call call;
  std::string path;
};
void keep_counted_calls();
const std::vector<CountedCall>& counted_calls();

// Called by the host file operations before the call; `path` names the
// file (or folder) it is made on.
void operation_point(std::string_view path, Call call = Call::change);

}  // namespace pay91::file_faults
