#include "convert/convert.h"

#include "common/editor.h"

namespace pay91 {

namespace {

OlderFormatFile check_history(const std::string& data_path) {
  return {data_path + "000001.CHK", "check history", "72-byte records", "94-byte records"};
}
OlderFormatFile year_to_date(const std::string& data_path) {
  return {data_path + "000001.YTD", "year-to-date earnings", "438-byte records", "458-byte records"};
}
OlderFormatFile settings(const std::string& data_path, const char* size) {
  return {data_path + "000001.SET", "company settings", size, "a 333-byte record"};
}

void show_file(Screen& s, const OlderFormatFile& f) {
  s.print_line("     " + f.name + "  (" + f.content + ")");
  s.print_line("          holds " + f.older_size + "; this release uses " + f.current_size + ".");
}

void show_files(Program& p, const std::vector<OlderFormatFile>& files) {
  Screen& s = p.screen;
  p.normal();
  s.locate(5, 1);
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
  if (code == r::kCheckHistory) return {check_history(data_path)};
  if (code == r::kYearToDate) return {year_to_date(data_path)};
  if (code == r::kBoth) return {check_history(data_path), year_to_date(data_path)};
  if (code == r::kSettings272) return {settings(data_path, "a 272-byte record")};
  if (code == r::kSettings278) return {settings(data_path, "a 278-byte record")};
  return {};
}

void run_convert(Program& p) {
  p.set_colours();
  p.clear_screen(p.colours.normal);
  p.title_box("DATA FILE CONVERSION", 30);
  show_files(p, older_format_files(p.shared.function_code, p.shared.data_path));
  p.normal();
  p.screen.print("     Press any key to return to dos....");
  read_key(p.screen);
  p.clear_screen(p.colours.normal);
  end_program(1);
}

}  // namespace pay91
