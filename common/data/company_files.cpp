/*
 * Turns the company's data files into typed records and checks that the files agree with each
 * other. A table gives each file its extension and record length, and the reading methods of
 * CompanyReader are built on four virtual calls (record_bytes, size, exists, contents), so they
 * work the same over whatever source implements these. CompanyFiles implements them for a folder
 * on the disk and keeps files open between reads. Counts come from the counters file; the
 * whole-file readers compare them with the bytes held before they parse. check_company_files
 * relies on its order: sizes first, then counts, then the files of the year.
 */
#include "common/data/company_files.h"

#include <array>
#include <utility>

#include "common/numbers.h"
#include "platform/error.h"
#include "platform/text.h"

namespace pay91 {

namespace {

using CF = CompanyFile;

// The extension becomes part of the file name and the length drives all record arithmetic. A
// length of 1 makes records_in() of a text file its size in bytes.
constexpr std::array<CompanyFileSpec, 16> kFiles{{
    {CF::settings, ".SET", kSettingsRecordLength},
    {CF::counters, ".KEY", kCountersRecordLength},
    {CF::employees, ".EMP", kEmployeeRecordLength},
    {CF::working_employees, ".WRK", kEmployeeRecordLength},
    {CF::year_to_date, ".YTD", YearToDate::kLength},
    {CF::working_year_to_date, ".BAK", YearToDate::kLength},
    {CF::pay_entries, ".PAY", kEntryRecordLength},
    {CF::prepaid_entries, ".PRE", kEntryRecordLength},
    {CF::checks, ".CHK", kCheckHistoryRecordLength},
    {CF::last_nets, ".NET", kLastNetRecordLength},
    {CF::departments, ".DPT", kDepartmentRecordLength},
    {CF::tax_liability, ".TAX", TaxLiability::kLength},
    {CF::ledger, ".GL", 1},
    {CF::sort, ".SRT", 25},
    {CF::payroll_journal, ".JNL", 1},
    {CF::journal_accounts, ".ACT", 1},
}};

// file_spec() indexes the table by enumerator value, so a row out of place would give a file
// another's name and length. A forgotten row is caught too: the last element would be
// value-initialized, its file 0 (settings) at index 15.
static_assert(
    [] {
      for (std::size_t i = 0; i < kFiles.size(); ++i)
        if (static_cast<std::size_t>(kFiles[i].file) != i) return false;
      return true;
    }(),
    "the table of the company's files is in declaration order");

// Does not return, so callers use it as a guard and carry on below it. The file name goes into the
// message and also stands as an argument of its own.
[[noreturn]] void bad_record(CompanyFile file, const std::string& why) {
  throw RuntimeError(err::kBadRecordNumber, company_file_name(file) + ": " + why, company_file_name(file));
}

// Record n of a file of fixed records, wholly in the file.
Record whole_record(const CompanyReader& files, CompanyFile file, long n, const char* what) {
  // records_in() rounds down, so a record cut off at the end of the file counts as absent here
  // instead of being read with padding.
  if (n < 1 || n > files.records_in(file)) bad_record(file, std::string("no ") + what + " " + std::to_string(n));
  return files.record(file, n);
}

// The bytes of records 1 to `count` of a file, read at once; each wholly
// in the file, or it is error 63, as whole_record() has it.
std::string whole_records_bytes(const CompanyReader& files, CompanyFile file, long count, const char* what) {
  // A missing file gives empty contents, thus 0 records held, which is an error only when count is
  // above 0. The result may be longer than `count` records; callers must stop at the count
  // themselves.
  std::string bytes = files.contents(file);
  const auto held = static_cast<long>(bytes.size() / file_spec(file).record_length);
  // Names the first record that is lacking: with a count of 5 and 3 records held, the message says
  // record 4.
  if (std::max(count, 0L) > held) bad_record(file, std::string("no ") + what + " " + std::to_string(held + 1));
  return bytes;
}

// Records 1 to `count` of a file, read at once, each parsed and handed
// to `take` in record order.
template <class Typed, class Take>
void parse_whole_records(const CompanyReader& files, CompanyFile file, long count, const char* what, Take&& take) {
  // A negative count must become 0 before the cast to size_t below, where it would turn into a
  // huge loop bound.
  count = std::max(count, 0L);
  // The length check is done here, before the loop, so a file that is too short throws before
  // `take` has seen any record.
  const std::string bytes = whole_records_bytes(files, file, count, what);
  const std::size_t length = file_spec(file).record_length;
  // The slices handed to from_bytes are views into `bytes`, which therefore has to live until the
  // loop ends.
  const std::string_view all(bytes);
  for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n)
    take(static_cast<long>(n) + 1, Typed::from_bytes(all.substr(n * length, length)));
}

// The same records as a vector.
template <class Typed>
std::vector<Typed> whole_records(const CompanyReader& files, CompanyFile file, long count, const char* what) {
  std::vector<Typed> out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0L)));
  parse_whole_records<Typed>(files, file, count, what, [&](long, Typed&& record) { out.push_back(std::move(record)); });
  return out;
}

}  // namespace

// at() throws std::out_of_range for a value beyond the table.
const CompanyFileSpec& file_spec(CompanyFile file) { return kFiles.at(static_cast<std::size_t>(file)); }

std::string company_file_name(CompanyFile file) {
  return std::string(kCompanyNumber) + std::string(file_spec(file).extension);
}

// Built from the table on first use and then shared, so the order is that of the table and the
// returned reference stays valid.
const std::vector<CompanyFile>& company_files() {
  static const std::vector<CompanyFile> all = [] {
    std::vector<CompanyFile> v;
    for (const CompanyFileSpec& s : kFiles) v.push_back(s.file);
    return v;
  }();
  return all;
}

CompanyFile entry_company_file(EntryFile which) {
  return which == EntryFile::pay ? CF::pay_entries : CF::prepaid_entries;
}

int entry_counters_record(EntryFile which) {
  return which == EntryFile::pay ? counters::kPayEntries : counters::kPrepaidEntries;
}

// ---- CompanyReader --------------------------------------------------------

long CompanyReader::records_in(CompanyFile file) const {
  // A partial record at the end is dropped by the division: a check history of 200 bytes holds 2
  // records of 94, and the 12 bytes left over do not count.
  return static_cast<long>(size(file) / file_spec(file).record_length);
}

// Makes no range check; past the end of the file it gives the blanks that record_bytes() promises.
// Readers that must not accept blanks go through whole_record() instead.
Record CompanyReader::record(CompanyFile file, long n) const {
  std::size_t length = file_spec(file).record_length;
  return Record(record_bytes(file, n), length);
}

// Reads the counter records again on each call and caches nothing, so a loop should take the count
// it needs once, beforehand.
Counters CompanyReader::counters() const {
  Counters c;
  for (int n = 1; n <= kCountersRecords; ++n) c.record(n) = CounterRecord::from_record(record(CF::counters, n));
  return c;
}

Employee CompanyReader::employee(long n) const {
  return Employee::from_record(whole_record(*this, CF::employees, n, "employee record"));
}

Employee CompanyReader::working_employee(long n) const {
  return Employee::from_record(whole_record(*this, CF::working_employees, n, "employee record"));
}

std::vector<Employee> CompanyReader::employees() const {
  return whole_records<Employee>(*this, CF::employees, counters().employees(), "employee record");
}

// Unlike employee(), accepts a record past the end, since the file may be missing or shorter than
// the employees.
YearToDate CompanyReader::year_to_date(long n) const {
  return YearToDate::from_record(record(CF::year_to_date, n));
}

YearToDate CompanyReader::working_year_to_date(long n) const {
  return YearToDate::from_record(record(CF::working_year_to_date, n));
}

std::vector<YearToDate> CompanyReader::year_to_date_records() const {
  const long count = std::max(counters().employees(), 0L);
  const std::string bytes = contents(CF::year_to_date);
  const std::string_view all(bytes);
  std::vector<YearToDate> out;
  out.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    // Blanks past the end of the file, as year_to_date() reads them.
    std::size_t at = std::min(i * YearToDate::kLength, all.size());
    // The clamped offset matters because substr() throws when it starts beyond the end, but gives
    // an empty view exactly at the end. With 3 employees and 2 records held, the third record is
    // built from an empty view.
    out.emplace_back(all.substr(at, YearToDate::kLength));
  }
  return out;
}

PayrollEntry CompanyReader::entry(EntryFile which, long reference) const {
  return PayrollEntry::from_record(whole_record(*this, entry_company_file(which), reference, "payroll entry"));
}

std::vector<PayrollEntry> CompanyReader::entries(EntryFile which) const {
  return whole_records<PayrollEntry>(*this, entry_company_file(which), counters().count(entry_counters_record(which)),
                                     "payroll entry");
}

// Keeps only the raw bytes and one parsed entry at a time, where entries() builds them all.
void CompanyReader::for_each_entry(EntryFile which,
                                   const std::function<void(long reference, PayrollEntry&& entry)>& take) const {
  parse_whole_records<PayrollEntry>(*this, entry_company_file(which), counters().count(entry_counters_record(which)),
                                    "payroll entry", take);
}

CheckHistoryRecord CompanyReader::check(long voucher) const {
  return CheckHistoryRecord::from_record(whole_record(*this, CF::checks, voucher, "check record"));
}

std::vector<CheckHistoryRecord> CompanyReader::checks() const { return check_history().records(); }

// The same count serves for the length check and for the history, since the file's bytes may run
// past the counted records.
CheckHistoryFile CompanyReader::check_history() const {
  const long count = counters().checks();
  return CheckHistoryFile(whole_records_bytes(*this, CF::checks, count, "check record"), count);
}

TaxLiability CompanyReader::tax_liability() const {
  // Only a short file is refused here; check_company_files() also refuses a longer one.
  if (size(CF::tax_liability) < TaxLiability::kLength) bad_record(CF::tax_liability, "the record is not whole");
  return TaxLiability::from_record(record(CF::tax_liability, 1));
}

std::vector<DepartmentTotals> CompanyReader::departments() const {
  std::vector<DepartmentTotals> out;
  if (!exists(CF::departments)) return out;
  // Record 1 holds the count and the departments follow from record 2, so 3 departments need 4
  // records and are read from records 2 to 4.
  long count = department_count(record(CF::departments, 1));
  if (count + 1 > records_in(CF::departments)) bad_record(CF::departments, "fewer departments than its count");
  for (long n = 2; n <= count + 1; ++n) out.push_back(DepartmentTotals::from_record(record(CF::departments, n)));
  return out;
}

LastNets CompanyReader::last_nets() const {
  std::vector<Record> records;
  // No counter is kept for this file here: the number of records follows from its size.
  long count = records_in(CF::last_nets);
  for (long n = 1; n <= count; ++n) records.push_back(record(CF::last_nets, n));
  return LastNets::from_records(records);
}

CompanySettings CompanyReader::settings() const {
  // Tested before the size, because a missing file has size 0 and would otherwise be reported as
  // cut short.
  if (!exists(CF::settings))
    throw RuntimeError(err::kFileNotFound, company_file_name(CF::settings), company_file_name(CF::settings));
  if (size(CF::settings) < kSettingsRecordLength) bad_record(CF::settings, "the settings record is cut short");
  return CompanySettings::from_record(record(CF::settings, 1));
}

std::vector<std::string> CompanyReader::ledger_lines() const { return split_lines(contents(CF::ledger)); }

JournalAccounts CompanyReader::journal_accounts(const DeductionNames& deduction_names) const {
  return exists(CF::journal_accounts) ? JournalAccounts::from_text(contents(CF::journal_accounts), deduction_names)
                                      : JournalAccounts::defaults(deduction_names);
}

bool CompanyReader::check_number_recorded(double check_number) const {
  return first_recorded_check_number(check_number, 1).has_value();
}

std::optional<double> CompanyReader::first_recorded_check_number(double first, long count) const {
  // The pay91:: is needed: inside the class the plain name finds the member functions, which hide
  // the free function. Each call reads the whole history, so a range of numbers is better asked
  // for in one call than number by number.
  return pay91::first_recorded_check_number(check_history().check_numbers(), first, count);
}

// Reads record by record and stops at the first match, so of two employees with the same number
// the lower record wins. Records start at 1, which leaves 0 free to mean none.
long CompanyReader::find_employee(double employee_number) const {
  long count = counters().employees();
  for (long r = 1; r <= count; ++r)
    if (employee(r).employee_number() == employee_number) return r;
  return 0;
}

// Both vectors take their length from the employee count, so one index fits both. The object
// passed to `visit` is a temporary with the records moved into it; a visitor must copy what it
// wants to keep.
void CompanyReader::for_each_employee(const std::function<void(const EmployeeWithYearToDate&)>& visit) const {
  std::vector<Employee> all = employees();
  std::vector<YearToDate> year_to_date = year_to_date_records();
  for (std::size_t i = 0; i < all.size(); ++i)
    visit({static_cast<long>(i) + 1, std::move(all[i]), std::move(year_to_date[i])});
}

// ---- CompanyFiles ---------------------------------------------------------

CompanyFiles::CompanyFiles(std::filesystem::path data_folder) : folder_(std::move(data_folder)) {}

std::filesystem::path CompanyFiles::path(CompanyFile file) const { return folder_ / company_file_name(file); }

// Opens a file on first use and keeps it in the mutable map, so even const reads change open_. Map
// elements do not move when others are added, so the reference holds until forget_open_files()
// clears the map.
const RandomFile& CompanyFiles::opened(CompanyFile file) const {
  auto it = open_.find(file);
  if (it == open_.end()) it = open_.emplace(file, RandomFile(path(file), file_spec(file).record_length)).first;
  return it->second;
}

std::string CompanyFiles::record_bytes(CompanyFile file, long n) const { return opened(file).read(n); }

// Asks the file held open, as record_bytes() does, whereas exists() and contents() go to the path
// each time.
std::uintmax_t CompanyFiles::size(CompanyFile file) const { return opened(file).size_bytes(); }

// Anything of the file's name counts, so that a folder in its place is an
// error of the file, never a file that is not there; a status that cannot
// be had is an error, never a missing file.
bool CompanyFiles::exists(CompanyFile file) const { return file_exists(path(file)); }

std::string CompanyFiles::contents(CompanyFile file) const {
  return exists(file) ? read_file(path(file)) : std::string();
}

// ---- the check of the files against each other ----------------------------

namespace {

// A missing file passes, its size being 0.
void check_whole_records(const CompanyReader& files, CompanyFile file) {
  std::uintmax_t length = file_spec(file).record_length;
  if (files.size(file) % length != 0)
    bad_record(file, "its size " + std::to_string(files.size(file)) + " is not a whole number of records");
}

// Must be equal in both directions: records beyond the count are as much a mismatch as missing
// ones.
void check_count(const CompanyReader& files, CompanyFile file, long count, const char* what) {
  long held = files.records_in(file);
  if (count != held)
    bad_record(file, std::string("the counters file knows ") + std::to_string(count) + " " + what + ", the file holds " +
                         std::to_string(held));
}

// A missing file passes, and so does one with more records than employees.
void check_not_shorter(const CompanyReader& files, CompanyFile file, long employees) {
  if (files.exists(file) && files.records_in(file) < employees)
    bad_record(file, "holds " + std::to_string(files.records_in(file)) + " records for " + std::to_string(employees) +
                         " employees");
}

// Goes through all the records in the file, not just the counted employees, and stops at the first
// year total that is not 0.
bool year_to_date_holds_figures(const CompanyReader& files) {
  constexpr YtdAmount kAmounts[] = {YtdAmount::Gross, YtdAmount::Federal, YtdAmount::State,
                                    YtdAmount::Sdi,   YtdAmount::Fica,    YtdAmount::Tips,
                                    YtdAmount::Meals, YtdAmount::FutaWages, YtdAmount::SuiWages};
  for (long r = 1; r <= files.records_in(CF::year_to_date); ++r) {
    YearToDate ytd = files.year_to_date(r);
    for (YtdAmount a : kAmounts)
      if (ytd.amount(a, kYearTotal) != 0) return true;
  }
  return false;
}

bool tax_liability_holds_figures(const CompanyReader& files) {
  if (!files.exists(CF::tax_liability)) return false;
  TaxLiability record = files.tax_liability();
  // The new record is given the company number found in the file, so that the number alone does
  // not count as a figure.
  return record != TaxLiability::new_record(record.company_number);
}

// The checks of the history that a payroll run has posted: all but the
// pre-paid checks waiting in ".PRE" for the next run.
long posted_checks(const CompanyReader& files, const Counters& counts) {
  long waiting = 0;
  // Void entries are not counted as waiting. With 10 checks counted and 3 pre-paid entries, one of
  // them void, 2 are waiting and 8 are posted.
  for (const PayrollEntry& e : files.entries(EntryFile::prepaid)) waiting += e.is_void() ? 0 : 1;
  return counts.checks() - waiting;
}

// The year's figures lie in ".YTD", ".TAX" and the checks the runs posted.
// A missing ".YTD" or ".TAX" is a new year (the first run makes them) only
// while none of the others holds a figure of the year; beside a year of
// figures it is damage, and making it anew would start the year again.
void check_year_files(const CompanyReader& files, const Counters& counts) {
  bool year_to_date = files.exists(CF::year_to_date), tax_liability = files.exists(CF::tax_liability);
  if (year_to_date && tax_liability) return;
  std::string held;
  if (posted_checks(files, counts) > 0) held = company_file_name(CF::checks) + " holds posted checks";
  else if (year_to_date && year_to_date_holds_figures(files)) held = company_file_name(CF::year_to_date) + " holds figures";
  else if (tax_liability && tax_liability_holds_figures(files)) held = company_file_name(CF::tax_liability) + " holds figures";
  if (held.empty()) return;
  // When both files are missing, the error names the year-to-date file.
  CompanyFile missing = year_to_date ? CF::tax_liability : CF::year_to_date;
  bad_record(missing, "the file of the year is missing while " + held);
}

void check_new_company(const CompanyReader& files) {
  // Files that exist but are empty still pass as a new company.
  for (CompanyFile f : {CF::employees, CF::pay_entries, CF::prepaid_entries, CF::checks})
    if (files.size(f) > 0) bad_record(CF::counters, "the counters file is missing while " + company_file_name(f) + " holds records");
}

}  // namespace

void check_company_files(const CompanyReader& files) {
  // Comes first because records_in() rounds down: only once the sizes are whole multiples do the
  // counts compared below tell the full truth.
  for (CompanyFile f : {CF::employees, CF::working_employees, CF::year_to_date, CF::working_year_to_date,
                        CF::pay_entries, CF::prepaid_entries, CF::checks, CF::last_nets, CF::departments})
    check_whole_records(files, f);
  if (files.exists(CF::settings) && files.size(CF::settings) != kSettingsRecordLength)
    bad_record(CF::settings, "the settings record is not whole");
  if (files.exists(CF::tax_liability) && files.size(CF::tax_liability) != TaxLiability::kLength)
    bad_record(CF::tax_liability, "the tax liability record is not whole");
  if (!files.exists(CF::counters)) {
    check_new_company(files);
    return;
  }
  // Checked before the counters are read, since a short file would be filled up with blanks and
  // give false counts.
  if (files.size(CF::counters) != kCountersRecordLength * kCountersRecords)
    bad_record(CF::counters, "the counters file is not whole");
  Counters counts = files.counters();
  check_count(files, CF::employees, counts.employees(), "employees");
  check_count(files, CF::pay_entries, counts.pay_entries(), "entries");
  check_count(files, CF::prepaid_entries, counts.prepaid_entries(), "entries");
  check_count(files, CF::checks, counts.checks(), "checks");
  for (CompanyFile f : {CF::working_employees, CF::year_to_date}) check_not_shorter(files, f, counts.employees());
  // Stays last: it reads the pre-paid entries, whose number has by then been matched with the
  // counters.
  check_year_files(files, counts);
}

}  // namespace pay91
