/*
 * Prints the time sheet of a company's active employees, with blank columns to be filled in by
 * hand. As the program starts without a filled shared block, run_time_sheet first takes the paths
 * and printer from "DRIVE.FL", and only then can it open the books. It gathers the settings, the
 * last run's dates and the employees, and hands them to SheetPrinter, which decides on pages and
 * layout. Missing settings or last-run dates are replaced by defaults, while other failures go up
 * to the caller.
 */
#include "timesheet/time_sheet.h"

#include "common/drive_file.h"
#include "common/numbers.h"
#include "common/picture.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"

namespace pay91 {

namespace {

using F = EmployeeField;

// A fresh heading leaves the count at 1 and each employee adds 3 lines. After 16 employees it is
// 49, so one more fits; after 17 it is 52, and the eighteenth opens a page.
constexpr int kPageFull = 51;  // an employee finding this many lines used opens a page
// The sheet counts its lines from 1 after the third line of a page's
// heading: the heading's last seven lines are not counted.
constexpr int kUncountedHeadingLines = 9;

// Only a file that is absent or may not be opened counts as passed over. Other errors, such as
// damaged data, are thrown on by the callers.
bool passed_over(const RuntimeError& e) {
  return e.number() == err::kFileNotFound || e.number() == err::kPermissionDenied;
}

// Both labels are four characters wide, to fill the picture's last field. Every pay type other
// than salary is labelled HRLY.
std::string rate_label(const Employee& e, int rate) { return e.pay_type(rate) == PayType::salary ? "SAL " : "HRLY"; }

// JOHN Q SMITH: the first name, the middle initial when there is one, the
// last name as stored.
std::string sheet_name(const Employee& e) {
  std::string name = rtrim(e.get(F::first_name));
  if (!e.is_blank(F::middle_initial)) name += " " + std::string(e.get(F::middle_initial));
  return name + " " + std::string(e.get(F::last_name));
}

class SheetPrinter {
 public:
  SheetPrinter(ReportPrinter& printer, const TimeSheetCompany& company, const TimeSheetDates& dates)
      : out_(printer), company_(company), dates_(dates) {}

  void print(const std::vector<Employee>& employees) {
    // The setup string is sent before it is known whether anyone will be printed, so it goes out
    // even when all employees are terminated.
    out_.setup_codes();
    for (const Employee& e : employees) {
      // The termination month alone decides; the day and year are not looked at.
      if (!e.is_blank(F::termination_month)) continue;
      if (!page_started_ || lines() >= kPageFull) start_page();
      employee_block(e);
    }
    if (!page_started_) return;
    out_.reset_codes();
    out_.end_page(LineEnd::none);
  }

 private:
  int lines() const { return out_.lines_on_page() - kUncountedHeadingLines; }

  // A page after the first starts with a form feed without line end.
  void start_page() {
    // The old page has to be ended before the heading is printed, because the heading asks the
    // printer for the page number.
    if (page_started_) out_.end_page(LineEnd::none);
    page_started_ = true;
    out_.line("    " + company_.owners + std::string(74, ' ') + company_.today);
    out_.line("    " + company_.name + std::string(76, ' ') + "PAGE #" + number_text(out_.page()) + " ");
    out_.line();
    // The title alone in normal print.
    out_.reset_codes();
    out_.text("                      P A Y R O L L  T I M E  S H E E T");
    // The setup string returns the printer to the sheet's print for the lines below, and its line
    // end is the one that finishes the title line.
    out_.setup_codes(LineEnd::line);
    out_.line();
    out_.line("             LAST RUN DATE: " + dates_.last_run + "        LAST CHECK DATE: " + dates_.last_check +
              "        LAST PERIOD ENDED: " + dates_.last_period_end);
    out_.line();
    out_.line("    EMP #    NAME                             RATE 1/2   DEPT   EXEMPTIONS   REGULAR     OT       DT     ADVANCE    BONUS");
    out_.line("    ----- ---------------------------------- ---------- ------ ------------ --------- -------- -------- -------- --------");
    out_.line();
  }

  void employee_block(const Employee& e) {
    // The fixed widths keep the columns under the heading: the name is set in 28 characters, and a
    // rate of 10.00 prints as "10.00 HRLY" with the number right-justified. Status M with 3
    // exemptions gives "M-03".
    out_.line("    " + std::string(e.get(F::employee_number)) + "  " + left_justify(sheet_name(e), 28) + "  " +
              format_picture(R"( ######.## \  \ )", {e.pay_rate(1), rate_label(e, 1)}) + "   " +
              std::string(e.get(F::department)) + "      " + std::string(e.get(F::exemption_status)) + "-" +
              zero_pad(e.exemptions(), 2) + "    |         |        |        |        |        |");
    // The nine digits are cut into 3, 2 and 4, so 555443333 prints as 555-44-3333.
    std::string_view ssn = e.get(F::social_security_number);
    std::vector<PictureValue> values{ssn.substr(0, 3), ssn.substr(3, 2), ssn.substr(5, 4)};
    std::string picture = R"(          \ \-\\-\  \)";
    if (e.pay_rate(2) > 0) {
      // The number part takes 21 columns, so 20 more blanks start the second rate at column 41
      // counted from 0, right under the first. Picture and values must grow together, one value
      // for each field.
      picture += std::string(20, ' ') + R"(######.## \  \ )";
      values.emplace_back(e.pay_rate(2));
      values.emplace_back(rate_label(e, 2));
    }
    out_.line(picture, values);
    // This blank line is part of the three lines per employee that the page limit reckons with.
    out_.line();
  }

  ReportPrinter& out_;
  const TimeSheetCompany& company_;
  const TimeSheetDates& dates_;
  bool page_started_ = false;
};

// The first four items of "DRIVE.FL" in the current folder: program path,
// data path, display type, report printer.
std::vector<std::string> configuration_items(const Program& program) {
  std::vector<std::string> items;
  try {
    items = read_items(read_file(program.host(kDriveFileName)));
  } catch (const RuntimeError& e) {
    // Whatever goes wrong while reading is reported under the one number for a file that ends too
    // soon, with the original message kept in the text.
    throw RuntimeError(err::kInputPastEnd, std::string(kDriveFileName) + ": " + e.what());
  }
  // The caller takes items by position up to items[3], so a file of three items has to be refused
  // here.
  if (items.size() < 4) throw RuntimeError(err::kInputPastEnd, std::string(kDriveFileName) + " is cut short");
  return items;
}

// The settings record; blank when it cannot be read.
CompanySettings settings_or_blank(const CompanyReader& files) {
  try {
    return files.settings();
  } catch (const RuntimeError& e) {
    if (!passed_over(e)) throw;
    return CompanySettings();
  }
}

std::vector<Employee> employee_records(const CompanyReader& files) {
  std::vector<Employee> employees;
  // The count comes from the employee file, and terminated employees are read as well.
  long count = files.records_in(CompanyFile::employees);
  for (long n = 1; n <= count; ++n) employees.push_back(files.employee(n));
  return employees;
}

}  // namespace

TimeSheetDates TimeSheetDates::of(const CompanyReader& files) {
  std::string first_day = "01-01-" + std::string(tax_year);
  TimeSheetDates fallback{first_day, first_day, first_day};
  try {
    // Three records or fewer mean that no net is stored, and the dates are then not used.
    if (files.records_in(CompanyFile::last_nets) <= 3) return fallback;
    LastNets nets = files.last_nets();
    return {nets.run_date, nets.check_date, nets.period_end_date};
  } catch (const RuntimeError& e) {
    if (!passed_over(e)) throw;
    return fallback;
  }
}

TimeSheetCompany TimeSheetCompany::from(const CompanySettings& s, std::string today) {
  return {s.field(settings_field::kOwners), s.field(settings_field::kName), std::move(today)};
}

void print_time_sheet(ReportPrinter& printer, const std::vector<Employee>& employees,
                      const TimeSheetCompany& company, const TimeSheetDates& dates) {
  // SheetPrinter keeps references to the company and the dates; it lasts for this one statement,
  // so they outlive it.
  SheetPrinter(printer, company, dates).print(employees);
}

void run_time_sheet(Program& program) {
  std::vector<std::string> items = configuration_items(program);
  // The data path must be set before program.books() is called, and the display type before the
  // colours are set.
  program.shared.data_path = items[1];
  program.shared.display_type = items[2];
  program.shared.report_printer = items[3];
  program.set_colours();
  const CompanyReader& files = program.books().files();
  CompanySettings settings = settings_or_blank(files);
  program.shared.printer_setup_codes = control_codes(settings, settings_field::kSetupCodes);
  program.shared.printer_reset_codes = control_codes(settings, settings_field::kResetCodes);
  program.normal();
  program.screen.cls();
  TimeSheetDates dates = TimeSheetDates::of(files);
  ReportPrinter printer(program, kTimeSheetWidth);
  print_time_sheet(printer, employee_records(files), TimeSheetCompany::from(settings, date_text(program.clock.now())),
                   dates);
  // The printer is closed before end_program, which is the last step of the run.
  printer.close();
  end_program(0);
}

}  // namespace pay91
