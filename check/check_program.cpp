/*
 * Carries the comparison of the books from the start of the program to its exit status.
 * run_books_check applies the drive file before it opens the books, and completes the result with
 * the books' pending note before the lines are made from it. The same list of lines then goes
 * either to the screen or to the report printer, and each of these divides it into its own
 * portions. The exit status comes from the result itself, not from the lines.
 */
#include "check/check_program.h"

#include <algorithm>

#include "common/drive_file.h"
#include "common/editor.h"
#include "common/legends.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

constexpr std::string_view kTitle = "DO THE BOOKS AGREE?";
constexpr int kTitleWidth = 27;
constexpr int kFirstRow = 5;
// The date field is ten wide, which fits MM-DD-YYYY exactly.
constexpr std::string_view kPageHeading = R"(\                                  \  CHECK OF THE BOOKS   \        \   PAGE ###)";

// The word may stand at any place among the arguments and in any case, so "print" works too. Other
// arguments have no effect here.
bool asks_for_print(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return upper_case(a) == "PRINT"; });
}

std::string company_name(const CompanyReader& files) {
  try {
    return rtrim(files.settings().field(settings_field::kName));
  } catch (const RuntimeError&) {
    // Settings that cannot be read only cost the heading its company name. The check is meant for
    // damaged books as well, so its printout must not fail on this.
    return "";
  }
}

void show_screen(Program& program, const std::vector<CheckLine>& lines, std::size_t first, std::size_t screen,
                 std::size_t screens) {
  program.clear_screen(program.colours.normal);
  program.title_box(kTitle, kTitleWidth);
  // The second condition ends a short last screen: with 40 lines the third screen starts at index
  // 36 and shows four.
  for (std::size_t i = 0; i < kLinesPerScreen && first + i < lines.size(); ++i) {
    const CheckLine& line = lines[first + i];
    // The colour is set for each line, otherwise a highlighted difference would colour the
    // agreeing lines after it.
    if (line.difference)
      program.highlight();
    else
      program.normal();
    program.screen.locate(kFirstRow + static_cast<int>(i), 1);
    program.screen.print(line.text);
  }
  program.normal();
  program.centre_text(24, "SCREEN " + std::to_string(screen) + " OF " + std::to_string(screens));
  program.legend(screen == screens ? legend::kLastScreen : legend::kNextScreen);
}

}  // namespace

void show_books_check(Program& program, const std::vector<CheckLine>& lines) {
  // Rounds up: 18 lines need one screen, 19 need two. The minimum of one keeps an empty list from
  // showing no screen at all.
  std::size_t screens = std::max<std::size_t>(1, (lines.size() + kLinesPerScreen - 1) / kLinesPerScreen);
  for (std::size_t s = 1; s <= screens; ++s) {
    show_screen(program, lines, (s - 1) * kLinesPerScreen, s, screens);
    // A key is awaited after the last screen too, so its legend stays up until the user has
    // answered it.
    read_key(program.screen);
  }
  // The last screen stays in the terminal, without its legend.
  program.normal();
  program.screen.locate(kLegendRow, 1);
  program.screen.print(std::string(80, ' '));
}

void print_books_check(ReportPrinter& printer, const std::vector<CheckLine>& lines, std::string_view company,
                       std::string_view today) {
  // Asks the printer for the page number at each call, so every page gets its own. The two heading
  // lines are not counted in on_page.
  auto heading = [&] {
    printer.line(kPageHeading, {std::string(company), std::string(today), printer.page()});
    printer.line();
  };
  heading();
  int on_page = 0;
  for (const CheckLine& line : lines) {
    // The page is broken before the line that no longer fits, not after the last one that does.
    // Exactly 56 lines thus make one page, without a second that holds only a heading.
    if (on_page == kLinesPerPage) {
      printer.end_page();
      heading();
      on_page = 0;
    }
    printer.line(line.text);
    ++on_page;
  }
  printer.end_page();
}

void run_books_check(Program& program) {
  apply_drive_file(program.shared, read_drive_file(program.host(kDriveFileName)));
  program.set_colours();
  // The books as they are: files that do not agree are what this shows, so
  // they are not refused here.
  Books& books = program.open_books();
  BooksCheck check = check_books(books.files());
  // check_books sees only the files, so the pending note is added here. It must be set before
  // books_check_lines runs, or the waiting section would leave it out.
  check.pending = books.pending_note();
  std::vector<CheckLine> lines = books_check_lines(check);
  if (asks_for_print(program.args)) {
    program.clear_screen(program.colours.normal);
    program.title_box(kTitle, kTitleWidth);
    program.normal();
    program.screen.locate(kFirstRow, 1);
    program.screen.print("PRINTING THE CHECK OF THE BOOKS ON THE REPORT PRINTER...");
    ReportPrinter printer(program);
    print_books_check(printer, lines, company_name(books.files()), date_text(program.clock.now()));
    // The printer is closed before the verdict appears on the screen, so the verdict also tells
    // the user that printing is over.
    printer.close();
    program.screen.locate(kFirstRow + 2, 1);
    program.screen.print(books_check_verdict(check));
  } else {
    show_books_check(program, lines);
  }
  end_program(check.agree() ? 0 : 1);
}

}  // namespace pay91
