#include "common/silent_load.h"

#include <array>
#include <utility>

namespace pay91 {

namespace {

// Each master with its working copy.
constexpr std::array<std::pair<CompanyFile, CompanyFile>, 2> kWorkingCopies{{
    {CompanyFile::year_to_date, CompanyFile::working_year_to_date},
    {CompanyFile::employees, CompanyFile::working_employees},
}};

// Every copy whose master exists already holds the master's bytes.
bool working_copies_current(const CompanyFiles& files) {
  for (auto [master, copy] : kWorkingCopies)
    if (files.exists(master) && (!files.exists(copy) || !same_contents(files.path(master), files.path(copy))))
      return false;
  return true;
}

}  // namespace

void refresh_working_copies_from_masters(Change& change) {
  for (auto [master, copy] : kWorkingCopies)
    if (change.exists(master)) change.put_contents(copy, change.contents(master));
}

void load_company_silently(Program& program) {
  Books& books = program.books();
  load_settings(program.shared, books.files().settings());
  // A closed year keeps its copies as they were at the close; copies that
  // already hold their masters' bytes are not written again.
  if (!books.read_only() && !working_copies_current(books.files())) books.change(refresh_working_copies_from_masters);
  program.shared.function_code = request::main_program::kMasterMenu;
}

}  // namespace pay91
