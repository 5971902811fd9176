/*
 * Holds a company's files against each other: the counts of ".KEY" and ".DPT" against the records
 * present, and the year-to-date, tax and department figures against those obtained by posting the
 * check history again. Reconciliation reads the records when constructed; run() then decides the
 * fate of each check, turns checks and reversals into postings of a Replay, and compares what the
 * replay yields with what the files hold. Where several runs could have posted a check, the files
 * themselves decide: postings are moved to the run that leaves the fewest differences. People,
 * departments and postings are referred to by index throughout, so those lists may grow but must
 * not be reordered. Findings gather in one BooksCheck, whose differences() gives the total.
 */
#include "check/books_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "check/check_fates.h"
#include "check/replay.h"
#include "check/run_places.h"
#include "common/data/money.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/error.h"

namespace pay91 {

namespace {

using CF = CompanyFile;
using F = EmployeeField;

// The names of the year-to-date figures, gross to deduction 4, in the
// order of the posted figures.
std::vector<std::string> figure_names(const CompanyReader& files) {
  // The position of a name is the index of its figure: year_to_date_rows looks names up by the
  // same k it uses for the amounts. A name left out here would shift those after it.
  std::vector<std::string> names;
  for (std::size_t k = 0; k < kYearToDateTextFigures; ++k) names.emplace_back(figure_name(check_figure(k)));
  std::array<std::string, 4> deductions;
  try {
    CompanySettings settings = files.settings();
    for (int k = 0; k < 4; ++k)
      deductions[static_cast<std::size_t>(k)] = ltrim(rtrim(settings.field(settings_field::kDeduction1 + k)));
  } catch (const RuntimeError&) {
    // No settings: the deductions by their numbers.
  }
  // A deduction whose setting is blank falls back to its general name, as do all four when the
  // settings cannot be read, so four names are added in either case.
  for (int k = 1; k <= 4; ++k) {
    std::string& name = deductions[static_cast<std::size_t>(k - 1)];
    names.push_back(name.empty() ? std::string(figure_name(deduction_figure(k))) : upper_case(name));
  }
  return names;
}

// ---------------------------------------------------------------------------
// The people the checks are for

struct Person {
  std::string name;  // "0001 SMITH", "0099 NOT IN .EMP"
  bool contractor = false;
};

// Gives each person an index. The first indices follow the employee records (record n at n - 1),
// which the year-to-date comparison relies on to pair people with ".YTD" records; people known
// from checks alone come after them.
class People {
 public:
  // A second record with a number already seen still gets its own person, so that the indices keep
  // step with the records, but checks with that number go to the first.
  explicit People(const std::vector<Employee>& employees) {
    for (std::size_t i = 0; i < employees.size(); ++i) {
      const Employee& e = employees[i];
      std::string number(e.get(F::employee_number));
      people_.push_back({rtrim(number) + " " + e.trimmed(F::last_name), e.is_1099_payee()});
      by_number_.emplace(text_value(number), i);  // the first record of a number, as the run finds it
    }
  }

  // The person with this employee number; one not in the employee file is
  // added.
  std::size_t find(const std::string& number) {
    // The size of the list is the index a new person will get, so the entry has to be made before
    // the push. With 3 employees, a check for the unknown number 99 gets index 3, and the next
    // check for 99 finds 3 again without adding anyone.
    auto [it, added] = by_number_.emplace(text_value(number), people_.size());
    if (added) people_.push_back({rtrim(number) + " NOT IN .EMP", false});
    return it->second;
  }
  const Person& operator[](std::size_t i) const { return people_[i]; }
  std::size_t size() const { return people_.size(); }

 private:
  std::vector<Person> people_;
  // Keyed by the numeric value, so that a number matches however its text is padded.
  std::map<double, std::size_t> by_number_;
};

// ---------------------------------------------------------------------------
// The company's records, read as far as both the counts and the files go

struct CompanyRecords {
  std::vector<Employee> employees;         // until the people are made of them
  std::vector<YearToDate> year_to_date;    // record n at n - 1, blank deductions zeroed
  std::vector<CheckHistoryRecord> checks;  // until the postings are made of them
  std::vector<PayrollEntry> prepaid;
  std::optional<TaxLiability> tax;
  std::vector<DepartmentTotals> departments;
};

// The division drops a broken last record: 250 bytes of 100-byte records would count as 2, and
// is_whole tells of the 50 left over. Readers that stop at this count stay inside the file.
long whole_records(const CompanyReader& files, CF file) {
  return static_cast<long>(files.size(file) / file_spec(file).record_length);
}
bool is_whole(const CompanyReader& files, CF file) { return files.size(file) % file_spec(file).record_length == 0; }

// Pairs the number a counter claims with the number of whole records the file has. The at_least
// flag is set for the year-to-date file and the working copies, which are held against the
// employee count rather than a count of their own.
CountRow count_row(const CompanyReader& files, CF file, std::string holds, long counted, bool at_least = false) {
  return {std::string(file_spec(file).extension), std::move(holds), counted, whole_records(files, file),
          is_whole(files, file), at_least};
}

// The department file: its count (record 1) and its departments, as far as
// the file goes.
std::vector<DepartmentTotals> read_departments(const CompanyReader& files, std::vector<CountRow>& counts,
                                               std::vector<std::string>& problems) {
  std::vector<DepartmentTotals> departments;
  // Without the file there is neither a count row nor a department, and the codes then come from
  // the checks alone.
  if (!files.exists(CF::departments)) return departments;
  long records = whole_records(files, CF::departments);
  long count = 0;
  try {
    count = records > 0 ? department_count(files.record(CF::departments, 1)) : 0;
  } catch (const RuntimeError&) {
    problems.push_back(".DPT: RECORD 1 HOLDS NO NUMBER OF DEPARTMENTS");
    // Record 1 was there to be read, so records is at least 1 and this cannot go below 0. Taking
    // the rest of the file as departments lets the comparison go on and makes the count row match,
    // so the damage is named once, by the problem line.
    count = records - 1;
  }
  CountRow row = count_row(files, CF::departments, "DEPARTMENTS", count);
  // Record 1 is the count and not a department: 21 records hold 20 departments. An empty file
  // gives 0 instead of -1.
  row.records = std::max(0L, records - 1);
  counts.push_back(row);
  // Departments start at record 2, so a count of 20 ends at record 21. If the file has only 18
  // records, reading stops there with 17 departments, and the count row shows the gap.
  for (long n = 2; n <= std::min(count + 1, records); ++n)
    departments.push_back(DepartmentTotals::from_record(files.record(CF::departments, n)));
  return departments;
}

// A count of ".KEY"; one that is no count is a difference, taken as 0.
long key_count(const Counters& key, int record, std::vector<std::string>& problems) {
  try {
    return key.count(record);
  } catch (const RuntimeError&) {
    problems.push_back(".KEY: RECORD " + std::to_string(record) + " HOLDS NO COUNT: \"" + key.record(record).first +
                       "\"");
    // With 0 the loops over that file read nothing, and the rest of the check can still run.
    return 0;
  }
}

// The check history as far as the count and the file go, read at once.
std::vector<CheckHistoryRecord> read_checks(const CompanyReader& files, long count) {
  std::string bytes = files.contents(CF::checks);
  const std::size_t length = file_spec(CF::checks).record_length;
  // The smaller of count and file size bounds the slices below. A negative count gives a negative
  // n: the loop then does nothing, and the reserve is held at 0, since a negative number cast to
  // size_t would ask for a huge block.
  long n = std::min(count, static_cast<long>(bytes.size() / length));
  std::vector<CheckHistoryRecord> checks;
  checks.reserve(static_cast<std::size_t>(std::max(n, 0L)));
  for (long v = 0; v < n; ++v)
    checks.push_back(
        CheckHistoryRecord::from_record(Record(std::string_view(bytes).substr(static_cast<std::size_t>(v) * length, length), length)));
  return checks;
}

// Adds its count rows and problems to the caller's lists while it reads, so those lists must
// already exist. No record is read past the smaller of its count and its file.
CompanyRecords read_records(const CompanyReader& files, std::vector<CountRow>& counts,
                            std::vector<std::string>& problems) {
  CompanyRecords r;
  Counters key = files.counters();
  // The counts are taken first because the rows and the loops below depend on them; the employee
  // count serves four files.
  const long employees = key_count(key, counters::kEmployees, problems);
  const long pay_entries = key_count(key, counters::kPayEntries, problems);
  const long prepaid_entries = key_count(key, counters::kPrepaidEntries, problems);
  const long checks = key_count(key, counters::kChecks, problems);
  counts.push_back(count_row(files, CF::employees, "EMPLOYEES", employees));
  if (files.exists(CF::working_employees))
    counts.push_back(count_row(files, CF::working_employees, "WORKING COPY", employees, true));
  if (files.exists(CF::year_to_date))
    counts.push_back(count_row(files, CF::year_to_date, "YEAR-TO-DATE", employees, true));
  if (files.exists(CF::working_year_to_date))
    counts.push_back(count_row(files, CF::working_year_to_date, "YTD COPY", employees, true));
  counts.push_back(count_row(files, CF::pay_entries, "ENTRIES", pay_entries));
  counts.push_back(count_row(files, CF::prepaid_entries, "PRE-PAID ENTRIES", prepaid_entries));
  counts.push_back(count_row(files, CF::checks, "CHECKS", checks));

  // Both lists grow in the same step, so employee n and year-to-date record n share the index n -
  // 1.
  for (long n = 1; n <= std::min(employees, whole_records(files, CF::employees)); ++n) {
    r.employees.push_back(files.employee(n));
    YearToDate ytd = files.year_to_date(n);
    ytd.zero_blank_deductions();
    r.year_to_date.push_back(ytd);
  }
  r.checks = read_checks(files, checks);
  for (long n = 1; n <= std::min(prepaid_entries, whole_records(files, CF::prepaid_entries)); ++n)
    r.prepaid.push_back(files.entry(EntryFile::prepaid, n));
  if (files.exists(CF::tax_liability)) {
    // A record of the wrong length is not read at all. The tax figures are then compared with an
    // empty record, and steps that need the stored one, such as the pay dates, are skipped.
    if (files.size(CF::tax_liability) == TaxLiability::kLength)
      r.tax = files.tax_liability();
    else
      problems.push_back(".TAX: THE TAX LIABILITY RECORD IS NOT WHOLE");
  }
  r.departments = read_departments(files, counts, problems);
  return r;
}

// ---------------------------------------------------------------------------
// The check itself

class Reconciliation {
 public:
  // The initializers do the reading: read_records writes into out_, and people_ is made from the
  // employees in records_. This works because the members are declared in that order.
  explicit Reconciliation(const CompanyReader& files)
      : names_(figure_names(files)), records_(read_records(files, out_.counts, out_.problems)),
        people_(records_.employees) {
    // Kept as a number because the employee list is emptied at the end of this constructor, while
    // make_replay still needs its size.
    out_.employees = static_cast<long>(records_.employees.size());
    out_.checks = static_cast<long>(records_.checks.size());
    person_of_check_.reserve(records_.checks.size());
    named_checks_.reserve(records_.checks.size());
    // Person and label are taken from each check now, since make_replay releases the check records
    // and later lines still name checks. This also adds the last people, so the number of people
    // is final after the loop.
    for (const CheckHistoryRecord& c : records_.checks) {
      person_of_check_.push_back(people_.find(c.employee_number));
      named_checks_.push_back(named_check(c));
    }
    // The departments of ".DPT" take the first indices; codes met only in checks are added after
    // them as postings are made.
    for (const DepartmentTotals& d : records_.departments) department_index(d.code);
    // The people hold what the check needs of the employees.
    std::vector<Employee>().swap(records_.employees);
  }

  // The order matters. The two notes read the checks before make_replay releases them; the file
  // figures are stored after it, when every department code has an index; the differences must be
  // counted before settle can lower them; and the comparisons follow settle, so that they show the
  // runs finally chosen. The result is moved out, so this can run once per object.
  BooksCheck run() {
    std::vector<CheckFate> fates = check_fates(records_.checks, records_.prepaid, out_.problems);
    note_waiting(fates);
    note_beyond_the_checks(fates);
    replay_.emplace(make_replay(fates));
    store_file_figures();
    count_differences();
    settle();
    compare_year_to_date();
    compare_tax_liability();
    compare_departments();
    note_other_quarters();
    return std::move(out_);
  }

 private:
  // The index of a department code, adding the code when it is new. The list and the map are
  // filled together, so each is the inverse of the other.
  std::size_t department_index(const std::string& code) {
    auto [it, added] = department_of_code_.emplace(code, codes_.size());
    if (added) codes_.push_back(code);
    return it->second;
  }

  // A check as the lines about it name it: its number and date.
  struct NamedCheck {
    // Fixed arrays keep the label of each check small after its record is gone. They have no
    // terminating zero, so whoever reads them must pass the size along.
    std::array<char, 5> number;
    std::array<char, 8> date;
  };
  static NamedCheck named_check(const CheckHistoryRecord& c) {
    NamedCheck n{};
    left_justify(c.check_number, n.number.size()).copy(n.number.data(), n.number.size());
    left_justify(c.date, n.date.size()).copy(n.date.data(), n.date.size());
    return n;
  }

  std::string check_label(std::size_t i) const {
    const NamedCheck& c = named_checks_[i];
    return left_justify("CHECK " + rtrim(std::string_view(c.number.data(), c.number.size())), 12) +
           left_justify(std::string_view(c.date.data(), c.date.size()), 9) +
           left_justify(people_[person_of_check_[i]].name, 16);
  }

  // Collects the checks whose posting or reversal is still to come. These lines are information
  // and do not count as differences.
  void note_waiting(const std::vector<CheckFate>& fates) {
    for (std::size_t i = 0; i < fates.size(); ++i) {
      switch (fates[i].state) {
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
  }

  // A single of the check history holds every cent only below 131,072: a
  // posted figure beyond it cannot be told to the cent, and is a
  // difference of its own.
  void note_beyond_the_checks(const std::vector<CheckFate>& fates) {
    for (std::size_t i = 0; i < fates.size(); ++i) {
      // A check in this state is passed over, whatever its amounts.
      if (fates[i].state == CheckState::undated) continue;
      for (std::size_t f = 0; f < kPostedFigures; ++f) {
        float single = records_.checks[i].single(check_figure(f));
        // Written as "not below" rather than "at or above" so that a value that is no number is
        // caught too, since every ordered comparison with it is false. The limit itself already
        // counts as beyond, and fabs treats negative amounts alike.
        if (!(std::fabs(single) < kSingleHoldsCentsBelow))
          out_.problems.push_back(check_label(i) + std::string(figure_name(check_figure(f))) + " " +
                                  ltrim(number_text_single(single)) + " IS BEYOND THE CENTS OF .CHK");
      }
    }
  }

  // Makes the posting of check i, or of its reversal, which differs in its figures, its home and
  // its date. It reads the check records, so it must be called before they are released.
  Posting posting_of(std::size_t i, bool reversal, std::size_t home, const std::string& date) {
    const CheckHistoryRecord& c = records_.checks[i];
    Posting p;
    p.reversal = reversal;
    // The voucher is the check's place in the history counted from 1; note_other_quarters
    // subtracts 1 to get back to the check.
    p.voucher = static_cast<long>(i) + 1;
    p.home = home;
    p.person = person_of_check_[i];
    p.employee_number = text_value(c.employee_number);
    p.department = department_index(c.department);
    p.contractor = people_[p.person].contractor;
    p.own_date = date;
    p.figures = reversal ? reversal_figures(c) : posted_figures(c);
    return p;
  }

  // Builds the postings, the run each one starts in, and the list of those that could belong to
  // another run. Every posting begins with the first of its choices; settle may move it later.
  Replay make_replay(const std::vector<CheckFate>& fates) {
    std::vector<Block> blocks = blocks_of(records_.checks, fates);
    std::vector<std::string> checkless;
    if (records_.tax) checkless = runs_without_checks(*records_.tax, blocks, out_.problems);
    // The last argument is half the number of employees but at least 2: 500 employees give 250, 3
    // give 2. It uses the saved number because the employee list is empty by now.
    RunPlaces places = run_places(blocks, checkless, std::max<std::size_t>(2, static_cast<std::size_t>(out_.employees) / 2));

    // Each check once, each voided check again for its reversal.
    const std::size_t count = static_cast<std::size_t>(std::count_if(
        fates.begin(), fates.end(), [](const CheckFate& f) { return f.state == CheckState::voided; }));
    std::vector<Posting> postings;
    postings.reserve(records_.checks.size() + count);
    // Runs parallel to postings: each push to one needs a push to the other.
    std::vector<std::size_t> run_of;
    run_of.reserve(records_.checks.size() + count);
    struct Posted {
      std::size_t check;
      std::size_t place;
      bool prepaid;  // taken up by another run than that of its place
    };
    std::vector<Posted> voided;  // the checks whose reversals are posted too
    voided.reserve(count);
    // The checks of a block move together, so they share one Choices entry. The index is noted
    // before the posting is added, when the size of the list is exactly the index it will get.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const std::vector<std::size_t>& choices = places.block_choices[b];
      Choices block{{}, choices};
      for (std::size_t i : blocks[b].checks) {
        block.postings.push_back(postings.size());
        if (fates[i].state == CheckState::voided)
          voided.push_back({i, choices.front(), choices.front() != places.block_place[b]});
        postings.push_back(posting_of(i, false, places.block_place[b], blocks[b].date));
        run_of.push_back(choices.front());
      }
      // With a single possible run there is nothing to decide, so settle does not see the block.
      if (choices.size() > 1) choices_.push_back(std::move(block));
    }
    // Reversals come after all checks: with 100 checks posted and 3 of them voided, they take the
    // indices 100 to 102. Each can move on its own, apart from its check, so it gets its own
    // entry.
    for (const Posted& p : voided) {
      std::vector<std::size_t> choices = reversal_choices(places, p.place, p.prepaid);
      if (choices.size() > 1) choices_.push_back({{postings.size()}, choices});
      postings.push_back(posting_of(p.check, true, p.place, fates[p.check].date));
      run_of.push_back(choices.front());
    }
    // The few postings first: a reversal, a pre-paid check.
    std::stable_sort(choices_.begin(), choices_.end(),
                     [](const Choices& a, const Choices& b) { return a.postings.size() < b.postings.size(); });
    // The postings hold every figure of the checks from here on.
    std::vector<CheckHistoryRecord>().swap(records_.checks);
    // The sizes are final here, as posting_of was the last step that could add a department.
    // Places is moved from only now because the reversal loop above still used it.
    return Replay(std::move(places.runs), std::move(postings), run_of, people_.size(), codes_.size());
  }

  // ---- the files' figures, and the differences of the replayed ones

  void store_file_figures() {
    // Sized by people and not by records: someone who is not in the employee file keeps zeros, so
    // each replayed amount other than zero shows as a difference.
    stored_ytd_.resize(people_.size());
    for (std::size_t i = 0; i < records_.year_to_date.size(); ++i) {
      const YearToDate& ytd = records_.year_to_date[i];
      // An unreadable figure ends the reading of its record. Earlier periods are kept, and that
      // period and those after it stay at zero, since a period is copied only once all its figures
      // were read. The record gets one problem line, however many figures are bad.
      try {
        for (int period = 1; period <= kYearTotal; ++period) {
          std::array<double, kYearToDateFigures>& v = stored_ytd_[i][static_cast<std::size_t>(period - 1)];
          const CheckFigures stored = ytd.figures(period);
          for (std::size_t k = 0; k < kYearToDateFigures; ++k) v[k] = stored[check_figure(k)];
        }
      } catch (const RuntimeError&) {
        out_.problems.push_back(".YTD: RECORD " + std::to_string(i + 1) + " HOLDS A FIGURE THAT IS NO NUMBER");
      }
    }
    // Codes known only from checks keep zeros, as people without a record do. If a code stands in
    // two records, the later one is used.
    stored_departments_.assign(codes_.size(), {});
    for (const DepartmentTotals& d : records_.departments) stored_departments_[department_of_code_[d.code]] = d.amounts;
  }

  // The differences of the replay as the runs were first taken, by record.
  void count_differences() {
    // Counts are kept per person and per department so that settle can recount just the records a
    // move touches. Rows made with false hold differences alone, so their number is the count.
    person_differences_.resize(people_.size());
    for (std::size_t p = 0; p < people_.size(); ++p) person_differences_[p] = year_to_date_rows(p, false).size();
    department_differences_.resize(codes_.size());
    std::vector<DepartmentSingles> departments = replay_->departments();
    for (std::size_t d = 0; d < codes_.size(); ++d)
      department_differences_[d] = department_rows(d, departments[d], false).size();
    tax_differences_ = differing(tax_rows(replay_->tax_liability()));
  }

  // Needed for the tax rows, which include agreeing figures; there the number of rows would be too
  // high.
  static std::size_t differing(const std::vector<Comparison>& rows) {
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [](const Comparison& c) { return !c.agrees; }));
  }

  // The year-to-date figures of a person that differ from the replayed
  // ones; named for the lines, or bare for counting.
  std::vector<Comparison> year_to_date_rows(std::size_t person, bool named) const {
    // Called with named false for each run that settle tries, where just the number of rows
    // matters and making the names would be wasted work.
    std::vector<Comparison> rows;
    YearToDateFigures replayed = replay_->year_to_date(person);
    const YearToDateFigures& stored = stored_ytd_[person];
    for (std::size_t period = 0; period < 5; ++period)
      for (std::size_t k = 0; k < kYearToDateFigures; ++k) {
        double in_file = stored[period][k], expected = replayed[period][k];
        // The amounts must be equal exactly; no tolerance is allowed for.
        if (in_file == expected) continue;
        rows.push_back({named ? people_[person].name : "", period == 4 ? "YEAR" : quarter_text(static_cast<int>(period) + 1),
                        named ? names_[k] : "", ".YTD", in_file, "CHECKS", expected, false});
      }
    return rows;
  }

  // Moves postings that could have been posted by other runs to the runs
  // with which the files agree, where that makes fewer differences.
  void settle() {
    if (total_differences() == 0) return;
    // Moving one group can make another run the better one for a group tried before, so the list
    // is gone through again, at most three times. A round that moves nothing would repeat itself
    // and ends the search.
    for (int round = 0; round < 3; ++round) {
      bool moved = false;
      for (const Choices& c : choices_) {
        moved |= settle(c);
        if (total_differences() == 0) return;
      }
      if (!moved) break;
    }
  }

  std::size_t total_differences() const {
    std::size_t n = tax_differences_;
    for (std::size_t d : person_differences_) n += d;
    for (std::size_t d : department_differences_) n += d;
    return n;
  }

  // Postings that go together (the checks of a block, or a reversal) and
  // the runs that may have posted them.
  struct Choices {
    // Indices into the postings of the replay, at least one. They start in the same run and move
    // together, so the run of the first stands for all.
    std::vector<std::size_t> postings;
    std::vector<std::size_t> runs;
  };

  // The differences of the records the postings touch.
  struct Score {
    // Maps, so that a record touched by several postings counts once: two checks of a person with
    // 4 differences add 4, not 8.
    std::map<std::size_t, std::size_t> people, departments;
    std::size_t tax = 0;
    std::size_t total() const {
      std::size_t n = tax;
      for (const auto& [_, d] : people) n += d;
      for (const auto& [_, d] : departments) n += d;
      return n;
    }
  };

  // Takes the counts from the stored totals without replaying, so it is right only while those
  // totals match the runs the postings are in.
  Score current_score(const Choices& c) const {
    Score s;
    for (std::size_t i : c.postings) {
      const Posting& p = replay_->postings()[i];
      s.people[p.person] = person_differences_[p.person];
      s.departments[p.department] = department_differences_[p.department];
    }
    s.tax = tax_differences_;
    return s;
  }

  // Recounts the touched records after a move. With tax false the stored tax count is kept, which
  // saves comparing the whole tax record.
  Score replayed_score(const Choices& c, bool tax) const {
    Score s = current_score(c);
    for (auto& [person, d] : s.people) d = year_to_date_rows(person, false).size();
    for (auto& [department, d] : s.departments)
      d = department_rows(department, replay_->department(department), false).size();
    if (tax) s.tax = differing(tax_rows(replay_->tax_liability()));
    return s;
  }

  // Tries each possible run and keeps the one with the fewest differences in the touched records;
  // the other records are not affected. Only a strictly lower total wins, so a tie keeps the
  // earlier choice: if the start has 6 and the other runs give 6, 2 and 2, the first with 2 is
  // taken. Returns whether the postings ended in another run.
  bool settle(const Choices& c) {
    Score best_score = current_score(c);
    if (best_score.total() == 0) return false;
    bool touches_tax = false;
    // Postings of contractors are taken as having no part in the tax figures, so the tax rows are
    // recounted only if one of the group is not a contractor's.
    for (std::size_t i : c.postings) touches_tax |= !replay_->postings()[i].contractor;
    const std::size_t start = replay_->run_of(c.postings.front());
    std::size_t best = start;
    for (std::size_t run : c.runs) {
      if (run == start) continue;
      replay_->move(c.postings, run);
      Score s = replayed_score(c, touches_tax);
      if (s.total() < best_score.total()) {
        best = run;
        best_score = s;
        if (s.total() == 0) break;
      }
    }
    // The loop leaves the postings in the last run it tried, so they are moved to the best one,
    // which may be where they began. The stored counts are then set to that run's score; replay
    // and counts must agree before the next group is looked at.
    replay_->move(c.postings, best);
    for (const auto& [person, d] : best_score.people) person_differences_[person] = d;
    for (const auto& [department, d] : best_score.departments) department_differences_[department] = d;
    tax_differences_ = best_score.tax;
    return best != start;
  }

  void compare_year_to_date() {
    for (std::size_t p = 0; p < people_.size(); ++p)
      for (Comparison& row : year_to_date_rows(p, true)) out_.year_to_date.push_back(std::move(row));
    // The FUTA and SUI wages are in no check: their year column is held
    // against the four quarters (each posting rounds both to the cent).
    for (std::size_t i = 0; i < records_.year_to_date.size(); ++i) {
      const YearToDate& ytd = records_.year_to_date[i];
      for (auto [amount, name] : {std::pair{YtdAmount::FutaWages, "FUTA WAGES"}, std::pair{YtdAmount::SuiWages, "SUI WAGES"}}) {
        try {
          double quarters = 0;
          for (int q = 1; q <= 4; ++q) quarters += ytd.amount(amount, q);
          double year = ytd.amount(amount, kYearTotal);
          // The sum is rounded before the comparison because adding doubles leaves traces: 0.1 +
          // 0.2 gives 0.30000000000000004, which would differ from a stored 0.3.
          if (year != round_to_cents(quarters))
            out_.year_to_date.push_back({people_[i].name, "YEAR", name, ".YTD", year, "Q1-Q4", round_to_cents(quarters), false});
        } catch (const RuntimeError&) {
          // Named with the record's other figures.
        }
      }
    }
  }

  // The rows of ".TAX": per quarter with a figure, its weeks and months
  // together, each week that differs, each month's federal liability,
  // state tax and SDI. The weeks and months are compared to the bit; their
  // sums, a summary, in the cents they show.
  std::vector<Comparison> tax_rows(const TaxLiability& replayed) const {
    std::vector<Comparison> rows;
    // Without a tax record the replayed figures are held against an empty one, so that they still
    // appear in the rows.
    TaxLiability stored = records_.tax.value_or(TaxLiability());
    auto row = [](std::string period, std::string figure, double in_file, double expected) {
      return Comparison{"COMPANY", std::move(period), std::move(figure), ".TAX", in_file, "CHECKS", expected,
                        in_file == expected};
    };
    // Each single is rounded before it is added, as a single of 10.10 is about 10.1000004 when
    // widened, and such traces would add up over the weeks. The sum is rounded again after each
    // step.
    auto cents_sum = [](double sum, float single) { return round_to_cents(sum + round_to_cents(single)); };
    for (int q = 1; q <= TaxLiability::kQuarters; ++q) {
      double weeks_in_file = 0, weeks_expected = 0, months_in_file = 0, months_expected = 0;
      std::vector<Comparison> details;
      for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
        weeks_in_file = cents_sum(weeks_in_file, stored.week_liability(w, q));
        weeks_expected = cents_sum(weeks_expected, replayed.week_liability(w, q));
        if (stored.week_liability(w, q) != replayed.week_liability(w, q))
          details.push_back(row(quarter_text(q) + " W" + std::to_string(w), "FEDERAL", stored.week_liability(w, q),
                                replayed.week_liability(w, q)));
      }
      for (int m = 1; m <= TaxLiability::kMonths; ++m) {
        months_in_file = cents_sum(months_in_file, stored.month_federal_liability(m, q));
        months_expected = cents_sum(months_expected, replayed.month_federal_liability(m, q));
        std::string period = quarter_text(q) + " M" + std::to_string(m);
        // Months are listed whether they agree or not, unlike the weeks above, so callers must
        // look at agrees and not at the number of rows.
        details.push_back(row(period, "FEDERAL", stored.month_federal_liability(m, q), replayed.month_federal_liability(m, q)));
        details.push_back(row(period, "STATE TAX", stored.month_state_tax(m, q), replayed.month_state_tax(m, q)));
        details.push_back(row(period, "SDI", stored.month_sdi(m, q), replayed.month_sdi(m, q)));
      }
      std::vector<Comparison> quarter = {row(quarter_text(q), "FED. WEEKS", weeks_in_file, weeks_expected),
                                         row(quarter_text(q), "FED. MONTHS", months_in_file, months_expected)};
      quarter.insert(quarter.end(), details.begin(), details.end());
      // Rows with zero on both sides are dropped. They agree by definition, so no difference is
      // lost, and a quarter without figures leaves no rows.
      for (Comparison& c : quarter)
        if (c.in_file != 0 || c.expected != 0) rows.push_back(std::move(c));
    }
    return rows;
  }

  void compare_tax_liability() {
    TaxLiability replayed = replay_->tax_liability();
    out_.tax = tax_rows(replayed);
    if (!records_.tax) return;
    for (int q = 1; q <= TaxLiability::kQuarters; ++q)
      for (int w = 1; w <= TaxLiability::kWeeks; ++w) {
        const std::string& in_file = records_.tax->week_pay_date(w, q);
        const std::string& expected = replayed.week_pay_date(w, q);
        // Two dates that are both blank count as equal even if one is empty and the other spaces.
        if (in_file != expected && !is_blank(in_file + expected))
          out_.problems.push_back(".TAX: WEEK " + std::to_string(w) + " OF " + quarter_text(q) + " HOLDS THE PAY DATE \"" +
                                  in_file + "\", THE CHECKS \"" + expected + "\"");
      }
  }

  // A department's gross, and every other figure that differs.
  std::vector<Comparison> department_rows(std::size_t d, const DepartmentSingles& replayed, bool all) const {
    // The order must follow DepartmentAmount, since a name is found by the same index as its
    // amount.
    static const std::array<std::string_view, kDepartmentAmounts> kNames = {
        "REGULAR", "OVERTIME", "GROSS", "FEDERAL", "FICA", "STATE TAX", "SDI", "TIPS", "MEALS", "DEDUCTIONS", "NET"};
    std::vector<Comparison> rows;
    for (std::size_t a = 0; a < kDepartmentAmounts; ++a) {
      float in_file = stored_departments_[d][a], expected = replayed[a];
      bool agrees = in_file == expected;
      // With all set, the gross is kept even where it agrees, so that each department shows at
      // least one line. Counting passes false, because there each row stands for one difference.
      if (agrees && !(all && static_cast<DepartmentAmount>(a) == DepartmentAmount::gross)) continue;
      rows.push_back({"DEPT " + codes_[d], "", std::string(kNames[a]), ".DPT", in_file, "CHECKS", expected, agrees});
    }
    return rows;
  }

  void compare_departments() {
    std::vector<DepartmentSingles> replayed = replay_->departments();
    // Sorts indices and not the codes themselves: the stored and replayed figures are found by
    // index, and codes_ is in the order the codes were first met.
    std::vector<std::size_t> order(codes_.size());
    for (std::size_t d = 0; d < order.size(); ++d) order[d] = d;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return codes_[a] < codes_[b]; });
    for (std::size_t d : order)
      for (Comparison& row : department_rows(d, replayed[d], true)) out_.departments.push_back(std::move(row));
  }

  // Reversals posted in another quarter than their checks.
  void note_other_quarters() {
    const Replay& r = *replay_;
    // From a check's voucher to the index of its own posting, needed because a reversal carries
    // the same voucher but may be in another run.
    std::map<long, std::size_t> posting_of_check;
    for (std::size_t i = 0; i < r.postings().size(); ++i)
      if (!r.postings()[i].reversal) posting_of_check[r.postings()[i].voucher] = i;
    std::map<std::size_t, int> quarter_of_check;  // reversal: its check's quarter
    std::set<int> quarters;
    for (std::size_t i = 0; i < r.postings().size(); ++i) {
      const Posting& p = r.postings()[i];
      if (!p.reversal) continue;
      int check = r.quarter_of(posting_of_check[p.voucher]), posted = r.quarter_of(i);
      if (check == posted) continue;
      quarter_of_check[i] = check;
      out_.other_quarter.push_back(check_label(static_cast<std::size_t>(p.voucher - 1)) + "VOID POSTED " +
                                   quarter_text(check) + ", REVERSED " + quarter_text(posted) + " (RUN OF " +
                                   r.check_date_of(i).substr(0, 5) + ")");
      quarters.insert(check);
      quarters.insert(posted);
    }
    // Sums each affected quarter in two ways: as posted, by the run that took each posting, and as
    // dated, with a moved reversal put back in its check's quarter. A check of Q1 reversed in Q2
    // has its reversal in the posted sums of Q2 and the dated sums of Q1; other postings enter
    // both sums alike.
    for (int q : quarters) {
      BooksCheck::QuarterFigures f;
      f.quarter = q;
      for (std::size_t i = 0; i < r.postings().size(); ++i) {
        const Posting& p = r.postings()[i];
        if (p.contractor) continue;
        auto moved = quarter_of_check.find(i);
        int dated = moved == quarter_of_check.end() ? r.quarter_of(i) : moved->second;
        if (r.quarter_of(i) == q) f.posted_gross += p.figures.gross, f.posted_liability += federal_liability(p.figures);
        if (dated == q) f.dated_gross += p.figures.gross, f.dated_liability += federal_liability(p.figures);
      }
      out_.moved_quarters.push_back(f);
    }
  }

  std::vector<std::string> names_;
  // Must stay declared before records_: members are initialized in the order of declaration, and
  // reading the records already fills the counts and problems in here.
  BooksCheck out_;
  CompanyRecords records_;
  People people_;
  std::vector<std::size_t> person_of_check_;  // by voucher - 1
  std::vector<NamedCheck> named_checks_;       // by voucher - 1
  std::vector<std::string> codes_;             // the departments, as first met
  std::map<std::string, std::size_t> department_of_code_;
  // Empty until run() has the fates of the checks, from which it is built; the methods that
  // compare or settle need it filled.
  std::optional<Replay> replay_;
  std::vector<Choices> choices_;
  std::vector<YearToDateFigures> stored_ytd_;
  std::vector<DepartmentSingles> stored_departments_;
  std::vector<std::size_t> person_differences_;
  std::vector<std::size_t> department_differences_;
  // The tax record is one for the whole company, so a single count serves where people and
  // departments have one each.
  std::size_t tax_differences_ = 0;
};

}  // namespace

// Adds count rows that do not agree, figures that differ and problem lines. Agreeing rows, waiting
// checks and reversals in other quarters are left out, so a company with pending voids can still
// come to 0.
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
