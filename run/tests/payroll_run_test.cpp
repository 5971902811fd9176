// The payroll run as a whole, from the start to the posting or back to the
// main program without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>

#include "common/data/money.h"
#include "common/text.h"
#include "run/payroll_run.h"
#include "tax/check_history.h"
#include "tests/support/golden.h"
#include "tests/support/pdf_text.h"
#include "tests/support/books.h"
#include "tests/support/run_company.h"
#include "tests/support/scoped_env.h"

namespace pay91::testing {
namespace {

using F = EmployeeField;
using E = EntryField;

void set_year_to_date(RunCompany& company, long record, const CheckFigures& amounts) {
  company.change([&](Change& c) {
    YearToDate ytd = c.year_to_date(record);
    ytd.zero_blank_deductions();
    add_to_year_to_date(ytd, 1, amounts, 'W');
    c.put_year_to_date(record, ytd);
    testing::put_year_files(c);
  });
}

// What the year-to-date record gained in the run's quarter.
CheckFigures gained(const YearToDate& before, const YearToDate& after) {
  CheckFigures p;
  auto diff = [&](YtdAmount a) { return round_to_cents(after.amount(a, 1) - before.amount(a, 1)); };
  p.gross = diff(YtdAmount::Gross);
  p.federal = diff(YtdAmount::Federal);
  p.fica = diff(YtdAmount::Fica);
  p.state = diff(YtdAmount::State);
  p.sdi = diff(YtdAmount::Sdi);
  p.tips = diff(YtdAmount::Tips);
  p.meals = diff(YtdAmount::Meals);
  for (int k = 1; k <= 4; ++k)
    p.deductions[static_cast<std::size_t>(k - 1)] = round_to_cents(after.deduction(k, 1) - before.deduction(k, 1));
  return p;
}

void expect_posted_as(const CheckFigures& posted, const CheckHistoryRecord& check) {
  EXPECT_DOUBLE_EQ(posted.gross, round_to_cents(check.gross));
  EXPECT_DOUBLE_EQ(posted.federal, round_to_cents(check.federal));
  EXPECT_DOUBLE_EQ(posted.fica, round_to_cents(check.fica));
  EXPECT_DOUBLE_EQ(posted.state, round_to_cents(check.state));
  EXPECT_DOUBLE_EQ(posted.sdi, round_to_cents(check.sdi));
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(posted.deductions[k], round_to_cents(check.deductions[k])) << k;
}

// The small company of the golden printout: FAY SMITH with a loan of 50 a
// check against a balance of 80; AL B JONES with two checks, a raise in
// the one keyed second, which the run takes last (its check number field
// sorts it after the other); ANN LEE pre-paid and in department 02.
struct SmallCompany {
  RunCompany company;
  CheckHistoryRecord prepaid;

  SmallCompany() {
    Employee fay = run_employee("0001", "SMITH", "FAY", "", "10.00");
    fay.set_right(F::deduction_3, "50.00");
    fay.set_right(F::balance_3, "80.00");
    Employee al = run_employee("0002", "JONES", "AL", "B", "12.00");
    Employee ann = run_employee("0003", "LEE", "ANN", "", "15.00");
    ann.set(F::department, "02");
    company.add_employees({fay, al, ann});
    company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
    company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
    PayrollEntry raise = hours_entry("0002", "40");
    raise.set_right(E::permanent_rate_1, "13.00");
    raise.set_right(E::check_number, "1");
    company.add_entry(EntryFile::pay, hours_entry("0002", "10"));
    company.add_entry(EntryFile::pay, raise);
    prepaid = prepay(company, 3, hours_entry("0003", "20"), "00090");
  }
};

TEST(PayrollRun, PrintsTheRegistersTotalsDepositsAndLedgerOfTheGoldenPage) {
  SmallCompany small;
  Outcome out = small.company.run("yPy");
  ASSERT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  expect_golden("run/tests/golden/small_company_report.txt", small.company.report());
}

// The pages of a listing (printer_listing), each with the form feed that
// ends it.
std::vector<std::string> listing_pages(const std::string& listing) {
  std::vector<std::string> pages;
  const std::string form_feed = "<12>\n";
  std::size_t start = 0;
  for (std::size_t end; (end = listing.find(form_feed, start)) != std::string::npos; start = end + form_feed.size())
    pages.push_back(listing.substr(start, end + form_feed.size() - start));
  if (start < listing.size()) pages.push_back(listing.substr(start));
  return pages;
}

// Six regular entries: five register blocks fill the first page, the
// sixth starts the second under the heading again.
TEST(PayrollRun, TheEarningsRegisterHoldsFiveBlocksAPage) {
  RunCompany company;
  const std::vector<std::pair<std::string, std::string>> names = {{"ADAMS", "ANN"}, {"BAKER", "BOB"},
                                                                  {"CRUZ", "CARL"}, {"DIAZ", "DORA"},
                                                                  {"EVANS", "ED"},  {"FOX", "FLO"}};
  auto number = [](std::size_t i) { return zero_pad(static_cast<double>(i + 1), 4); };
  std::vector<Employee> staff;
  for (std::size_t i = 0; i < names.size(); ++i)
    staff.push_back(run_employee(number(i), names[i].first, names[i].second, "", "10.00"));
  company.add_employees(staff);
  company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  company.change([&](Change& c) {
    for (std::size_t i = 0; i < names.size(); ++i)
      c.append_entry(EntryFile::pay, hours_entry(number(i), std::to_string(10 + i)));
  });
  ASSERT_EQ(company.run("x").kind, Outcome::Kind::handed_over);

  std::vector<std::string> pages = listing_pages(printer_listing(company.report()));
  ASSERT_GE(pages.size(), 3u);
  auto count = [](const std::string& page, std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(pages[0], "\nEMP # "), 5u);
  EXPECT_EQ(count(pages[1], "\nEMP # 0006"), 1u);
  EXPECT_EQ(count(pages[1], "\nEMP # "), 1u);
  EXPECT_EQ(count(pages[1], "CURRENT EARNINGS REGISTER"), 1u);
  const std::string registers = pages[0] + pages[1];
  expect_golden("run/tests/golden/earnings_register_pages.txt", registers);
}

// The run's report printer a PDF folder: the registers, the totals page,
// the deposit requirements and the ledger summary, in condensed and in
// normal print, say page by page what they say on paper.
TEST(PayrollRun, TheReportsAsAPdfCarryTheTextOfThePrintoutPageByPage) {
  TempHome elsewhere;
  const auto paper = elsewhere.path() / "lpt1.out";
  const auto folder = elsewhere.path() / "reports";
  std::filesystem::create_directories(folder);
  for (const std::string& target : {paper.string(), "pdf:" + folder.string()}) {
    ScopedEnv port("PAY91_LPT1", target);
    SmallCompany small;
    small.company.shared.report_printer = "LPT1:";
    ASSERT_EQ(small.company.run("yPy").kind, Outcome::Kind::handed_over);
  }
  auto pdfs = pdf_files(folder);
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string name = pdfs[0].filename().string();
  EXPECT_EQ(name.substr(0, 11), "1991-03-15_");
  EXPECT_EQ(name.substr(name.size() - 11), "_WRUN91.pdf");
  std::vector<std::string> printed = printout_page_texts(TempHome::read_file(paper));
  std::vector<std::string> pdf = pdf_page_texts(pdfs[0]);
  ASSERT_GE(printed.size(), 4u);
  ASSERT_EQ(pdf.size(), printed.size());
  for (std::size_t page = 0; page < pdf.size(); ++page)
    EXPECT_EQ(page_words(pdf[page]), page_words(printed[page])) << "page " << page + 1;
}

TEST(PayrollRun, PostingEmptiesTheEntryFilesAndCountsTheChecks) {
  SmallCompany small;
  RunCompany& company = small.company;
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  CompanyFiles files = company.files();
  EXPECT_FALSE(files.exists(CompanyFile::pay_entries));
  EXPECT_FALSE(files.exists(CompanyFile::prepaid_entries));
  Counters counters = files.counters();
  EXPECT_EQ(counters.record(2).first, "     0");
  EXPECT_EQ(counters.record(2).second, "     0");
  EXPECT_EQ(counters.record(3).first, "     0");
  // The pre-paid check and three regular checks, numbered from 101.
  EXPECT_EQ(counters.checks(), 4);
  EXPECT_EQ(counters.last_check_text(), "00103");
  std::vector<CheckHistoryRecord> checks = files.checks();
  ASSERT_EQ(checks.size(), 4u);
  EXPECT_EQ(checks[1].check_number, "00101");
  EXPECT_EQ(checks[1].employee_number, "0001");
  EXPECT_EQ(checks[3].check_number, "00103");
  EXPECT_FLOAT_EQ(checks[3].gross, 520);  // 40 hours at the new rate
  // A payee without a middle initial is named with one blank.
  EXPECT_NE(company.checks().find("\r\n        FAY SMITH  "), std::string::npos);
  EXPECT_EQ(company.read("000001.EMP"), company.read("000001.WRK"));
  EXPECT_EQ(company.read("000001.YTD"), company.read("000001.BAK"));
  // The raise and the loan's balance are in the master.
  EXPECT_EQ(files.employee(2).get(F::pay_rate_1), "  13.00");
  EXPECT_EQ(files.employee(1).get(F::balance_3), "      30");
  // The department file holds both departments in code order.
  std::vector<DepartmentTotals> departments = files.departments();
  ASSERT_EQ(departments.size(), 2u);
  EXPECT_EQ(departments[0].code, "01");
  EXPECT_FLOAT_EQ(departments[0].amount(DepartmentAmount::gross), 400 + 120 + 520);
  EXPECT_EQ(departments[1].code, "02");
  EXPECT_FLOAT_EQ(departments[1].amount(DepartmentAmount::gross), 300);
}

TEST(PayrollRun, BothPassesAgreeOnAnEntryAfterARaise) {
  SmallCompany small;
  RunCompany& company = small.company;
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  // The register shows AL's second check at the new rate, as the check.
  std::string report = company.report();
  EXPECT_NE(report.find("AMT    520.00"), std::string::npos);
  std::string checks = company.checks();
  EXPECT_NE(checks.find("                      GROSS     520.00                      640.00"), std::string::npos);
  YearToDate al = company.files().year_to_date(2);
  EXPECT_DOUBLE_EQ(al.amount(YtdAmount::Gross, 1), 640);
}

// The numbers of a printed line, in their order.
std::vector<double> numbers_in(const std::string& line) {
  std::vector<double> out;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') out.push_back(value);
  }
  return out;
}

// The printed lines that start with `label`.
std::vector<std::string> lines_starting(const std::string& printout, std::string_view label) {
  std::vector<std::string> out;
  for (const std::string& line : printed_lines(printout))
    if (line.starts_with(label)) out.push_back(line);
  return out;
}

// The sum of one amount over checks.
double sum_of(const std::vector<CheckHistoryRecord>& checks,
              const std::function<double(const CheckHistoryRecord&)>& amount) {
  double sum = 0;
  for (const CheckHistoryRecord& check : checks) sum += amount(check);
  return round_to_cents(sum);
}

double deductions_of(const CheckHistoryRecord& c) {
  return c.deductions[0] + c.deductions[1] + c.deductions[2] + c.deductions[3];
}

// AL's first entry changes his record twice over: it gives him a raise from
// 12.00 to 13.00 and takes 50 of his loan's balance of 80, which leaves 30
// for the second. The first pass (the register, the department figures and
// the totals page) must see the same record as the second (the checks and
// the posted year-to-date).
TEST(PayrollRun, BothPassesAgreeOnAnEntryAfterTheFirstChangedTheMaster) {
  RunCompany company;
  Employee al = run_employee("0002", "JONES", "AL", "B", "12.00");
  al.set_right(F::deduction_3, "50.00");
  al.set_right(F::balance_3, "80.00");
  company.add_employees({al});
  company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  PayrollEntry raise = hours_entry("0002", "10");
  raise.set_right(E::permanent_rate_1, "13.00");
  raise.set_right(E::check_number, "1");
  PayrollEntry later = hours_entry("0002", "40");
  later.set_right(E::check_number, "2");
  company.add_entry(EntryFile::pay, raise);
  company.add_entry(EntryFile::pay, later);
  YearToDate before = company.files().year_to_date(1);
  before.zero_blank_deductions();

  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  CompanyFiles files = company.files();
  std::vector<CheckHistoryRecord> checks = files.checks();
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_FLOAT_EQ(checks[0].gross, 130);
  EXPECT_FLOAT_EQ(checks[0].deductions[2], 50);
  EXPECT_FLOAT_EQ(checks[1].gross, 520);
  EXPECT_FLOAT_EQ(checks[1].deductions[2], 30);
  EXPECT_EQ(files.employee(1).get(F::pay_rate_1), "  13.00");
  EXPECT_EQ(files.employee(1).get(F::balance_3), "       0");

  // Each register block shows what its check shows: regular, overtime and
  // double time, then gross, federal, FICA, state, SDI, deductions and net.
  std::vector<std::string> amounts = lines_starting(company.report(), "AMT");
  ASSERT_EQ(amounts.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const CheckHistoryRecord& c = checks[i];
    std::vector<double> expected = {c.gross, 0, 0, c.gross, c.federal, c.fica, c.state, c.sdi, deductions_of(c), c.net};
    for (double& x : expected) x = round_to_cents(x);
    EXPECT_EQ(numbers_in(amounts[i]), expected) << amounts[i];
  }
  std::vector<std::string> loan_lines = lines_starting(company.report(), "DED-3");
  ASSERT_EQ(loan_lines.size(), 2u);
  EXPECT_DOUBLE_EQ(numbers_in(loan_lines[0]).at(0), 50);
  EXPECT_DOUBLE_EQ(numbers_in(loan_lines[1]).at(0), 30);

  // The department file and the totals page add up the checks.
  std::vector<DepartmentTotals> departments = files.departments();
  ASSERT_EQ(departments.size(), 1u);
  auto department = [&](DepartmentAmount a) { return round_to_cents(departments[0].amount(a)); };
  EXPECT_DOUBLE_EQ(department(DepartmentAmount::gross), sum_of(checks, [](auto& c) { return c.gross; }));
  EXPECT_DOUBLE_EQ(department(DepartmentAmount::federal), sum_of(checks, [](auto& c) { return c.federal; }));
  EXPECT_DOUBLE_EQ(department(DepartmentAmount::deductions), sum_of(checks, deductions_of));
  EXPECT_DOUBLE_EQ(department(DepartmentAmount::net), sum_of(checks, [](auto& c) { return c.net; }));
  std::vector<std::string> gross_line = lines_starting(company.report(), " GROSS-EARN");
  ASSERT_EQ(gross_line.size(), 1u);
  EXPECT_DOUBLE_EQ(numbers_in(gross_line[0]).at(0), 650);
  std::vector<std::string> net_line = lines_starting(company.report(), " NET CHECK");
  ASSERT_EQ(net_line.size(), 1u);
  EXPECT_DOUBLE_EQ(numbers_in(net_line[0]).at(0), sum_of(checks, [](auto& c) { return c.net; }));
  std::vector<std::string> loan_line = lines_starting(company.report(), " LOAN");
  ASSERT_EQ(loan_line.size(), 1u);
  EXPECT_DOUBLE_EQ(numbers_in(loan_line[0]).at(0), 80);

  // The posted year-to-date holds both checks.
  CheckFigures posted = gained(before, files.year_to_date(1));
  EXPECT_DOUBLE_EQ(posted.gross, sum_of(checks, [](auto& c) { return c.gross; }));
  EXPECT_DOUBLE_EQ(posted.federal, sum_of(checks, [](auto& c) { return c.federal; }));
  EXPECT_DOUBLE_EQ(posted.fica, sum_of(checks, [](auto& c) { return c.fica; }));
  EXPECT_DOUBLE_EQ(posted.deductions[2], 80);
}

// Entries as they were keyed in, out of every order: the register takes
// the pre-paid ones by employee, then the regular ones by employee and
// check number field; the checks follow the regular ones.
TEST(PayrollRun, TheRegisterAndTheChecksComeInTheRunsOrder) {
  RunCompany company;
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "B", "10.00"),
                         run_employee("0003", "LEE", "ANN", "", "10.00")});
  company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  auto entry = [](std::string_view employee, std::string_view hours, std::string_view check_number) {
    PayrollEntry e = hours_entry(employee, hours);
    e.set_right(E::check_number, check_number);
    return e;
  };
  company.add_entry(EntryFile::pay, entry("0003", "3", ""));
  company.add_entry(EntryFile::pay, entry("0001", "2", "2"));
  company.add_entry(EntryFile::pay, entry("0002", "4", ""));
  company.add_entry(EntryFile::pay, entry("0001", "1", "1"));
  prepay(company, 3, hours_entry("0003", "6"), "00090");
  prepay(company, 2, hours_entry("0002", "5"), "00091");

  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  std::vector<std::string> employees;
  for (const std::string& line : lines_starting(company.report(), "EMP # ")) employees.push_back(line.substr(6, 4));
  EXPECT_EQ(employees, (std::vector<std::string>{"0002", "0003", "0001", "0001", "0002", "0003"}));
  std::vector<double> gross;
  for (const std::string& line : lines_starting(company.report(), "AMT")) gross.push_back(numbers_in(line).at(3));
  EXPECT_EQ(gross, (std::vector<double>{50, 60, 10, 20, 40, 30}));

  std::vector<CheckHistoryRecord> checks = company.files().checks();
  ASSERT_EQ(checks.size(), 6u);
  const std::vector<std::pair<std::string, float>> paid = {{"0001", 10}, {"0001", 20}, {"0002", 40}, {"0003", 30}};
  for (std::size_t i = 0; i < paid.size(); ++i) {
    const CheckHistoryRecord& check = checks[i + 2];
    EXPECT_EQ(check.check_number, zero_pad(static_cast<double>(101 + i), 5));
    EXPECT_EQ(check.employee_number, paid[i].first);
    EXPECT_FLOAT_EQ(check.gross, paid[i].second);
  }
}

TEST(PayrollRun, AnswerNoPostsNothing) {
  SmallCompany small;
  RunCompany& company = small.company;
  FileSet before = company.data_files();
  ASSERT_EQ(company.run("yPn").kind, Outcome::Kind::handed_over);
  FileSet after = company.data_files();
  EXPECT_NE(after["000001.NET"], before["000001.NET"]);
  EXPECT_TRUE(after.count("000001.GL"));
  for (std::string name : {"000001.NET", "000001.GL"}) {
    before.erase(name);
    after.erase(name);
  }
  EXPECT_EQ(after, before);
  // The run can be started again and prints everything anew.
  std::string first_checks = company.checks();
  company.shared.next_check_number = "00101";
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  EXPECT_EQ(company.checks(), first_checks);
}

TEST(PayrollRun, AnyKeyButYAtTheImportantQuestionGoesBackWithoutChecks) {
  SmallCompany small;
  RunCompany& company = small.company;
  FileSet before = company.data_files();
  Outcome out = company.run("x");
  ASSERT_EQ(out.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(company.checks(), "");
  FileSet after = company.data_files();
  after.erase("000001.NET");
  after.erase("000001.GL");
  before.erase("000001.NET");
  EXPECT_EQ(after, before);
}

TEST(PayrollRun, OtherKeysAtThePrintedProperlyQuestionBeep) {
  SmallCompany small;
  ASSERT_EQ(small.company.run("yPqn").kind, Outcome::Kind::handed_over);
  EXPECT_TRUE(small.company.files().exists(CompanyFile::pay_entries));
}

TEST(PayrollRun, LastNetsHoldEveryEntryAndTheDates) {
  SmallCompany small;
  ASSERT_EQ(small.company.run("x").kind, Outcome::Kind::handed_over);
  LastNets nets = small.company.files().last_nets();
  ASSERT_EQ(nets.nets.size(), 4u);
  EXPECT_EQ(nets.nets[0].employee_number, "0003");
  EXPECT_EQ(nets.nets[0].file_indicator, '2');
  EXPECT_FLOAT_EQ(nets.nets[0].net, small.prepaid.net);
  EXPECT_EQ(nets.nets[1].file_indicator, '1');
  EXPECT_EQ(nets.run_date, "03-15-1991");
  EXPECT_EQ(nets.check_date, "03-15-1991");
  EXPECT_EQ(nets.period_end_date, "03-09-1991");
}

TEST(PayrollRun, ScreenShowsTheLastEmployeeAndTheCompanyFigures) {
  SmallCompany small;
  ASSERT_EQ(small.company.run("x").kind, Outcome::Kind::handed_over);
  std::string screen = small.company.screen_text();
  EXPECT_NE(screen.find("│   PROCESSING PAYROLL    │"), std::string::npos);
  EXPECT_NE(screen.find("Currently processing employee #: 0002 - AL B JONES"), std::string::npos);
  EXPECT_NE(screen.find("                  Company gross:      1,340.00"), std::string::npos);
  EXPECT_NE(screen.find("Press 'y' to continue or any other key to abort...x"), std::string::npos);
}

// The run's two printers as ports, the reports on LPT1 and the checks on
// LPT2, each printing into a file of its own; no failure unless a test
// asks for one.
struct PortPrinters {
  TempHome elsewhere;
  std::filesystem::path report = elsewhere.path() / "lpt1.out";
  std::filesystem::path checks = elsewhere.path() / "lpt2.out";
  ScopedEnv lpt1{"PAY91_LPT1", report.string()}, lpt2{"PAY91_LPT2", checks.string()};
  ScopedEnv fail1{"PAY91_FAIL_LPT1", std::nullopt}, fail2{"PAY91_FAIL_LPT2", std::nullopt};

  void use_in(RunCompany& company) const {
    company.shared.report_printer = "LPT1:";
    company.shared.check_printer = "LPT2:";
  }
  std::string printed(const std::filesystem::path& port) const {
    return std::filesystem::exists(port) ? TempHome::read_file(port) : std::string();
  }
};

// What a run of the small company left: the printouts and the data files.
struct RunResult {
  Outcome outcome;
  std::string report, checks;
  FileSet files;
};

RunResult run_small_company(std::string_view keys, const std::optional<std::string>& fail_report = std::nullopt,
                            const std::optional<std::string>& fail_checks = std::nullopt) {
  PortPrinters ports;
  ScopedEnv fail1{"PAY91_FAIL_LPT1", fail_report}, fail2{"PAY91_FAIL_LPT2", fail_checks};
  SmallCompany small;
  ports.use_in(small.company);
  RunResult result;
  result.outcome = small.company.run(keys);
  result.report = ports.printed(ports.report);
  result.checks = ports.printed(ports.checks);
  result.files = small.company.data_files();
  // Each failure asked for has happened.
  if (fail_report) {
    EXPECT_STREQ(std::getenv("PAY91_FAIL_LPT1"), "0");
  }
  if (fail_checks) {
    EXPECT_STREQ(std::getenv("PAY91_FAIL_LPT2"), "0");
  }
  return result;
}

// The report printer off line at the run's first output, or the check
// printer at the first line of the first stub: the operator puts it right
// and presses a key ("x" or "n", which would give up the run or its
// posting were they taken for an answer), and the run prints and posts
// what it prints and posts without a failure.
TEST(PayrollRunOffline, AKeyAtTheOfflineQuestionPrintsAndPostsTheWholeRun) {
  RunResult plain = run_small_company("yPy");
  ASSERT_EQ(plain.outcome.kind, Outcome::Kind::handed_over);
  ASSERT_FALSE(plain.files.count("000001.PAY"));
  ASSERT_NE(plain.report, "");
  ASSERT_NE(plain.checks, "");
  struct Case {
    const char* what;
    std::string keys;
    std::optional<std::string> fail_report, fail_checks;
  };
  const std::vector<Case> cases = {
      {"report printer", "xyPy", "1", std::nullopt},
      {"report printer twice", "xxyPy", "2", std::nullopt},
      {"check printer", "yPny", std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult retried = run_small_company(c.keys, c.fail_report, c.fail_checks);
    EXPECT_EQ(retried.outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
    EXPECT_EQ(printed_lines(retried.report), printed_lines(plain.report));
    EXPECT_EQ(printed_lines(retried.checks), printed_lines(plain.checks));
    EXPECT_EQ(retried.files, plain.files);
  }
}

// Esc at the off-line question gives the run up and goes back to the main
// program. On the report printer nothing of the run is written; on the
// check printer the run ends as when the operator answers that the checks
// did not print properly: the first pass's ".NET" and ledger file are
// written, and nothing is posted.
TEST(PayrollRunOffline, EscAtTheOfflineQuestionGivesUpTheRun) {
  const FileSet before = SmallCompany().company.data_files();
  RunResult report = run_small_company("{Esc}", "1");
  EXPECT_EQ(report.outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(report.outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(report.report, "");
  EXPECT_EQ(report.checks, "");
  EXPECT_EQ(report.files, before);

  RunResult not_posted = run_small_company("yPn");
  ASSERT_TRUE(not_posted.files.count("000001.PAY"));
  RunResult checks = run_small_company("yP{Esc}", std::nullopt, "1");
  EXPECT_EQ(checks.outcome.kind, Outcome::Kind::handed_over);
  EXPECT_EQ(checks.outcome.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(printed_lines(checks.report), printed_lines(not_posted.report));
  EXPECT_EQ(checks.checks, "");
  EXPECT_EQ(checks.files, not_posted.files);
}

// An error after the first pass (a check whose net the words cannot say)
// goes to the error box with the books as they were: the first pass's
// files wait for the end of the run, which never came.
TEST(PayrollRun, AnErrorAtTheChecksLeavesTheBooksAsTheyWere) {
  RunCompany company;
  Employee fay = run_employee("0001", "SMITH", "FAY", "", "10.00");
  fay.set_right(F::deduction_1, "500.00");
  company.add_employees({fay});
  company.change([](Change& c) { c.put_tax_liability(TaxLiability::new_record("000001")); });
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  const FileSet before = company.data_files();
  Outcome out = company.run("yPy");
  EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(company.shared.error_number, err::kIllegalFunctionCall);
  EXPECT_NE(company.report().find(" NET CHECK"), std::string::npos);
  EXPECT_EQ(company.data_files(), before);
}

// A company without ".TAX": the run makes it (and blank year-to-date
// records where there are none) with the first pass's files, so a run
// given up at the report printer's first output leaves the books as they
// were.
TEST(PayrollRunOffline, EscAtTheFirstOutputLeavesTheBooksAsTheyWere) {
  PortPrinters ports;
  ScopedEnv fail{"PAY91_FAIL_LPT1", "1"};
  RunCompany company;
  ports.use_in(company);
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "", "12.00")});
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  FileSet before = company.data_files();
  ASSERT_FALSE(before.count("000001.TAX"));
  ASSERT_FALSE(before.count("000001.YTD"));
  Outcome out = company.run("{Esc}");
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(company.data_files(), before);
  EXPECT_EQ(ports.printed(ports.report), "");
}

// The pre-paid check is posted with the amounts it was printed with,
// whatever the masters say by the time of the run.
TEST(PrepaidChecks, DeductionAgainstABalanceIsPostedAsPrinted) {
  RunCompany company;
  Employee fay = run_employee("0001", "SMITH", "FAY", "", "10.00");
  fay.set_right(F::deduction_3, "50.00");
  fay.set_right(F::balance_3, "80.00");
  company.add_employees({fay});
  CheckHistoryRecord printed = prepay(company, 1, hours_entry("0001", "40"), "00090");
  ASSERT_FLOAT_EQ(printed.deductions[2], 50);
  ASSERT_EQ(company.files().employee(1).get(F::balance_3), "      30");
  YearToDate before = company.files().year_to_date(1);
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  CompanyFiles files = company.files();
  expect_posted_as(gained(before, files.year_to_date(1)), printed);
  // The balance stays as the pre-pay left it; the check is not counted
  // against it a second time.
  EXPECT_EQ(files.employee(1).get(F::balance_3), "      30");
  EXPECT_EQ(files.checks(), std::vector<CheckHistoryRecord>{printed});
}

TEST(PrepaidChecks, RaiseGivenAfterThePrePayDoesNotChangeIt) {
  RunCompany company;
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00")});
  CheckHistoryRecord printed = prepay(company, 1, hours_entry("0001", "40"), "00090");
  company.change([](Change& c) {
    Employee e = c.employee(1);
    e.set_right(F::pay_rate_1, "12.00");
    c.put_employee(1, e);
  });
  YearToDate before = company.files().year_to_date(1);
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  expect_posted_as(gained(before, company.files().year_to_date(1)), printed);
  EXPECT_FLOAT_EQ(printed.gross, 400);
  EXPECT_NE(company.report().find("AMT    400.00"), std::string::npos);
}

TEST(PrepaidChecks, NearTheLimitsWithARegularEntryWaiting) {
  RunCompany company;
  Employee high = run_employee("0001", "SMITH", "FAY", "", "50.00");
  company.add_employees({high});
  CheckFigures earlier;
  earlier.gross = 53000;
  earlier.fica = 5100;
  earlier.sdi = 310;
  earlier.futa_wages = 7000;
  earlier.sui_wages = 7000;
  set_year_to_date(company, 1, earlier);
  company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
  CheckHistoryRecord printed = prepay(company, 1, hours_entry("0001", "20"), "00090");
  // The pre-paid check was figured on the posted year only: 1000 of gross
  // leaves 23.30 of FICA and 7.67 of SDI below the limits.
  ASSERT_FLOAT_EQ(printed.fica, 23.3f);
  ASSERT_FLOAT_EQ(printed.sdi, 7.67f);
  YearToDate before = company.files().year_to_date(1);
  ASSERT_EQ(company.run("yPy").kind, Outcome::Kind::handed_over);
  CompanyFiles files = company.files();
  std::vector<CheckHistoryRecord> checks = files.checks();
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0], printed);
  // The regular check after it finds the limits reached.
  EXPECT_FLOAT_EQ(checks[1].fica, 0);
  EXPECT_FLOAT_EQ(checks[1].sdi, 0);
  CheckFigures posted = gained(before, files.year_to_date(1));
  EXPECT_DOUBLE_EQ(posted.gross, 1000 + 2000);
  EXPECT_DOUBLE_EQ(posted.fica, 23.3);
  EXPECT_DOUBLE_EQ(posted.sdi, 7.67);
  EXPECT_DOUBLE_EQ(files.year_to_date(1).amount(YtdAmount::Fica, kYearTotal), 5123.3);
}

// A missing year file beside a year of figures is no new year: the run is
// refused (error 63, the file named) with nothing written, never started
// on a year-to-date from zero or an empty liability record.
TEST(PayrollRunStart, AMissingYearFileBesideAYearOfFiguresIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> removed;
    std::string missing;
  };
  const Case cases[] = {
      {"the year-to-date file and its working copy beside the year's checks", {"000001.YTD", "000001.BAK"},
       "000001.YTD"},
      {"the tax liability file beside the year-to-date figures", {"000001.TAX"}, "000001.TAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCompany company;
    company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00")});
    company.add_entry(EntryFile::pay, hours_entry("0001", "40"));
    ASSERT_EQ(company.run("yPy").program_file, "C:\\PAY91\\1991MAIN.EXE");
    ASSERT_EQ(company.files().counters().checks(), 1);
    company.add_entry(EntryFile::pay, hours_entry("0001", "30"));
    for (const std::string& name : c.removed) std::filesystem::remove(company.file(name));
    const FileSet before = company.data_files();
    ASSERT_EQ(company.run("yPy").program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(company.shared.error_number, 63);
    EXPECT_EQ(company.error_file, company.file(c.missing).string());
    EXPECT_EQ(company.data_files(), before);
  }
}

// Every employee has a year-to-date record from the day he is added (the
// employee file adds it), so ".YTD" shorter than the employees is damage:
// the check of the books at the start refuses it (error 63) before the
// run reads or writes a thing. The one record stays byte for byte, no
// blank one is added and no ".TAX" made.
TEST(PayrollRunStart, YearToDateShorterThanTheEmployeesIsLeftAsItIs) {
  RunCompany company;
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "", "12.00")});
  CheckFigures earlier;
  earlier.gross = 1234.56;
  YearToDate fay;
  fay.zero_blank_deductions();
  add_to_year_to_date(fay, 1, earlier, 'W');
  const std::string fay_bytes = fay.to_record().bytes();
  company.home.write_file(company.file("000001.YTD"), fay_bytes);
  FileSet before = company.data_files();
  ASSERT_FALSE(before.count("000001.TAX"));
  Outcome out = company.run("x");
  EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(company.shared.error_program, 5);
  EXPECT_EQ(company.shared.error_number, 63);
  EXPECT_EQ(company.read("000001.YTD"), fay_bytes);
  EXPECT_EQ(company.data_files(), before);
  EXPECT_FALSE(std::filesystem::exists(company.file("REPORT.PRN")));
}

TEST(PayrollRunStart, NewYearGetsBlankYearToDateRecords) {
  RunCompany company;
  company.add_employees({run_employee("0001", "SMITH", "FAY", "", "10.00"),
                         run_employee("0002", "JONES", "AL", "", "12.00")});
  ASSERT_FALSE(company.files().exists(CompanyFile::year_to_date));
  ASSERT_EQ(company.run("x").kind, Outcome::Kind::handed_over);
  EXPECT_EQ(company.read("000001.YTD"), std::string(2 * YearToDate::kLength, ' '));
  // The new record as it was made: the run's liabilities are posted only.
  EXPECT_EQ(company.read("000001.TAX"), TaxLiability::new_record("000001").to_record().bytes());
}

// Employees 0001 to `count`, all alike.
void add_staff(RunCompany& company, int count) {
  std::vector<Employee> staff;
  for (int n = 1; n <= count; ++n) staff.push_back(run_employee(zero_pad(n, 4), "SMITH", "FAY", "", "10.00"));
  company.add_employees(staff);
}

// `count` entries of employee 0001 in one entry file.
void add_entries(RunCompany& company, EntryFile which, int count) {
  company.change([&](Change& c) {
    for (int n = 1; n <= count; ++n) c.append_entry(which, hours_entry("0001", "1"));
  });
}

// Beyond each of the run's tables the run stops at its start with error 9
// through the error box, before it writes a file (not even the missing
// ".TAX" of these companies) or prints a line.
TEST(PayrollRunStart, CompanyBeyondTheTablesStopsBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::function<void(RunCompany&)> make;
  };
  const std::vector<Case> cases = {
      {"501 employees", [](RunCompany& c) { add_staff(c, 501); }},
      {"501 entries in .PAY",
       [](RunCompany& c) {
         add_staff(c, 1);
         add_entries(c, EntryFile::pay, 501);
       }},
      {"501 entries in .PRE",
       [](RunCompany& c) {
         add_staff(c, 1);
         add_entries(c, EntryFile::prepaid, 501);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCompany company;
    c.make(company);
    FileSet before = company.data_files();
    Outcome out = company.run("yPy");
    EXPECT_EQ(out.kind, Outcome::Kind::handed_over);
    EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
    EXPECT_EQ(company.shared.error_program, 5);
    EXPECT_EQ(company.shared.error_number, 9);
    EXPECT_EQ(company.data_files(), before);
    EXPECT_FALSE(std::filesystem::exists(company.file("REPORT.PRN")));
  }
}

// At the sizes of the tables the run goes on.
TEST(PayrollRunStart, CompanyAtTheTablesSizesIsRun) {
  RunCompany company;
  add_staff(company, 500);
  add_entries(company, EntryFile::pay, 500);
  add_entries(company, EntryFile::prepaid, 500);
  Outcome out = company.run("x");
  EXPECT_EQ(out.program_file, "C:\\PAY91\\1991MAIN.EXE");
  EXPECT_EQ(lines_starting(company.report(), "EMP # ").size(), 1000u);
}

TEST(PayrollRunStart, MoreThanAHundredDepartmentsStopTheRun) {
  RunCompany company;
  std::vector<Employee> staff;
  for (int n = 1; n <= 101; ++n) {
    Employee e = run_employee(zero_pad(n, 4), "SMITH", "FAY", "", "10.00");
    e.set(F::department, n == 101 ? "ZZ" : zero_pad(n - 1, 2));
    staff.push_back(e);
  }
  company.add_employees(staff);
  company.change([](Change& c) {
    for (int n = 1; n <= 101; ++n) c.append_entry(EntryFile::pay, hours_entry(zero_pad(n, 4), "1"));
  });
  FileSet before = company.data_files();
  Outcome out = company.run("yPy");
  EXPECT_EQ(out.program_file, "C:\\PAY91\\WUTIL");
  EXPECT_EQ(company.shared.error_program, 5);
  EXPECT_EQ(company.shared.error_number, 9);
  EXPECT_EQ(company.data_files(), before);
  EXPECT_FALSE(std::filesystem::exists(company.file("REPORT.PRN")));
}

}  // namespace
}  // namespace pay91::testing
