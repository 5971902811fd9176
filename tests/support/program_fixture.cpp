/*
 * Sets up an installed company and runs program code against a virtual terminal with a manual
 * clock. A test gets a block from loaded_company_block, calls install to put the drive file and
 * counters on disk, queues keys and then runs a body. Both run methods work on the fixture's one
 * program and close its books on the way out, after which row, text and shows read what is left on
 * the screen.
 */
#include "tests/support/program_fixture.h"

#include "tests/support/books.h"

#include "common/data/counters.h"
#include "common/drive_file.h"
#include "common/text.h"
#include "platform/drives.h"

#include <cstdio>

namespace pay91::testing {

namespace {
// sscanf stops at the first part that does not match, so "10:30" sets hour and minute and leaves
// the second at its DateTime default.
DateTime fixed_time(const std::string& date, const std::string& time) {
  DateTime t;
  int m = 1, d = 1, y = 1991;
  parse_date(date, m, d, y);
  t.month = m;
  t.day = d;
  t.year = y;
  std::sscanf(time.c_str(), "%d:%d:%d", &t.hour, &t.minute, &t.second);
  return t;
}
}  // namespace

SharedBlock loaded_company_block() {
  SharedBlock b;
  b.company_number = "000001";
  b.company_owners = left_justify("JOHN AND MARY SAMPLE", 35);
  b.company_name = left_justify("SAMPLE HARDWARE", 35);
  b.company_address = left_justify("100 MAIN STREET", 35);
  b.company_city_state_zip = left_justify("SAN DIEGO, CA 92101", 35);
  b.company_phone = "619 555-1234";
  b.federal_employer_id = left_justify("95-1234567", 15);
  b.state_employer_number = left_justify("123-4567-8", 15);
  b.sui_rate = 0.034;
  b.training_tax_rate = 0.001;
  b.company_pay_cycle = "W";
  b.deduction_name_1 = right_justify("DEDUCTION #1", 15);
  b.deduction_name_2 = right_justify("DEDUCTION #2", 15);
  b.deduction_name_3 = right_justify("DEDUCTION #3", 15);
  b.deduction_name_4 = right_justify("DEDUCTION #4", 15);
  b.check_form_type = "C";
  b.printer_setup_codes = std::string(1, '\x0f');
  b.printer_reset_codes = std::string(1, '\x12');
  b.program_path = "C:\\PAY91\\";
  b.data_path = "C:\\PAY91\\";
  b.display_type = "COL";
  b.report_printer = "LPT1:";
  b.check_printer = "LPT2:";
  b.drive_file_reserved = "******";
  b.startup_done = 1;
  return b;
}

void install(const TempHome& home, const SharedBlock& block, std::string_view password_line) {
  (void)home;
  std::filesystem::create_directories(host_path(block.program_path));
  std::filesystem::create_directories(host_path(block.data_path));
  // An empty display type is written as "COL", so a default block still gives a drive file with a
  // display type.
  DriveFile file{block.program_path, block.data_path,    block.display_type.empty() ? "COL" : block.display_type,
                 block.report_printer, block.check_printer, kEdition,
                 std::string(password_line), kDriveFileReserved};
  // The name is joined without a separator, so program_path must end in its backslash. The folders
  // made above must exist before this write and before the counters are put.
  write_drive_file(host_path(block.program_path + kDriveFileName), file);
  change_books(host_path(block.data_path), [](Change& change) { change.put_counters(Counters{}); });
}

// Members are built in the order the class declares them, and each needs the ones before: the
// terminal keeps the clock's address, the screen draws on the terminal, and the program takes
// screen and clock. Reordering the declarations would hand out objects not yet built.
ProgramFixture::ProgramFixture(SharedBlock block, ProgramNumber number, int centre, std::string date,
                               std::string time, std::vector<std::string> args, EditorKeys keys)
    : clock(fixed_time(date, time)),
      terminal("", &clock),
      screen(terminal),
      program(number, centre, screen, clock, std::move(block), std::move(args), keys) {}

namespace {

// The books of a program run are closed when the run ends, however it ends.
struct BooksClosed {
  Program& program;
  ~BooksClosed() { program.close_books(); }
};

}  // namespace

Outcome ProgramFixture::run(const std::function<void(Program&)>& body) {
  BooksClosed closed{program};
  return run_trapped(program, body);
}

// ScriptExhausted has to come out of run_trapped for this to work. Other exceptions pass on to the
// test, and the guard closes the books in that case too.
bool ProgramFixture::run_until_keys_run_out(const std::function<void(Program&)>& body) {
  BooksClosed closed{program};
  try {
    run_trapped(program, body);
  } catch (const ScriptExhausted&) {
    return true;
  }
  return false;
}

std::string ProgramFixture::row(int r) const { return rtrim(screen.row_text(r)); }

// Each row ends in a newline, so shows does not find a phrase that wraps from one row to the next,
// nor blanks sought at the end of a row.
std::string ProgramFixture::text() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) out += row(r) + "\n";
  return out;
}

bool ProgramFixture::shows(std::string_view t) const { return text().find(t) != std::string::npos; }

}  // namespace pay91::testing
