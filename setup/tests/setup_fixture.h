#pragma once
// SETUP on the virtual terminal, in a fresh installation on drive C.
#include <memory>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/virtual_terminal.h"
#include "setup/setup.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

// The block the main program hands SETUP at a fresh start: DRIVE.FL read,
// no company loaded yet, function_code 1.
inline SharedBlock fresh_start_block() {
  SharedBlock b = loaded_company_block();
  SharedBlock fresh;
  fresh.program_path = b.program_path;
  fresh.data_path = b.data_path;
  fresh.display_type = b.display_type;
  fresh.report_printer = b.report_printer;
  fresh.check_printer = b.check_printer;
  fresh.drive_file_reserved = b.drive_file_reserved;
  fresh.startup_done = 1;
  fresh.function_code = 1;
  return fresh;
}

inline std::unique_ptr<ProgramFixture> setup_program(SharedBlock block, std::vector<std::string> args = {}) {
  return std::make_unique<ProgramFixture>(std::move(block), ProgramNumber::setup, kSetupCentre, "03-15-1991",
                                          "10:00:00", std::move(args), kSetupEditorKeys);
}

// Runs SETUP until its keys run out (it is waiting in a form).
inline void run_until_keys_run_out(ProgramFixture& f) {
  try {
    f.run(run_setup);
  } catch (const ScriptExhausted&) {
    return;
  }
  ADD_FAILURE() << "SETUP ended before its keys ran out:\n" << f.text();
}

// The text of a row without its leading and trailing blanks.
inline std::string row_words(const ProgramFixture& f, int row) {
  std::string r = f.row(row);
  return r.substr(std::min(r.size(), r.find_first_not_of(' ')));
}

inline std::string data_file(const char* name) { return host_path(std::string("C:\\PAY91\\") + name).string(); }

}  // namespace pay91::testing
