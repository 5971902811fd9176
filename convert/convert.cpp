/*
 * Turns the function code of the shared block into a list of files, prints it and ends with status
 * 1 after a key. The list comes from the code and the data path alone; the disk is not looked at.
 */
#include "convert/convert.h"

#include "common/data/company_files.h"
#include "common/editor.h"

namespace pay91 {

namespace {

// The name is joined straight to the path, so the path must end with its backslash.
OlderFormatFile check_history(const std::string& data_path) {
  return {data_path + company_file_name(CompanyFile::checks), "check history", "72-byte records", "94-byte records"};
}
OlderFormatFile year_to_date(const std::string& data_path) {
  return {data_path + company_file_name(CompanyFile::year_to_date), "year-to-date earnings", "438-byte records", "458-byte records"};
}
// The older size is passed in because two sizes of this file exist, told apart only by the code.
OlderFormatFile settings(const std::string& data_path, const char* size) {
  return {data_path + company_file_name(CompanyFile::settings), "company settings", size, "a 333-byte record"};
}

void show_file(Screen& s, const OlderFormatFile& f) {
  s.print_line("     " + f.name + "  (" + f.content + ")");
  s.print_line("          holds " + f.older_size + "; this release uses " + f.current_size + ".");
}

void show_files(Program& program, const std::vector<OlderFormatFile>& files) {
  Screen& s = program.screen;
  program.normal();
  // Row 5 lies below the title box, which takes rows 1 to 3.
  s.locate(5, 1);
  // An unknown code ends up here; run_convert() still waits for a key and ends with status 1.
  if (files.empty()) {
    s.print_line("     No data file in an older record size was named.");
    s.newline();
    return;
  }
  s.print_line("     These data files are in the record size of an earlier release:");
  s.newline();
  for (const auto& f : files) show_file(s, f);
  s.newline();
  s.print_line("     They must be converted before the payroll system can use them.");
  s.print_line("     Nothing has been changed: every file is as it was.");
  s.newline();
  s.print_line("     Until they are converted, the payroll system stops here at every start.");
  s.newline();
}

}  // namespace

std::vector<OlderFormatFile> older_format_files(double code, const std::string& data_path) {
  namespace r = request::convert;
  // The code is a double, but small whole numbers are exact, so == is enough; 1.5 would match
  // nothing.
  if (code == r::kCheckHistory) return {check_history(data_path)};
  if (code == r::kYearToDate) return {year_to_date(data_path)};
  if (code == r::kBoth) return {check_history(data_path), year_to_date(data_path)};
  if (code == r::kSettings272) return {settings(data_path, "a 272-byte record")};
  if (code == r::kSettings278) return {settings(data_path, "a 278-byte record")};
  return {};
}

void run_convert(Program& program) {
  program.set_colours();
  program.clear_screen(program.colours.normal);
  program.title_box("DATA FILE CONVERSION", 30);
  show_files(program, older_format_files(program.shared.function_code, program.shared.data_path));
  program.normal();
  program.screen.print("     Press any key to return to dos....");
  // Which key it is does not matter; the wait keeps the text on the screen until it has been read.
  read_key(program.screen);
  program.clear_screen(program.colours.normal);
  // Does not return, as the [[noreturn]] of run_convert() requires.
  end_program(1);
}

}  // namespace pay91
