#pragma once
// A program of the suite on the virtual terminal, for screen tests: scripted
// keys, a manual clock (PAY91_DATE-like fixed date), the shared block, and
// the screen's text.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/program.h"
#include "platform/virtual_terminal.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

// The shared block of an installed, loaded company: program and data path
// C:\PAY91\, colour display, printers LPT1: and LPT2:, company 000001 with
// its name lines, weekly pay cycle, deduction names right-justified.
SharedBlock loaded_company_block();

// Makes the folders of an installation on drive C (C\PAY91) with a
// DRIVE.FL for the block's paths and printers, no password, and an empty
// counters file.
void install(const TempHome& home, const SharedBlock& block, std::string_view password_line = "");

class ProgramFixture {
 public:
  // `date` is MM-DD-YYYY, `time` HH:MM:SS.
  explicit ProgramFixture(SharedBlock block = {}, ProgramNumber number = ProgramNumber::main, int centre = 41,
                          std::string date = "03-15-1991", std::string time = "10:00:00",
                          std::vector<std::string> args = {}, EditorKeys keys = {});

  // Queues keys (script text of platform/virtual_terminal.h).
  void type(std::string_view script) { terminal.type(script); }
  // Runs a body under the program's error trap; afterwards the program's
  // books are closed, as when a program ends, so that another program can
  // open them.
  Outcome run(const std::function<void(Program&)>& body);
  // Runs a body that waits for keys until the script has none left; true
  // when it stopped for that reason (and not by ending or handing over).
  bool run_until_keys_run_out(const std::function<void(Program&)>& body);

  // Row text without trailing blanks.
  std::string row(int r) const;
  // The whole screen, one line per row, trailing blanks removed.
  std::string text() const;
  // True when the text is somewhere on the screen.
  bool shows(std::string_view text) const;

  ManualClock clock;
  VirtualTerminal terminal;
  Screen screen;
  Program program;
};

}  // namespace pay91::testing
