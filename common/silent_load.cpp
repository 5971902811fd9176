#include "common/silent_load.h"

namespace pay91 {

void refresh_working_copies_from_masters(Change& change) {
  for (auto [master, copy] : {std::pair{CompanyFile::year_to_date, CompanyFile::working_year_to_date},
                              std::pair{CompanyFile::employees, CompanyFile::working_employees}}) {
    if (!change.exists(master)) continue;
    std::string bytes = change.contents(master);
    if (!change.exists(copy) || change.contents(copy) != bytes) change.put_contents(copy, bytes);
  }
}

void load_company_silently(Program& program) {
  Books& books = program.books();
  load_settings(program.shared, books.files().settings());
  // A closed year keeps its copies as they were at the close.
  if (!books.read_only()) books.change(refresh_working_copies_from_masters);
  program.shared.function_code = request::main_program::kMasterMenu;
}

}  // namespace pay91
