#pragma once
// SETUP, the company setup program: installation, the company information
// screen, the update of the system configuration, the silent load of the
// company settings at every fresh start of the main program, the deletion
// of the year-to-date files and the password change. Which of these it
// does follows from the command line and the request code in the shared
// block:
//
//   command tail "DELETE YTD" / "delete ytd"    delete the year-to-date files
//   command tail containing "PASSWORD"          change the password
//   function_code 0                             installation
//   function_code 1                             company information: 3 when
//                                               there are no settings yet, else 4
//   function_code 2                             update the system configuration
//   function_code 3                             enter a new company
//   function_code 4                             modify the company, or load the
//                                               settings silently when no company
//                                               is loaded yet
//   anything else                               end at once
#include <optional>
#include <string>
#include <vector>

#include "common/program.h"

namespace pay91 {

// The centre column of SETUP's texts.
inline constexpr int kSetupCentre = 40;

// SETUP's editor leaves out Home, End, Tab and Esc and never takes F2.
inline constexpr EditorKeys kSetupEditorKeys{false, false};

// The argument text: the command tail with leading blanks removed.
std::string argument_text(const std::vector<std::string>& args);

// The whole program.
void run_setup(Program& program);

}  // namespace pay91
