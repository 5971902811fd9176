#include "quarter/quarter_reports.h"

#include <string>
#include <string_view>

#include "common/editor.h"
#include "common/hand_over.h"
#include "common/legends.h"
#include "quarter/annual_returns.h"
#include "quarter/company_figures.h"
#include "quarter/de3.h"
#include "quarter/drawn_forms.h"
#include "quarter/earnings_report.h"
#include "quarter/form_941.h"
#include "quarter/report_output.h"
#include "quarter/w2_1099.h"

namespace pay91 {

namespace {

// The company number a new tax liability record is made for.
std::string company_number_of(const SharedBlock& shared) {
  return shared.company_number.empty() ? std::string(kCompanyNumber) : shared.company_number;
}

[[noreturn]] void back_to_main_program(Program& program) { hand_over(main_program_file(program.shared)); }

}  // namespace

void ensure_tax_liability_file(Program& program) {
  if (program.books().files().exists(CompanyFile::tax_liability)) return;
  const std::string number = company_number_of(program.shared);
  program.books().change([&](Change& c) { c.put_tax_liability(TaxLiability::new_record(number)); });
}

int choose_quarter(Program& program) {
  program.clear_screen(program.colours.normal);
  program.title_box("PRINT QUARTER END REPORTS", kMenuTitleWidth);
  program.legend(legend::kChooseQuarter);
  program.normal();
  program.centre_text(12, "1)   PRINT QUARTERLY REPORTS FOR QUARTER 1  (JAN 1 - MAR 31)");
  program.centre_text(13, "2)   PRINT QUARTERLY REPORTS FOR QUARTER 2  (APR 1 - JUN 30)");
  program.centre_text(14, "3)   PRINT QUARTERLY REPORTS FOR QUARTER 3  (JUL 1 - SEP 30)");
  program.centre_text(15, "4)   PRINT QUARTERLY REPORTS FOR QUARTER 4  (OCT 1 - DEC 31)");
  Key key = read_key(program.screen).key;
  if (key.is_extended() || key.first < '1' || key.first > '4') return 0;
  return key.first - '0';
}

void print_quarter_end_reports(Program& program, int quarter) {
  const CompanyReader& files = program.books().files();
  const SharedBlock& shared = program.shared;
  EmployeeRecords employees = counted_employees(files);
  print_report(program, form_941(shared, employees, files.tax_liability(), quarter));
  De3Totals de3 = de3_totals(employees, shared, quarter);
  print_report(program, de3_return(shared, quarter, de3));
  if (de3.needs_continuation_pages())
    print_on_forms(program, "DE-3B", de3b_alignment_page(), de3b_pages(shared, quarter, de3));
}

void print_year_end_report(Program& program, int item) {
  const SharedBlock& shared = program.shared;
  EmployeeRecords employees = counted_employees(program.books().files());
  auto on_plain_paper = [&](const Printout& page) {
    if (!page.empty()) print_report(program, page);
  };
  switch (item) {
    case 1: {
      const std::vector<W2Statement> w2s = w2_statements(shared, employees);
      print_on_forms(program, "W-2", w2_alignment_page(), w2_forms(w2s), [&] { return drawn_w2_forms(w2s); });
      break;
    }
    case 2: {
      const std::vector<Form1099Statement> forms = form_1099_statements(shared, employees);
      print_on_forms(program, "1099", form_1099_alignment_page(), form_1099s(forms),
                     [&] { return drawn_1099_forms(forms); });
      break;
    }
    case 3: on_plain_paper(w3_page(shared, employees)); break;
    case 4: on_plain_paper(de43_page(shared, employees)); break;
    case 5: on_plain_paper(form_940_page(shared, employees)); break;
    default: break;
  }
}

void print_earnings_report(Program& program) {
  program.clear_screen(program.colours.normal);
  program.centre_text(12, "PRINTING YTD EARNINGS REPORT, PLEASE WAIT...");
  print_report(program, earnings_report(program.shared, every_year_to_date_record(program.books().files())));
}

void run_quarter_reports(Program& program) {
  ensure_tax_liability_file(program);
  switch (static_cast<int>(program.shared.function_code)) {
    case request::quarter::kQuarterEnd:
      if (int quarter = choose_quarter(program)) print_quarter_end_reports(program, quarter);
      break;
    case request::quarter::kYearEnd: year_end_menu(program); break;
    case request::quarter::kYearToDateRegister: print_earnings_report(program); break;
    default: break;
  }
  back_to_main_program(program);
}

}  // namespace pay91
