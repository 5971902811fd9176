/*
 * Takes the program from its start to the master menu in a fixed order: configuration, opening the
 * books, colours, date, password, file checks and company settings. The steps talk through the
 * shared block, whose display type, company number and start-up flag tell a later start which
 * steps it can pass over. A step can leave the sequence by handing over to another program, so the
 * steps after it count on the earlier ones having finished. The password is the one value passed
 * outside the block, from the configuration step to the question.
 */
#include "main/startup.h"

#include "common/drive_file.h"
#include "common/numbers.h"
#include "common/password.h"
#include "common/silent_load.h"
#include "main/master_menu.h"
#include "platform/error.h"

namespace pay91 {

namespace {

// Older record sizes of the settings, check history and year-to-date files.
constexpr std::uintmax_t kOldSettingsSizeA = 272;
constexpr std::uintmax_t kOldSettingsSizeB = 278;
// Multiplied by the record count and compared with the size of the whole file.
constexpr std::uintmax_t kOldCheckRecord = 72;
constexpr std::uintmax_t kOldYtdRecord = 438;

void hand_over_to_convert(Program& program, int code) {
  program.shared.function_code = code;
  hand_over(convert_file(program.shared));
}

void show_date_prompt(Program& program) {
  Screen& s = program.screen;
  DateTime now = program.clock.now();
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Day of the week by Zeller's rule, Sunday = 0.
  int y = now.year, m = now.month;
  // The rule counts January and February as months 13 and 14 of the year before, which puts the
  // leap day at the end of the year.
  if (m < 3) {
    m += 12;
    --y;
  }
  // For January 1, 1991, m is 13 and y is 1990: 1 + 36 + 1990 + 497 - 19 + 4 = 2509, and the
  // remainder by 7 is 3. The next line shifts that to index 2, "Tue".
  int h = (now.day + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
  s.print_line(std::string("Current date is ") + days[(h + 6) % 7] + " " + date_text(now));
  for (;;) {
    s.print("Enter new date (mm-dd-yy): ");
    std::string typed = read_line(s, 10);
    s.newline();
    // A blank answer keeps the clock as it is; the caller decides whether to ask again.
    if (typed.find_first_not_of(' ') == std::string::npos) return;
    int month, day, year;
    if (parse_date(typed, month, day, year)) {
      program.clock.set_date(month, day, year);
      return;
    }
    s.print_line("Invalid date");
  }
}

}  // namespace

void read_configuration(Program& program, std::string& password) {
  // A filled display type means the block came loaded. The password then stays empty, and
  // ask_password puts no question.
  if (!program.shared.display_type.empty()) return;
  try {
    DriveFile file = read_drive_file(program.host(kDriveFileName));
    apply_drive_file(program.shared, file);
    password = file.password;
  } catch (const RuntimeError&) {
    // The error box gets the same number whatever the read failed with.
    program.shared.error_program = static_cast<double>(ProgramNumber::main);
    program.shared.error_number = err::kInputPastEnd;
    hand_over(std::string(kErrorBoxWithoutPath));
  }
}

void check_system_date(Program& program) {
  auto too_early = [&] { return date_text(program.clock.now()).substr(8, 2) < "85"; };
  while (too_early()) {
    program.clear_screen(program.colours.normal);
    program.screen.show_cursor(false);
    program.screen.print_line("Please enter today's date.");
    program.screen.newline();
    program.screen.newline();
    show_date_prompt(program);
  }
}

void ask_password(Program& program, const std::string& password) {
  // An empty password in the configuration means no question, as does a company that is already
  // loaded.
  if (text_value(program.shared.company_number) != 0 || password.empty()) return;
  Screen& s = program.screen;
  program.clear_screen(program.colours.normal);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    s.print("Please enter password: ");
    std::optional<std::string> typed = read_hidden_line(s);
    s.newline();
    // An input that ends without a line uses up the remaining tries at once.
    if (!typed) break;
    if (password_matches(*typed, password)) return;
  }
  s.newline();
  s.print_line("Sorry...");
  end_program(1);
}

void run_one_time_checks(Program& program) {
  if (program.shared.startup_done != 0) return;
  const CompanyFiles& files = program.open_books().files();
  std::uintmax_t settings = files.size(CompanyFile::settings);
  // These two hand-overs leave before startup_done is set, so the flag does not yet mark the
  // checks as done.
  if (settings == kOldSettingsSizeA) hand_over_to_convert(program, request::convert::kSettings272);
  if (settings == kOldSettingsSizeB) hand_over_to_convert(program, request::convert::kSettings278);
  program.shared.startup_done = 1;
  Counters counts = files.counters();
  long checks = counts.checks();
  long employees = counts.employees();
  int code = 0;
  if (checks > 0) {
    // An exact match of the whole size: 10 checks in the old layout make 720 bytes. A count of
    // zero is kept out, since an empty file would match too.
    if (files.size(CompanyFile::checks) == kOldCheckRecord * static_cast<std::uintmax_t>(checks))
      code = request::convert::kCheckHistory;
    // The two codes add up, so one hand-over can ask for both conversions.
    if (employees > 0 && files.size(CompanyFile::year_to_date) == kOldYtdRecord * static_cast<std::uintmax_t>(employees))
      code += request::convert::kYearToDate;
  }
  program.shared.function_code = code;
  if (code != 0) hand_over(convert_file(program.shared));
  // A missing counters file is created through open_books(), before books() below is called for
  // its check of the files against each other.
  if (!files.exists(CompanyFile::counters))
    program.open_books().change([](Change& change) { change.put_counters(Counters{}); });
  program.books();
  settle_pending_check(program);
}

void settle_pending_check(Program& program) {
  Books& books = program.books();
  std::optional<std::string> note = books.pending_note();
  if (!note) return;
  program.clear_screen(program.colours.normal);
  program.screen.show_cursor(false);
  program.centre_text(10, "THE LAST SESSION ENDED WHILE A CHECK WAS AT THE PRINTER.");
  for (;;) {
    program.centre_text(12, "DID " + *note + " PRINT PROPERLY (Y/N)? ");
    // Both answers change the books: Ctrl-C is no answer here.
    Key key = program.answer_at_block(std::nullopt);
    // Y and N settle the note and leave; another key beeps and asks again, so the start cannot go
    // on with the check undecided.
    if (key.is_char('Y') || key.is_char('y')) {
      books.commit_pending();
      return;
    }
    if (key.is_char('N') || key.is_char('n')) {
      books.discard_pending();
      return;
    }
    program.screen.beep();
  }
}

void load_company(Program& program) {
  namespace r = request::setup;
  program.shared.function_code = r::kCompanyInformation;
  // SETUP with a company that has its settings loads them silently and
  // hands straight back: that is done here, as SETUP's work, without the
  // two programs' starts.
  run_as(program, ProgramNumber::setup, [&] {
    // The function code set above is what SETUP receives here; with settings present it is
    // replaced before the silent load.
    if (!program.books().files().exists(CompanyFile::settings)) hand_over(setup_file(program.shared));
    program.shared.function_code = r::kExistingCompany;
    load_company_silently(program);
  });
}

void start_main_program(Program& program) {
  std::string password;
  read_configuration(program, password);
  // One session at a time: a second start is turned away here, before it
  // reads anything of the company's files.
  program.open_books();
  program.set_colours();
  check_system_date(program);
  ask_password(program, password);
  run_one_time_checks(program);
  if (text_value(program.shared.company_number) == 0) load_company(program);
  run_master_menu(program);
}

}  // namespace pay91
