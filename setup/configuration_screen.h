#pragma once
// The configuration screen of SETUP, for the installation of the system
// (function_code 0) and for the update of the system configuration from
// the master menu (function_code 2). Both end by writing "DRIVE.FL";
// the installation also makes the program and data directories and
// copies the program files into the program directory.
#include <filesystem>
#include <optional>

#include "common/program.h"
#include "setup/settings.h"
#include "setup/setup.h"

namespace pay91 {

// The 13 fields of the screen, messages on row 23.
Form configuration_form(const ConfigurationSettings& settings);
ConfigurationSettings configuration_from_form(const Form& form);

// The first failing test of the fields, in the order the screen checks
// them (drives, printer choices, then the serial options of the report
// printer and of the check printer, whatever the printer), or nothing.
[[nodiscard]] std::optional<FieldError> configuration_error(const ConfigurationSettings& settings);

// The directories of an installation, without a final "\": the program
// directory is the root of a diskette drive (A, B) and \PAY91 on any
// other; the data directory is always \PAY91.
struct InstallationPaths {
  std::string program_path;  // "C:\PAY91" or "A:\"
  std::string data_path;     // "C:\PAY91"
  bool operator==(const InstallationPaths&) const = default;
};
InstallationPaths installation_paths(const ConfigurationSettings& settings);

// Copies every file of a folder (the installation medium) into the
// program folder, names in upper case, keeping each file's permissions.
void copy_program_files(const std::filesystem::path& from, const std::filesystem::path& to);

// The configuration screen for an installation: F7 installs and ends,
// F4 ends.
[[noreturn]] void install_system(Program& program);
// The configuration screen for an update: F7 writes the new "DRIVE.FL",
// clears display_type (so the main program reads the file again) and
// hands back with function_code 2; F4 hands back without a change.
[[noreturn]] void update_configuration(Program& program);

}  // namespace pay91
