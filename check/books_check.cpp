#include "check/books_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "common/data/money.h"
#include "common/data/waiting_entries.h"
#include "common/numbers.h"
#include "common/quarter.h"
#include "common/tax_year.h"
#include "common/text.h"
#include "platform/error.h"
#include "tax/prepaid_check.h"

namespace pay91 {

namespace {

using CF = CompanyFile;
using F = EmployeeField;

Cents cents_of(double amount) { return std::llround(round_to_cents(amount) * 100.0); }

// ---------------------------------------------------------------------------
// The figures of a check

// In the order the year-to-date comparison takes them (gross to deduction
// 4), then those only the department file keeps.
enum Figure : std::size_t {
  kGross,
  kFederal,
  kFica,
  kState,
  kSdi,
  kTips,
  kMeals,
  kDeduction1,
  kDeduction2,
  kDeduction3,
  kDeduction4,
  kRegular,
  kOvertime,  // overtime and double time together
  kNet,
  kFigureCount
};
constexpr std::size_t kYtdFigures = kRegular;
using Figures = std::array<Cents, kFigureCount>;

Figures check_figures(const CheckHistoryRecord& c) {
  Figures f{};
  f[kGross] = cents_of(c.gross);
  f[kFederal] = cents_of(c.federal);
  f[kFica] = cents_of(c.fica);
  f[kState] = cents_of(c.state);
  f[kSdi] = cents_of(c.sdi);
  f[kTips] = cents_of(c.tips);
  f[kMeals] = cents_of(c.meals);
  for (std::size_t k = 0; k < 4; ++k) f[kDeduction1 + k] = cents_of(c.deductions[k]);
  f[kRegular] = cents_of(c.regular_earnings);
  f[kOvertime] = cents_of(c.overtime_earnings) + cents_of(c.double_time_earnings);
  f[kNet] = cents_of(c.net);
  return f;
}

Figures negated(Figures f) {
  for (Cents& c : f) c = -c;
  return f;
}

// Federal deposit liability: federal tax and both shares of FICA.
Cents federal_liability(const Figures& f) { return f[kFederal] + 2 * f[kFica]; }

// The year-to-date file's figures of one period, gross to deduction 4.
std::vector<Cents> year_to_date_figures(const YearToDate& ytd, int period) {
  std::vector<Cents> v;
  for (YtdAmount a : {YtdAmount::Gross, YtdAmount::Federal, YtdAmount::Fica, YtdAmount::State, YtdAmount::Sdi,
                      YtdAmount::Tips, YtdAmount::Meals})
    v.push_back(cents_of(ytd.amount(a, period)));
  for (int k = 1; k <= 4; ++k) v.push_back(cents_of(ytd.deduction(k, period)));
  return v;
}

std::vector<std::string> figure_names(const CompanyReader& files) {
  std::vector<std::string> names = {"GROSS", "FEDERAL", "FICA", "STATE TAX", "SDI", "TIPS", "MEALS"};
  std::array<std::string, 4> deductions;
  try {
    CompanySettings settings = files.settings();
    for (int k = 0; k < 4; ++k) deductions[static_cast<std::size_t>(k)] = ltrim(rtrim(settings.field(settings_field::kDeduction1 + k)));
  } catch (const RuntimeError&) {
    // No settings: the deductions by their numbers.
  }
  for (int k = 1; k <= 4; ++k) {
    std::string& name = deductions[static_cast<std::size_t>(k - 1)];
    names.push_back(name.empty() ? "DEDUCTION " + std::to_string(k) : upper_case(name));
  }
  return names;
}

// ---------------------------------------------------------------------------
// Days of the tax year, as MMDD numbers (March 28 is 328)

int tax_year_number() { return static_cast<int>(text_value(tax_year)); }

int days_in_month(int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = tax_year_number();
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays.at(static_cast<std::size_t>(month - 1)) + (month == 2 && leap ? 1 : 0);
}

std::string day_text(int day) { return zero_pad(day / 100, 2) + "-" + zero_pad(day % 100, 2); }

DepositCalendar calendar_of(int day) { return deposit_calendar(day_text(day) + "-" + std::string(tax_year)); }

int quarter_of(int day) { return quarter_of_month(day / 100); }

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The day of the tax year a check's MM-DD-YY date stands for. A pre-paid
// check made before or after the tax year is dated January 1 or December
// 31 of it, and is taken as of that day.
std::optional<int> check_day(std::string_view date) {
  if (date.size() < 8 || date[2] != '-' || date[5] != '-') return std::nullopt;
  std::string_view mm = date.substr(0, 2), dd = date.substr(3, 2), yy = date.substr(6, 2);
  if (!all_digits(mm) || !all_digits(dd) || !all_digits(yy)) return std::nullopt;
  int month = static_cast<int>(text_value(mm)), day = static_cast<int>(text_value(dd));
  int year = static_cast<int>(text_value(yy));
  year += year >= 85 ? 1900 : 2000;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (year < tax_year_number()) return 101;
  if (year > tax_year_number()) return 1231;
  if (day > days_in_month(month)) return std::nullopt;
  return month * 100 + day;
}

// ---------------------------------------------------------------------------
// The people the checks are for

struct Person {
  std::string number;  // as in the employee record
  std::string name;    // "0001 SMITH", "0099 NOT IN .EMP"
  bool contractor = false;
};

class People {
 public:
  explicit People(const std::vector<Employee>& employees) {
    for (std::size_t i = 0; i < employees.size(); ++i) {
      const Employee& e = employees[i];
      std::string number = e.get(F::employee_number);
      people_.push_back({number, rtrim(number) + " " + e.trimmed(F::last_name), e.get(F::contractor_1099) == "1"});
      by_number_.emplace(text_value(number), i);  // the first record of a number
    }
  }

  // The person with this employee number; one not in the employee file is
  // added.
  std::size_t find(const std::string& number) {
    auto [it, added] = by_number_.emplace(text_value(number), people_.size());
    if (added) people_.push_back({number, rtrim(number) + " NOT IN .EMP", false});
    return it->second;
  }
  const Person& operator[](std::size_t i) const { return people_[i]; }

 private:
  std::vector<Person> people_;
  std::map<double, std::size_t> by_number_;
};

// ---------------------------------------------------------------------------
// The company's records, read as far as both the counts and the files go

struct CompanyRecords {
  std::vector<Employee> employees;
  std::vector<YearToDate> year_to_date;  // record n at n - 1, blank deductions zeroed
  std::vector<CheckHistoryRecord> checks;
  std::vector<PayrollEntry> prepaid;
  std::optional<TaxLiability> tax;
  std::vector<DepartmentTotals> departments;
};

long whole_records(const CompanyReader& files, CF file) {
  return static_cast<long>(files.size(file) / file_spec(file).record_length);
}
bool is_whole(const CompanyReader& files, CF file) { return files.size(file) % file_spec(file).record_length == 0; }

CountRow count_row(const CompanyReader& files, CF file, std::string holds, long counted, bool at_least = false) {
  return {std::string(file_spec(file).extension), std::move(holds), counted, whole_records(files, file),
          is_whole(files, file), at_least};
}

// The department file: its count (record 1) and its departments, as far as
// the file goes.
std::vector<DepartmentTotals> read_departments(const CompanyReader& files, std::vector<CountRow>& counts,
                                               std::vector<std::string>& problems) {
  std::vector<DepartmentTotals> departments;
  if (!files.exists(CF::departments)) return departments;
  long records = whole_records(files, CF::departments);
  long count = 0;
  try {
    count = records > 0 ? department_count(files.record(CF::departments, 1)) : 0;
  } catch (const RuntimeError&) {
    problems.push_back(".DPT: RECORD 1 HOLDS NO NUMBER OF DEPARTMENTS");
    count = records - 1;
  }
  CountRow row = count_row(files, CF::departments, "DEPARTMENTS", count);
  row.records = std::max(0L, records - 1);
  counts.push_back(row);
  for (long n = 2; n <= std::min(count + 1, records); ++n)
    departments.push_back(DepartmentTotals::from_record(files.record(CF::departments, n)));
  return departments;
}

CompanyRecords read_records(const CompanyReader& files, std::vector<CountRow>& counts,
                            std::vector<std::string>& problems) {
  CompanyRecords r;
  Counters key = files.counters();
  counts.push_back(count_row(files, CF::employees, "EMPLOYEES", key.employees()));
  if (files.exists(CF::working_employees))
    counts.push_back(count_row(files, CF::working_employees, "WORKING COPY", key.employees(), true));
  if (files.exists(CF::year_to_date))
    counts.push_back(count_row(files, CF::year_to_date, "YEAR-TO-DATE", key.employees(), true));
  if (files.exists(CF::working_year_to_date))
    counts.push_back(count_row(files, CF::working_year_to_date, "YTD COPY", key.employees(), true));
  counts.push_back(count_row(files, CF::pay_entries, "ENTRIES", key.pay_entries()));
  counts.push_back(count_row(files, CF::prepaid_entries, "PRE-PAID ENTRIES", key.prepaid_entries()));
  counts.push_back(count_row(files, CF::checks, "CHECKS", key.checks()));

  long employees = std::min(key.employees(), whole_records(files, CF::employees));
  for (long n = 1; n <= employees; ++n) {
    r.employees.push_back(files.employee(n));
    YearToDate ytd = files.year_to_date(n);
    ytd.zero_blank_deductions();
    r.year_to_date.push_back(ytd);
  }
  long checks = std::min(key.checks(), whole_records(files, CF::checks));
  for (long v = 1; v <= checks; ++v) r.checks.push_back(files.check(v));
  long prepaid = std::min(key.prepaid_entries(), whole_records(files, CF::prepaid_entries));
  for (long n = 1; n <= prepaid; ++n) r.prepaid.push_back(files.entry(EntryFile::prepaid, n));
  if (files.exists(CF::tax_liability)) {
    if (files.size(CF::tax_liability) == TaxLiability::kLength)
      r.tax = files.tax_liability();
    else
      problems.push_back(".TAX: THE TAX LIABILITY RECORD IS NOT WHOLE");
  }
  r.departments = read_departments(files, counts, problems);
  return r;
}

// ---------------------------------------------------------------------------
// What became of each check

enum class CheckState {
  posted,
  prepaid_waiting,          // a pre-paid check whose entry waits in .PRE
  voided,                   // voided, its reversal posted
  voided_reversal_waiting,  // voided, its reversal waits in .PRE
  voided_prepaid_waiting,   // pre-paid and voided before a run took it up
  undated,                  // no valid date
};

struct CheckFate {
  CheckState state = CheckState::posted;
  bool reversal_found = false;  // a reversal in .PRE was matched to it
  std::optional<int> day;
};

std::optional<long> voided_prepaid_voucher(const std::vector<CheckHistoryRecord>& checks, const PayrollEntry& entry) {
  for (long v = static_cast<long>(checks.size()); v >= 1; --v) {
    const CheckHistoryRecord& c = checks[static_cast<std::size_t>(v - 1)];
    if (c.is_voided() && text_value(c.check_number) == entry.number(EntryField::check_number) &&
        text_value(c.employee_number) == text_value(entry.employee_number))
      return v;
  }
  return std::nullopt;
}

std::vector<CheckFate> check_fates(const CompanyRecords& r, std::vector<std::string>& problems) {
  std::vector<CheckFate> fates(r.checks.size());
  for (std::size_t i = 0; i < r.checks.size(); ++i) {
    fates[i].day = check_day(r.checks[i].date);
    if (!fates[i].day) {
      fates[i].state = CheckState::undated;
      problems.push_back("CHECK " + rtrim(r.checks[i].check_number) + " (VOUCHER " + std::to_string(i + 1) +
                         ") HAS NO VALID DATE: \"" + r.checks[i].date + "\"");
    } else if (r.checks[i].is_voided()) {
      fates[i].state = CheckState::voided;
    }
  }
  auto fate = [&](long voucher) -> CheckFate& { return fates[static_cast<std::size_t>(voucher - 1)]; };
  for (std::size_t n = 0; n < r.prepaid.size(); ++n) {
    const PayrollEntry& entry = r.prepaid[n];
    if (entry.is_void()) continue;
    if (auto v = printed_prepaid_voucher(r.checks, entry); v && fate(*v).state == CheckState::posted) {
      fate(*v).state = CheckState::prepaid_waiting;
    } else if (auto w = voided_prepaid_voucher(r.checks, entry); w && fate(*w).state == CheckState::voided) {
      fate(*w).state = CheckState::voided_prepaid_waiting;
    } else {
      problems.push_back("ENTRY " + std::to_string(n + 1) + " OF .PRE: CHECK " + rtrim(entry.field(EntryField::check_number)) +
                         " OF EMPLOYEE " + rtrim(entry.employee_number) + " IS NOT IN .CHK");
    }
  }
  for (std::size_t n = 0; n < r.prepaid.size(); ++n) {
    const PayrollEntry& entry = r.prepaid[n];
    if (!entry.is_void()) continue;
    bool matched = false;
    for (std::size_t i = 0; i < r.checks.size() && !matched; ++i) {
      CheckFate& f = fates[i];
      bool open = (f.state == CheckState::voided || f.state == CheckState::voided_prepaid_waiting) && !f.reversal_found;
      if (!open || !reverses_check(entry, r.checks[i])) continue;
      f.reversal_found = true;
      if (f.state == CheckState::voided) f.state = CheckState::voided_reversal_waiting;
      matched = true;
    }
    if (!matched)
      problems.push_back("ENTRY " + std::to_string(n + 1) + " OF .PRE: A REVERSAL FOR EMPLOYEE " +
                         rtrim(entry.employee_number) + " MATCHES NO VOIDED CHECK");
  }
  for (std::size_t i = 0; i < r.checks.size(); ++i)
    if (fates[i].state == CheckState::voided_prepaid_waiting && !fates[i].reversal_found)
      problems.push_back("CHECK " + rtrim(r.checks[i].check_number) +
                         " IS VOIDED, BUT ITS PRE-PAID ENTRY WAITS IN .PRE WITHOUT A REVERSAL");
  return fates;
}

// ---------------------------------------------------------------------------
// Postings: a check, or the reversal of a voided one, as a run posted it

struct Posting {
  long voucher = 0;
  std::size_t person = 0;
  bool contractor = false;
  std::string department;
  Figures figures{};
  int dated = 0;             // the day the check stands for
  std::vector<int> choices;  // the days of the runs that may have posted it, the likeliest first
  std::size_t chosen = 0;
  int posted() const { return choices[chosen]; }
};

std::optional<int> run_after(const std::set<int>& runs, int day) {
  auto it = runs.upper_bound(day);
  if (it == runs.end()) return std::nullopt;
  return *it;
}

// The run of the check's own day, else the first after it. A day that is no
// run day of ".TAX" may still be one in the same week (the week table keeps
// only a week's latest run); a check of a run day may be a pre-paid one made
// after that run.
std::vector<int> check_choices(int day, const std::set<int>& runs) {
  int first = runs.contains(day) ? day : run_after(runs, day).value_or(day);
  std::vector<int> choices{first};
  DepositCalendar a = calendar_of(day), b = calendar_of(first);
  if (first != day && a.quarter == b.quarter && a.week == b.week) choices.push_back(day);
  if (auto next = run_after(runs, first)) choices.push_back(*next);
  return choices;
}

// A reversal: with its check (both taken up by one run) or by any later
// run.
std::vector<int> reversal_choices(int check_posted, const std::set<int>& runs) {
  std::vector<int> choices{check_posted};
  for (auto it = runs.upper_bound(check_posted); it != runs.end(); ++it) choices.push_back(*it);
  return choices;
}

// ---------------------------------------------------------------------------
// The differences of the files from the postings, figure by figure

enum class Kind { year_to_date, weeks_total, months_total, week, state_month, sdi_month };
struct Key {
  Kind kind;
  std::size_t person = 0;
  int quarter = 0;
  int part = 0;  // week or month
  auto operator<=>(const Key&) const = default;
};

class Ledger {
 public:
  void store(const Key& key, std::vector<Cents> figures) {
    diff_[key] = figures;
    stored_[key] = std::move(figures);
  }
  std::vector<Cents> stored(const Key& key) const { return value(stored_, key); }
  std::vector<Cents> difference(const Key& key) const { return value(diff_, key); }
  const std::map<Key, std::vector<Cents>>& differences() const { return diff_; }

  static std::vector<std::pair<Key, std::vector<Cents>>> contributions(const Posting& p, int day) {
    DepositCalendar cal = calendar_of(day);
    const int q = cal.quarter;
    std::vector<std::pair<Key, std::vector<Cents>>> out;
    out.push_back({{Kind::year_to_date, p.person, q, 0}, {p.figures.begin(), p.figures.begin() + kYtdFigures}});
    if (p.contractor) return out;
    Cents liability = federal_liability(p.figures);
    out.push_back({{Kind::weeks_total, 0, q, 0}, {liability}});
    out.push_back({{Kind::months_total, 0, q, 0}, {liability}});
    out.push_back({{Kind::week, 0, q, cal.week}, {liability}});
    out.push_back({{Kind::state_month, 0, q, cal.month}, {p.figures[kState]}});
    out.push_back({{Kind::sdi_month, 0, q, cal.month}, {p.figures[kSdi]}});
    return out;
  }

  // Takes the posting's figures off the file's figures (sign 1) or puts
  // them back (sign -1).
  void post(const Posting& p, int day, int sign) {
    for (auto& [key, figures] : contributions(p, day)) {
      std::vector<Cents>& d = diff_[key];
      if (d.empty()) d.assign(figures.size(), 0);
      for (std::size_t i = 0; i < figures.size(); ++i) d[i] -= sign * figures[i];
    }
  }

  int differing(const std::set<Key>& keys) const {
    int n = 0;
    for (const Key& k : keys) {
      std::vector<Cents> d = difference(k);
      if (std::any_of(d.begin(), d.end(), [](Cents c) { return c != 0; })) ++n;
    }
    return n;
  }

 private:
  static std::vector<Cents> value(const std::map<Key, std::vector<Cents>>& m, const Key& key) {
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    return std::vector<Cents>(key.kind == Kind::year_to_date ? kYtdFigures : 1, 0);
  }
  std::map<Key, std::vector<Cents>> stored_;
  std::map<Key, std::vector<Cents>> diff_;
};

// Moves a posting to the run with which the most figures agree, when that
// is better than where it is.
void settle(Ledger& ledger, Posting& p) {
  if (p.choices.size() < 2) return;
  auto keys_of = [&](int day) {
    std::set<Key> keys;
    for (const auto& c : Ledger::contributions(p, day)) keys.insert(c.first);
    return keys;
  };
  std::size_t best = p.chosen;
  int best_gain = 0;
  for (std::size_t i = 0; i < p.choices.size(); ++i) {
    if (i == p.chosen) continue;
    std::set<Key> keys = keys_of(p.posted());
    keys.merge(keys_of(p.choices[i]));
    int before = ledger.differing(keys);
    ledger.post(p, p.posted(), -1);
    ledger.post(p, p.choices[i], 1);
    int gain = before - ledger.differing(keys);
    ledger.post(p, p.choices[i], -1);
    ledger.post(p, p.posted(), 1);
    if (gain > best_gain) {
      best_gain = gain;
      best = i;
    }
  }
  if (best == p.chosen) return;
  ledger.post(p, p.posted(), -1);
  p.chosen = best;
  ledger.post(p, p.posted(), 1);
}

void settle_all(Ledger& ledger, std::vector<Posting>& postings) {
  for (int round = 0; round < 3; ++round)
    for (Posting& p : postings) settle(ledger, p);
}

// ---------------------------------------------------------------------------
// The check itself

std::string quarter_text(int q) { return "Q" + std::to_string(q); }

bool any_figure(const std::vector<Cents>& v) {
  return std::any_of(v.begin(), v.end(), [](Cents c) { return c != 0; });
}

class Reconciliation {
 public:
  explicit Reconciliation(const CompanyReader& files)
      : names_(figure_names(files)), records_(read_records(files, out_.counts, out_.problems)),
        people_(records_.employees) {
    out_.employees = static_cast<long>(records_.employees.size());
    out_.checks = static_cast<long>(records_.checks.size());
    for (const CheckHistoryRecord& c : records_.checks) person_of_check_.push_back(people_.find(c.employee_number));
    read_runs();
  }

  BooksCheck run() {
    store_file_figures();
    std::vector<CheckFate> fates = check_fates(records_, out_.problems);
    post_checks(fates);
    settle_all(ledger_, checks_);
    post_reversals(fates);
    settle_all(ledger_, reversals_);
    compare_year_to_date();
    compare_year_columns();
    compare_tax_liability();
    compare_departments();
    note_other_quarters();
    return std::move(out_);
  }

 private:
  // The days of the runs: the latest check date of each week of ".TAX".
  void read_runs() {
    if (!records_.tax) return;
    for (int q = 1; q <= 4; ++q)
      for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
        const std::string& date = records_.tax->week_pay_date(w, q);
        if (is_blank(date)) continue;
        std::optional<int> day = check_day(date + "-" + std::string(tax_year_2));
        if (day && quarter_of(*day) == q && calendar_of(*day).week == w)
          runs_.insert(*day);
        else
          out_.problems.push_back(".TAX: WEEK " + std::to_string(w) + " OF " + quarter_text(q) + " HOLDS THE PAY DATE \"" +
                                  date + "\" OUTSIDE IT");
      }
  }

  void store_file_figures() {
    for (std::size_t i = 0; i < records_.year_to_date.size(); ++i)
      for (int q = 1; q <= 4; ++q)
        ledger_.store({Kind::year_to_date, i, q, 0}, year_to_date_figures(records_.year_to_date[i], q));
    if (!records_.tax) return;
    const TaxLiability& t = *records_.tax;
    for (int q = 1; q <= 4; ++q) {
      Cents weeks = 0, months = 0;
      for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
        Cents c = cents_of(t.week_liability(w, q));
        weeks += c;
        ledger_.store({Kind::week, 0, q, w}, {c});
      }
      for (int m = 1; m <= TaxLiability::kMonths; ++m) {
        months += cents_of(t.month_federal_liability(m, q));
        ledger_.store({Kind::state_month, 0, q, m}, {cents_of(t.month_state_tax(m, q))});
        ledger_.store({Kind::sdi_month, 0, q, m}, {cents_of(t.month_sdi(m, q))});
      }
      ledger_.store({Kind::weeks_total, 0, q, 0}, {weeks});
      ledger_.store({Kind::months_total, 0, q, 0}, {months});
    }
  }

  Posting posting_of(std::size_t i) {
    const CheckHistoryRecord& c = records_.checks[i];
    Posting p;
    p.voucher = static_cast<long>(i) + 1;
    p.person = person_of_check_[i];
    p.contractor = people_[p.person].contractor;
    p.department = c.department;
    p.figures = check_figures(c);
    return p;
  }

  void post_checks(const std::vector<CheckFate>& fates) {
    for (std::size_t i = 0; i < fates.size(); ++i) {
      const CheckFate& f = fates[i];
      note_waiting(i, f.state);
      if (f.state == CheckState::undated || f.state == CheckState::prepaid_waiting ||
          f.state == CheckState::voided_prepaid_waiting)
        continue;
      Posting p = posting_of(i);
      p.dated = *f.day;
      p.choices = check_choices(p.dated, runs_);
      ledger_.post(p, p.posted(), 1);
      checks_.push_back(p);
    }
  }

  void post_reversals(const std::vector<CheckFate>& fates) {
    for (const Posting& check : checks_) {
      if (fates[static_cast<std::size_t>(check.voucher - 1)].state != CheckState::voided) continue;
      Posting p = check;
      p.figures = negated(check.figures);
      p.choices = reversal_choices(check.posted(), runs_);
      p.chosen = 0;
      ledger_.post(p, p.posted(), 1);
      reversals_.push_back(p);
    }
  }

  std::string check_label(std::size_t i) const {
    const CheckHistoryRecord& c = records_.checks[i];
    return left_justify("CHECK " + rtrim(c.check_number), 12) + left_justify(c.date, 9) +
           left_justify(people_[person_of_check_[i]].name, 16);
  }

  void note_waiting(std::size_t i, CheckState state) {
    switch (state) {
      case CheckState::prepaid_waiting:
        out_.waiting.push_back(check_label(i) + "PRE-PAID, WAITS IN .PRE");
        break;
      case CheckState::voided_reversal_waiting:
        out_.waiting.push_back(check_label(i) + "VOIDED, ITS REVERSAL WAITS IN .PRE");
        break;
      case CheckState::voided_prepaid_waiting:
        out_.waiting.push_back(check_label(i) + "PRE-PAID AND VOIDED, BOTH WAIT");
        break;
      default:
        break;
    }
  }

  void compare_year_to_date() {
    std::vector<std::pair<Key, std::vector<Cents>>> rows(ledger_.differences().begin(), ledger_.differences().end());
    for (const auto& [key, diff] : rows) {
      if (key.kind != Kind::year_to_date || !any_figure(diff)) continue;
      std::vector<Cents> stored = ledger_.stored(key);
      for (std::size_t f = 0; f < kYtdFigures; ++f) {
        if (diff[f] == 0) continue;
        out_.year_to_date.push_back({people_[key.person].name, quarter_text(key.quarter), names_[f], ".YTD", stored[f],
                                     "CHECKS", stored[f] - diff[f], false});
      }
    }
  }

  void compare_year_columns() {
    std::vector<std::string> names(names_.begin(), names_.begin() + kYtdFigures);
    names.push_back("FUTA WAGES");
    names.push_back("SUI WAGES");
    for (std::size_t i = 0; i < records_.year_to_date.size(); ++i) {
      const YearToDate& ytd = records_.year_to_date[i];
      auto figures = [&](int period) {
        std::vector<Cents> v = year_to_date_figures(ytd, period);
        v.push_back(cents_of(ytd.amount(YtdAmount::FutaWages, period)));
        v.push_back(cents_of(ytd.amount(YtdAmount::SuiWages, period)));
        return v;
      };
      std::vector<Cents> year = figures(kYearTotal), sum(year.size(), 0);
      for (int q = 1; q <= 4; ++q) {
        std::vector<Cents> quarter = figures(q);
        for (std::size_t f = 0; f < sum.size(); ++f) sum[f] += quarter[f];
      }
      const std::string& who = people_[static_cast<std::size_t>(i)].name;
      for (std::size_t f = 0; f < year.size(); ++f)
        if (year[f] != sum[f]) out_.year_to_date.push_back({who, "YEAR", names[f], ".YTD", year[f], "Q1-Q4", sum[f], false});
    }
  }

  Comparison tax_row(const Key& key, std::string period, std::string figure) const {
    Cents stored = ledger_.stored(key)[0];
    Cents expected = stored - ledger_.difference(key)[0];
    return {"COMPANY", std::move(period), std::move(figure), ".TAX", stored, "CHECKS", expected, stored == expected};
  }

  // The federal liability each month keeps after the run's carry: a month
  // below 500 is carried into the next month of the quarter at that
  // month's first run.
  std::array<Cents, 3> carried_months(int q) const {
    std::array<Cents, 3> posted{};
    for (const std::vector<Posting>* list : {&checks_, &reversals_})
      for (const Posting& p : *list)
        if (!p.contractor && quarter_of(p.posted()) == q)
          posted[static_cast<std::size_t>(calendar_of(p.posted()).month - 1)] += federal_liability(p.figures);
    auto has_run = [&](int m) {
      return std::any_of(runs_.begin(), runs_.end(),
                         [&](int day) { return quarter_of(day) == q && calendar_of(day).month == m; });
    };
    constexpr Cents kMonthlyDeposit = 50000;
    for (int m = 2; m <= 3; ++m) {
      auto& before = posted[static_cast<std::size_t>(m - 2)];
      if (has_run(m) && before < kMonthlyDeposit) {
        posted[static_cast<std::size_t>(m - 1)] += before;
        before = 0;
      }
    }
    return posted;
  }

  void compare_tax_liability() {
    for (int q = 1; q <= 4; ++q) {
      std::vector<Comparison> rows;
      rows.push_back(tax_row({Kind::weeks_total, 0, q, 0}, quarter_text(q), "FED. WEEKS"));
      rows.push_back(tax_row({Kind::months_total, 0, q, 0}, quarter_text(q), "FED. MONTHS"));
      for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
        Comparison row = tax_row({Kind::week, 0, q, w}, quarter_text(q) + " W" + std::to_string(w), "FEDERAL");
        if (!row.agrees) rows.push_back(row);
      }
      std::array<Cents, 3> carried = carried_months(q);
      for (int m = 1; m <= 3; ++m) {
        std::string period = quarter_text(q) + " M" + std::to_string(m);
        Cents stored = records_.tax ? cents_of(records_.tax->month_federal_liability(m, q)) : 0;
        Cents expected = carried[static_cast<std::size_t>(m - 1)];
        rows.push_back({"COMPANY", period, "FEDERAL", ".TAX", stored, "CHECKS", expected, stored == expected});
        rows.push_back(tax_row({Kind::state_month, 0, q, m}, period, "STATE TAX"));
        rows.push_back(tax_row({Kind::sdi_month, 0, q, m}, period, "SDI"));
      }
      bool any = std::any_of(rows.begin(), rows.end(), [](const Comparison& c) { return c.in_file != 0 || c.expected != 0; });
      if (!any) continue;
      for (Comparison& row : rows)
        if (row.in_file != 0 || row.expected != 0) out_.tax.push_back(std::move(row));
    }
  }

  // The department file as the runs built it: each run adds its totals to
  // the singles, rounded to the cent.
  void compare_departments() {
    using A = DepartmentAmount;
    std::map<int, std::map<std::string, std::array<double, kDepartmentAmounts>>> by_run;
    for (const std::vector<Posting>* list : {&checks_, &reversals_})
      for (const Posting& p : *list) {
        auto& run = by_run[p.posted()][p.department];
        const Figures& f = p.figures;
        auto add = [&](A a, Cents c) { run[static_cast<std::size_t>(a)] += static_cast<double>(c) / 100.0; };
        add(A::regular, f[kRegular]);
        add(A::overtime, f[kOvertime]);
        add(A::gross, f[kGross]);
        add(A::federal, f[kFederal]);
        add(A::fica, f[kFica]);
        add(A::state, f[kState]);
        add(A::sdi, f[kSdi]);
        add(A::tips, f[kTips]);
        add(A::meals, f[kMeals]);
        add(A::deductions, f[kDeduction1] + f[kDeduction2] + f[kDeduction3] + f[kDeduction4]);
        add(A::net, f[kNet]);
      }
    std::map<std::string, std::array<float, kDepartmentAmounts>> built;
    for (const auto& [day, run] : by_run)
      for (const auto& [code, amounts] : run) {
        auto& singles = built[code];
        for (std::size_t a = 0; a < kDepartmentAmounts; ++a)
          singles[a] = static_cast<float>(round_to_cents(static_cast<double>(singles[a]) + amounts[a]));
      }
    std::map<std::string, std::array<float, kDepartmentAmounts>> in_file;
    for (const DepartmentTotals& d : records_.departments) in_file[d.code] = d.amounts;
    std::set<std::string> codes;
    for (const auto& d : built) codes.insert(d.first);
    for (const auto& d : in_file) codes.insert(d.first);
    static const std::array<std::string_view, kDepartmentAmounts> kNames = {
        "REGULAR", "OVERTIME", "GROSS", "FEDERAL", "FICA", "STATE TAX", "SDI", "TIPS", "MEALS", "DEDUCTIONS", "NET"};
    for (const std::string& code : codes) {
      std::array<float, kDepartmentAmounts> file = in_file.contains(code) ? in_file[code] : std::array<float, kDepartmentAmounts>{};
      std::array<float, kDepartmentAmounts> checks = built.contains(code) ? built[code] : std::array<float, kDepartmentAmounts>{};
      for (std::size_t a = 0; a < kDepartmentAmounts; ++a) {
        bool agrees = singles_agree(file[a], checks[a]);
        if (!agrees || static_cast<A>(a) == A::gross)
          out_.departments.push_back({"DEPT " + code, "", std::string(kNames[a]), ".DPT", cents_of(file[a]), "CHECKS",
                                      cents_of(checks[a]), agrees});
      }
    }
  }

  // Two singles agree when they are the same figure as far as a single
  // holds it: within one unit of its last place, which two runs of one
  // week taken as one (the week table keeps only the later) can make them
  // differ by. Below 131,072 dollars a unit is less than a cent, so that
  // every difference of a cent counts.
  static bool singles_agree(float a, float b) {
    if (a == b) return true;
    float larger = std::max(std::fabs(a), std::fabs(b));
    float unit = std::nextafter(larger, INFINITY) - larger;
    return std::fabs(a - b) <= unit;
  }

  void note_other_quarters() {
    std::set<int> quarters;
    for (const Posting& p : checks_) {
      int dated = quarter_of(p.dated), posted = quarter_of(p.posted());
      if (dated == posted) continue;
      out_.other_quarter.push_back(check_label(static_cast<std::size_t>(p.voucher - 1)) + "DATED " + quarter_text(dated) +
                                   ", POSTED " + quarter_text(posted) + " (RUN OF " + day_text(p.posted()) + ")");
      quarters.insert(dated);
      quarters.insert(posted);
    }
    for (const Posting& p : reversals_) {
      int check = quarter_of(p.choices[0]), posted = quarter_of(p.posted());
      if (check == posted) continue;
      out_.other_quarter.push_back(check_label(static_cast<std::size_t>(p.voucher - 1)) + "VOID POSTED " +
                                   quarter_text(check) + ", REVERSED " + quarter_text(posted) + " (RUN OF " +
                                   day_text(p.posted()) + ")");
      quarters.insert(check);
      quarters.insert(posted);
    }
    for (int q : quarters) {
      Cents posted_gross = 0, posted_liability = 0, dated_gross = 0, dated_liability = 0;
      for (const Posting& p : checks_) {
        if (p.contractor) continue;
        if (quarter_of(p.posted()) == q) posted_gross += p.figures[kGross], posted_liability += federal_liability(p.figures);
        if (quarter_of(p.dated) == q) dated_gross += p.figures[kGross], dated_liability += federal_liability(p.figures);
      }
      for (const Posting& p : reversals_) {
        if (p.contractor) continue;
        if (quarter_of(p.posted()) == q) posted_gross += p.figures[kGross], posted_liability += federal_liability(p.figures);
        if (quarter_of(p.dated) == q) dated_gross += p.figures[kGross], dated_liability += federal_liability(p.figures);
      }
      out_.moved_quarters.push_back({q, posted_gross, posted_liability, dated_gross, dated_liability});
    }
  }

  std::vector<std::string> names_;
  BooksCheck out_;
  CompanyRecords records_;
  People people_;
  std::set<int> runs_;
  Ledger ledger_;
  std::vector<Posting> checks_;
  std::vector<Posting> reversals_;
  std::vector<std::size_t> person_of_check_;  // by voucher - 1
};

}  // namespace

int BooksCheck::differences() const {
  auto disagreeing = [](const std::vector<Comparison>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Comparison& c) { return !c.agrees; }));
  };
  int n = static_cast<int>(std::count_if(counts.begin(), counts.end(), [](const CountRow& r) { return !r.agrees(); }));
  return n + disagreeing(year_to_date) + disagreeing(tax) + disagreeing(departments) + static_cast<int>(problems.size());
}

BooksCheck check_books(const CompanyReader& files) {
  BooksCheck check = Reconciliation(files).run();
  // Which names the deductions would get does not matter for the lines.
  check.unused_account_lines = files.journal_accounts({}).unused_lines;
  return check;
}

}  // namespace pay91
