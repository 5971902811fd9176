/*
 * Gives a test direct access to a company's files: finding them, changing them and reading them
 * back. Both forms of change_books end in the one that takes a folder, where the body fills a
 * Change and its journal is then applied to that folder. put_year_files works on such a Change, so
 * it is called from inside a body.
 */
#include "tests/support/books.h"

#include "platform/drives.h"
#include "platform/files.h"

namespace pay91::testing {

CompanyFiles company_files(const SharedBlock& block) { return CompanyFiles(host_path(block.data_path)); }
CompanyFiles company_files(const Program& program) { return CompanyFiles(program.data_folder()); }

std::filesystem::path company_path(const Program& program, std::string_view extension) {
  return program.data_folder() / (std::string(kCompanyNumber) + std::string(extension));
}

std::filesystem::path company_path(const SharedBlock& block, std::string_view extension) {
  return host_path(block.data_path) / (std::string(kCompanyNumber) + std::string(extension));
}

void change_books(const std::filesystem::path& data_folder, const std::function<void(Change&)>& body) {
  CompanyFiles files(data_folder);
  Change change(files);
  body(change);
  // The journal is applied only after the body returns, so a body that throws leaves it unapplied.
  apply_journal(parse_journal(change.journal()), data_folder);
}

void change_books(const Program& program, const std::function<void(Change&)>& body) {
  change_books(program.data_folder(), body);
}

void put_year_files(Change& change) {
  if (!change.exists(CompanyFile::tax_liability)) change.put_tax_liability(TaxLiability::new_record(std::string(kCompanyNumber)));
  // Put even when the counters count no employees and the loop below adds nothing.
  if (!change.exists(CompanyFile::year_to_date)) change.put_contents(CompanyFile::year_to_date, "");
  // Starts after the last record held, so existing figures stay: with 2 records and 5 employees,
  // records 3, 4 and 5 are added.
  for (long r = change.records_in(CompanyFile::year_to_date) + 1; r <= change.counters().employees(); ++r)
    change.put_year_to_date(r, YearToDate());
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& data_folder) {
  std::map<std::string, std::string> files;
  // Subfolders are neither listed nor entered.
  for (const auto& entry : std::filesystem::directory_iterator(data_folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = read_file(entry.path());
  return files;
}

}  // namespace pay91::testing
