/*
 * Runs one 13-field form for two jobs, installation and update, and turns the result into
 * "DRIVE.FL". Both go through edit_configuration, which checks the fields and then calls a further
 * test given by the job: the installation makes its directories there, the update tests nothing
 * more. Values travel from ConfigurationSettings to Form and back by position, and drive_file_for
 * joins them with the paths and the password. The installation copies the program files before it
 * writes "DRIVE.FL"; the update needs an existing one to start from.
 */
#include "setup/configuration_screen.h"

#include <system_error>

#include "common/drive_file.h"
#include "common/numbers.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

namespace field {
// These are 1-based positions in the form, fixed by the order in which configuration_form adds the
// fields. A field inserted there shifts the numbers after it, and error messages would then send
// the cursor to the wrong place.
constexpr int kProgramDrive = 1;
constexpr int kDataDrive = 2;
constexpr int kReportPrinter = 3;  // 3 to 7: choice, baud, parity, word length, stop bits
constexpr int kCheckPrinter = 8;   // 8 to 12
constexpr int kColour = 13;
}  // namespace field

constexpr int kMessageRow = 23;
// The same row as the form's messages, which is why show_status blanks it before writing.
constexpr int kStatusRow = 23;

struct Line {
  int row;
  const char* text;
};

// The blank inside each "[ :]" is a drive letter field, at columns 21 and 58. The question about
// the display on row 22 is not in this table, for draw_configuration_screen centres it.
constexpr Line kLines[] = {
    {6, "     PROGRAM DRIVE [ :]                      DATA DRIVE [ :]"},
    {9, "    REPORT PRINTER:          (1-LPT1:  2-LPT2:  3-LPT3:  4-COM1:  5-COM2:)"},
    {10, "         BAUD RATE:"},
    {11, "            PARITY:           These options are do not apply if you have"},
    {12, "       WORD LENGTH:           a parallel printer (lpt1:  lpt2: or lpt3:)"},
    {13, "         STOP BITS:"},
    {15, "     CHECK PRINTER:          (1-LPT1:  2-LPT2:  3-LPT3:  4-COM1:  5-COM2:)"},
    {16, "         BAUD RATE:"},
    {17, "            PARITY:          These options are do not apply if you have"},
    {18, "       WORD LENGTH:          a parallel printer (lpt1:  lpt2: or lpt3:)"},
    {19, "         STOP BITS:"},
};

// Adds five fields on consecutive rows at column 21: first_row 9 gives rows 9 to 13. Their order
// must stay that of printer_from_form, which reads them back by offset.
void add_printer_fields(Form& form, int first_row, const PrinterSettings& program) {
  auto add = [&](int row, int width, FieldKind kind, const std::string& value) {
    FormField f = make_field(row, 21, width, kind);
    f.value = left_justify(value, static_cast<std::size_t>(width));
    form.fields.push_back(std::move(f));
  };
  add(first_row, 1, FieldKind::text, program.choice);
  add(first_row + 1, 4, FieldKind::integer, program.baud);
  add(first_row + 2, 1, FieldKind::text, program.parity);
  add(first_row + 3, 1, FieldKind::integer, program.word_length);
  add(first_row + 4, 1, FieldKind::integer, program.stop_bits);
}

// `first` is the number of the choice field. The braces fill PrinterSettings by position, so its
// members must keep the order choice, baud, parity, word length, stop bits.
PrinterSettings printer_from_form(const Form& form, int first) {
  return {form.value(first), form.value(first + 1), form.value(first + 2), form.value(first + 3),
          form.value(first + 4)};
}

// The field holds one character, so a number within these limits is a whole one.
bool valid_choice(const std::string& choice) {
  double n = text_value(choice);
  return n >= 1 && n <= 5;
}

// The serial options of one printer; `name` completes the messages.
std::optional<FieldError> serial_error(const PrinterSettings& program, int first, bool report) {
  // Rates are compared as text of four characters, with a leading blank for the short ones, as
  // printer_settings_from_line cuts them out of "DRIVE.FL". `report` picks the wording, and the
  // offset from `first` names the field: a wrong parity of the check printer is field 8 + 2 = 10.
  if (!one_of(program.baud, {" 110", " 300", "1200", "2400", "4800", "9600"}))
    return FieldError{report ? "INVALID BAUD RATE - REGISTER PRINTER " : "INVALID BAUD RATE - CHECK PRINTER ",
                      first + 1};
  if (!one_of(program.parity, {"N", "O", "E", "M", "S"}))
    return FieldError{report ? "INVALID PARITY - REGISTER PRINTER" : "INVALID PARITY - CHECK PRINTER", first + 2};
  if (!one_of(program.word_length, {"7", "8"}))
    return FieldError{report ? "INVALID WORD LENGTH - REGISTER PRINTER" : "INVALID WORD LENGTH - CHECK PRINTER",
                      first + 3};
  if (!one_of(program.stop_bits, {"1", "2"}))
    return FieldError{
        report ? "INVALID NUMBER OF STOP BITS - REGISTER" : "INVALID NUMBER OF STOP BITS - CHECK PRINTER", first + 4};
  return std::nullopt;
}

void draw_configuration_screen(Program& program, bool update) {
  program.clear_screen(program.colours.normal);
  program.title_box(update ? "MODIFY SYSTEM CONFIGURATION" : "PAYROLL SETUP / INSTALLATION", 30);
  program.normal();
  for (const auto& [row, text] : kLines) {
    program.screen.locate(row, 1);
    program.screen.print(text);
  }
  // The answer goes into the field at row 22, column 58.
  program.centre_text(22, "DO YOU HAVE A COLOR DISPLAY (Y/N)?  ");
  program.legend(legend::kSaveSetup, kLegendRow - 1);
  program.normal();
}

// Shows the screen and edits until F7 with fields that pass every test
// (true) or F4 (false). `extra` runs further tests after the field tests.
template <typename ExtraTest>
bool edit_configuration(Program& program, bool update, ConfigurationSettings& settings, ExtraTest extra) {
  Form form = configuration_form(settings);
  draw_configuration_screen(program, update);
  program.editor.show_fields(form);
  form.go_to(1);
  auto check = [&](const Form& f) {
    // The caller's settings are overwritten each time the check runs, even when a test then fails.
    // After a true result they hold the values that passed; after F4 they must not be used.
    settings = configuration_from_form(f);
    std::optional<FieldError> error = configuration_error(settings);
    // The further test runs only once the field tests pass, so an installation makes no directory
    // while a field is still wrong.
    return error ? error : extra(settings);
  };
  return edit_until_valid(program.editor, form, check) != EditResult::abandon;
}

// "C:\PAY91" becomes "C:\PAY91\", while the diskette root "A:\" stays as it is.
std::string with_final_backslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string without_final_backslash(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// The data path must come without a final backslash, for one is added in any case; the program
// path may come either way. A colour field other than "Y" gives "MON". The braces fill DriveFile
// by position.
DriveFile drive_file_for(const ConfigurationSettings& c, const std::string& program_path,
                         const std::string& data_path, const std::string& password) {
  return DriveFile{with_final_backslash(program_path),
                   data_path + "\\",
                   c.colour == "Y" ? "COL" : "MON",
                   printer_device_text(c.report_printer),
                   printer_device_text(c.check_printer),
                   kEdition,
                   password,
                   kDriveFileReserved};
}

// With an error code passed in, a path that cannot be examined counts as no folder instead of
// throwing.
bool is_folder(const fs::path& program) {
  std::error_code ec;
  return fs::is_directory(program, ec);
}

// Makes a directory; one that exists already, or cannot be made, is
// passed over here and found out by the test that follows.
void make_directory_quietly(const std::string& dos_directory) {
  try {
    make_directory(host_path(dos_directory));
  } catch (const RuntimeError&) {
  }
}

// Compares the folders themselves, not their spelling. If the comparison fails, for instance
// because one does not exist, the answer is false.
bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// The directories of the installation, made and checked; an error names
// the field to correct.
std::optional<FieldError> make_installation_directories(const InstallationPaths& paths) {
  // Both drives are tested before either directory is made, so a wrong data drive does not leave a
  // new program directory behind. front() relies on installation_paths, whose paths hold at least
  // the colon.
  if (!drive_folder(paths.program_path.front())) return FieldError{"INVALID PROGRAM DRIVE", field::kProgramDrive};
  if (!drive_folder(paths.data_path.front())) return FieldError{"INVALID DATA DRIVE", field::kDataDrive};
  make_directory_quietly(paths.program_path);
  make_directory_quietly(paths.data_path);
  // What counts is whether the folder is there now, so one that existed before passes just like a
  // new one.
  if (!is_folder(host_path(paths.program_path)))
    return FieldError{"UNABLE TO CREATE PROGRAM DIRECTORY", field::kProgramDrive};
  if (!is_folder(host_path(paths.data_path)))
    return FieldError{"UNABLE TO CREATE DATA DIRECTORY", field::kDataDrive};
  return std::nullopt;
}

void show_status(Program& program, std::string_view text) {
  // The 70 blanks remove a longer text shown before, and the flush brings the status up before the
  // copying starts.
  program.centre_text(kStatusRow, std::string(70, ' '));
  program.centre_text(kStatusRow, text);
  program.screen.flush();
}

// Copies the program files from the current folder (the installation
// medium) unless the program folder is the current folder itself.
void install_program_files(Program& program, const InstallationPaths& paths) {
  program.screen.colour(program.colours.normal.fg + 16, program.colours.normal.bg);
  fs::path target = host_path(paths.program_path);
  fs::path here = fs::current_path();
  if (!same_folder(here, target)) {
    show_status(program, "INSTALLING PROGRAM FILES...");
    copy_program_files(here, target);
  }
  // Shown also when nothing had to be copied.
  show_status(program, "FINISHED...");
}

// Gives filesystem failures the same exception type and error numbers as the program's other
// errors, with the operation named in the text.
[[noreturn]] void throw_filesystem_error(const std::error_code& ec, const std::string& what) {
  throw RuntimeError(error_from_errno(ec.value()), what + ": " + ec.message());
}

}  // namespace

Form configuration_form(const ConfigurationSettings& c) {
  Form form;
  form.message_row = kMessageRow;
  FormField program = make_field(6, 21, 1, FieldKind::text);
  program.value = left_justify(c.program_drive, 1);
  FormField data = make_field(6, 58, 1, FieldKind::text);
  data.value = left_justify(c.data_drive, 1);
  // The order gives the numbers in namespace field: two drives (1, 2), the report printer (3 to
  // 7), the check printer (8 to 12) and the colour (13).
  form.fields = {program, data};
  add_printer_fields(form, 9, c.report_printer);
  add_printer_fields(form, 15, c.check_printer);
  FormField colour = make_field(22, 58, 1, FieldKind::yes_no);
  colour.value = left_justify(c.colour, 1);
  form.fields.push_back(colour);
  return form;
}

ConfigurationSettings configuration_from_form(const Form& form) {
  ConfigurationSettings c;
  c.program_drive = form.value(field::kProgramDrive);
  c.data_drive = form.value(field::kDataDrive);
  c.report_printer = printer_from_form(form, field::kReportPrinter);
  c.check_printer = printer_from_form(form, field::kCheckPrinter);
  c.colour = form.value(field::kColour);
  return c;
}

std::optional<FieldError> configuration_error(const ConfigurationSettings& c) {
  if (is_blank(c.program_drive)) return FieldError{"INVALID PROGRAM DRIVE - MUST BE A-Z", field::kProgramDrive};
  if (is_blank(c.data_drive)) return FieldError{"INVALID DATA DRIVE - MUST BE A-Z", field::kDataDrive};
  if (!valid_choice(c.report_printer.choice)) return FieldError{"INVALID REGISTER PRINTER", field::kReportPrinter};
  if (!valid_choice(c.check_printer.choice)) return FieldError{"INVALID CHECK PRINTER", field::kCheckPrinter};
  // The serial options are tested for a parallel printer too. Such a printer passes with the 9600
  // N 8 1 that PrinterSettings starts with.
  if (auto e = serial_error(c.report_printer, field::kReportPrinter, true)) return e;
  return serial_error(c.check_printer, field::kCheckPrinter, false);
}

InstallationPaths installation_paths(const ConfigurationSettings& c) {
  std::string pay_directory = "\\PAY" + std::string(tax_year_2);
  // An empty drive counts as a blank, since front() must not be called on an empty string. The
  // comparison is by character code: "A" gives the program path "A:\" and "C" gives "C:\PAY91" for
  // tax year 91, while the data path on "A" is still "A:\PAY91".
  char program_letter = c.program_drive.empty() ? ' ' : c.program_drive.front();
  std::string program_directory = program_letter < 'C' ? "\\" : pay_directory;
  return {c.program_drive + ":" + program_directory, c.data_drive + ":" + pay_directory};
}

void copy_program_files(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::directory_iterator files(from, ec);
  if (ec) throw_filesystem_error(ec, "read folder " + from.string());
  for (const auto& entry : files) {
    // Subfolders are passed over, not copied.
    if (!entry.is_regular_file(ec)) continue;
    fs::path target = to / upper_case(entry.path().filename().string());
    // The qualified name is needed: with fs::path arguments a plain copy_file would also find the
    // one in std::filesystem.
    pay91::copy_file(entry.path(), target);
    fs::permissions(target, entry.status().permissions(), ec);
    if (ec) throw_filesystem_error(ec, "set permissions of " + target.string());
  }
}

void install_system(Program& program) {
  ConfigurationSettings settings;
  InstallationPaths paths;
  // Keeps the paths as a side effect of the test, so that after a successful edit they belong to
  // the settings that passed and can be used below.
  auto directories = [&](const ConfigurationSettings& c) {
    paths = installation_paths(c);
    return make_installation_directories(paths);
  };
  if (!edit_configuration(program, false, settings, directories)) {
    program.clear_screen(program.colours.normal);
    end_program();
  }
  install_program_files(program, paths);
  DriveFile file = drive_file_for(settings, paths.program_path, paths.data_path, "");
  // Written after the program files are copied; the other way round, a "DRIVE.FL" on the medium
  // would be copied over the new one.
  write_drive_file(host_path(file.program_path + kDriveFileName), file);
  program.clear_screen(program.colours.normal);
  end_program();
}

void update_configuration(Program& program) {
  auto path = program.host(program.shared.program_path + kDriveFileName);
  // A missing file is reported as reading past the end of input, with the path in the text, before
  // the screen is drawn.
  if (!file_exists(path)) throw RuntimeError(err::kInputPastEnd, path.string() + " is missing");
  DriveFile old = read_drive_file(path);
  ConfigurationSettings settings = configuration_from_drive_file(old);
  auto no_more_tests = [](const ConfigurationSettings&) { return std::optional<FieldError>{}; };
  // hand_over does not return, so F4 leaves the file and the shared block as they were.
  if (!edit_configuration(program, true, settings, no_more_tests)) hand_over(main_program_file(program.shared));
  // The old paths lose their final backslash here because drive_file_for adds it again; without
  // this the data path would end in two. The password is carried over so that an update does not
  // drop it.
  DriveFile file = drive_file_for(settings, without_final_backslash(old.program_path),
                                  without_final_backslash(old.data_path), old.password);
  write_drive_file(path, file);
  program.shared.display_type = "";
  hand_over(main_program_file(program.shared));
}

}  // namespace pay91
