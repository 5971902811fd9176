#pragma once
// The company's files, each named once with its record length, and the one
// way their records are read: from the files as they are on the disk, or
// from a change in progress as it will leave them (common/data/change.h).
//
// Every file lies in the data folder and is named by the company number and
// its extension ("000001.EMP"). Records are numbered from 1; record n lies
// at byte (n - 1) x length; a record read past the end of its file is
// blanks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/check_history.h"
#include "common/data/counters.h"
#include "common/data/department.h"
#include "common/data/employee.h"
#include "common/data/last_net.h"
#include "common/data/payroll_entry.h"
#include "common/data/payroll_journal.h"
#include "common/data/settings.h"
#include "common/data/tax_liability.h"
#include "common/data/year_to_date.h"
#include "platform/files.h"

namespace pay91 {

// The one company of the single-company version.
inline constexpr std::string_view kCompanyNumber = "000001";

enum class CompanyFile {
  settings,              // ".SET" company settings, one record
  counters,              // ".KEY" record counts and the last check number
  employees,             // ".EMP" employee master file
  working_employees,     // ".WRK" its working copy
  year_to_date,          // ".YTD" year-to-date earnings
  working_year_to_date,  // ".BAK" its working copy
  pay_entries,           // ".PAY" entries of the coming payroll run
  prepaid_entries,       // ".PRE" pre-paid, termination and void entries
  checks,                // ".CHK" check history
  last_nets,             // ".NET" nets and dates of the last run
  departments,           // ".DPT" department totals
  tax_liability,         // ".TAX" tax liability record of the year
  ledger,                // ".GL"  general ledger summary of the last run (text)
  sort,                  // ".SRT" sort work file of the period registers
  payroll_journal,       // ".JNL" the payroll journal for plain-text accounting (text)
  journal_accounts,      // ".ACT" the names of the payroll journal's accounts (text)
};

struct CompanyFileSpec {
  CompanyFile file;
  std::string_view extension;  // ".EMP"
  std::size_t record_length;   // 1 for a text file
};

const CompanyFileSpec& file_spec(CompanyFile file);
// "000001.EMP".
std::string company_file_name(CompanyFile file);
// Every file of the company, in declaration order.
const std::vector<CompanyFile>& company_files();

// The two entry files.
enum class EntryFile { pay, prepaid };
CompanyFile entry_company_file(EntryFile which);
int entry_counters_record(EntryFile which);

// An employee record with its year-to-date record, as a loop over the
// employees sees them.
struct EmployeeWithYearToDate {
  long record = 0;
  Employee employee;
  YearToDate year_to_date;
};

// Reading the company's records.
class CompanyReader {
 public:
  virtual ~CompanyReader() = default;

  // The bytes of record n (from 1) of a file, blanks past its end.
  virtual std::string record_bytes(CompanyFile file, long n) const = 0;
  // The size of a file in bytes (0 when it does not exist).
  virtual std::uintmax_t size(CompanyFile file) const = 0;
  virtual bool exists(CompanyFile file) const = 0;
  // The whole contents of a file ("" when it does not exist).
  virtual std::string contents(CompanyFile file) const = 0;

  // Whole records in a file.
  long records_in(CompanyFile file) const;
  Record record(CompanyFile file, long n) const;

  Counters counters() const;
  // Record n of ".EMP" or ".WRK"; a record that is not wholly in the file
  // is error 63 (bad record number): a reader never takes blanks for an
  // employee.
  Employee employee(long n) const;
  Employee working_employee(long n) const;
  // The employee records the counters file counts, in record order, read
  // whole; a file that holds fewer is error 63.
  std::vector<Employee> employees() const;
  // Record n of ".YTD" or ".BAK" (blanks past the end of the file).
  YearToDate year_to_date(long n) const;
  YearToDate working_year_to_date(long n) const;
  // The ".YTD" records of the employees the counters file counts, in record
  // order, read whole (blanks past the end of the file).
  std::vector<YearToDate> year_to_date_records() const;
  // Entry `reference` (from 1); one not wholly in the file is error 63.
  PayrollEntry entry(EntryFile which, long reference) const;
  // The entries the counters file counts, in record order, read whole; a
  // file that holds fewer is error 63.
  std::vector<PayrollEntry> entries(EntryFile which) const;
  // The same entries, each parsed and handed over with its reference in
  // turn.
  void for_each_entry(EntryFile which, const std::function<void(long reference, PayrollEntry&& entry)>& take) const;
  // Voucher n (from 1); one not wholly in the file is error 63.
  CheckHistoryRecord check(long voucher) const;
  // The check records the counters file counts, in voucher order, read
  // whole; a file that holds fewer is error 63.
  std::vector<CheckHistoryRecord> checks() const;
  // The same records read whole, each parsed when it is asked for.
  CheckHistoryFile check_history() const;
  // The record of ".TAX"; a file that is missing or short is error 63.
  TaxLiability tax_liability() const;
  // The departments of ".DPT" in file order (none when it is missing).
  std::vector<DepartmentTotals> departments() const;
  LastNets last_nets() const;
  // The settings record; a missing file is error 53, a short one error 63.
  CompanySettings settings() const;
  // The lines of the general ledger file.
  std::vector<std::string> ledger_lines() const;
  // The names of the payroll journal's accounts: those of ".ACT", the
  // defaults (for the company's deduction names) when it is missing.
  JournalAccounts journal_accounts(const DeductionNames& deduction_names) const;

  // True when a counted check record carries this check number, voided or
  // not: its paper exists.
  [[nodiscard]] bool check_number_recorded(double check_number) const;
  // The lowest of the `count` check numbers from `first` on that a counted
  // check record carries, if any: a run that would print one of them again.
  [[nodiscard]] std::optional<double> first_recorded_check_number(double first, long count) const;

  // The record number (1 to the employee count) of the employee with this
  // number, 0 when there is none.
  long find_employee(double employee_number) const;
  // Every counted employee record with its year-to-date record, in record
  // order.
  void for_each_employee(const std::function<void(const EmployeeWithYearToDate&)>& visit) const;
};

// The company's files on the disk, in one data folder.
class CompanyFiles : public CompanyReader {
 public:
  explicit CompanyFiles(std::filesystem::path data_folder);
  CompanyFiles(CompanyFiles&&) noexcept = default;
  CompanyFiles& operator=(CompanyFiles&&) noexcept = default;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path path(CompanyFile file) const;
  // Any file of the data folder by its name ("000001.CHG").
  std::filesystem::path path(std::string_view name) const { return folder_ / std::string(name); }

  std::string record_bytes(CompanyFile file, long n) const override;
  std::uintmax_t size(CompanyFile file) const override;
  bool exists(CompanyFile file) const override;
  std::string contents(CompanyFile file) const override;

  // Forgets the files held open for reading; a change that has just been
  // applied may have replaced or removed them.
  void forget_open_files() const { open_.clear(); }

 private:
  const RandomFile& opened(CompanyFile file) const;

  std::filesystem::path folder_;
  mutable std::map<CompanyFile, RandomFile> open_;
};

// The files checked against each other, as every start and every change of
// the books does: each size a whole number of records, the counts of ".KEY"
// equal to the records of ".EMP", ".PAY", ".PRE" and ".CHK", ".WRK" and
// ".YTD" not shorter than the employees when they exist, the settings and
// tax liability records whole; a missing ".YTD" or ".TAX" only in a new
// year (no posted check, no figure in the other of them), never beside the
// year's figures. A missing ".KEY" is a new company only when
// ".EMP", ".PAY", ".PRE" and ".CHK" are missing or empty too. The first
// mismatch is error 63 (bad record number) naming it.
void check_company_files(const CompanyReader& files);

}  // namespace pay91
