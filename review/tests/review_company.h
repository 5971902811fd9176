#pragma once
// A company for the tests of the payroll review: an installed suite on
// drive C with the company's records written through the test books, and
// the data folder's files as bytes for before/after comparisons.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/data/change.h"
#include "common/data/check_history.h"
#include "common/data/company_files.h"
#include "common/data/employee.h"
#include "common/shared_block.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

// The company's files of the data folder by name (not the session lock).
using FolderBytes = std::map<std::string, std::string>;

class ReviewCompany {
 public:
  ReviewCompany();

  std::filesystem::path data_folder() const;
  void change(const std::function<void(Change&)>& body) const;
  // Appended to the employee files (".EMP" and ".WRK"), counted.
  void add_employees(const std::vector<Employee>& employees) const;
  // Appended to the check history, counted.
  void add_checks(const std::vector<CheckHistoryRecord>& checks) const;
  CompanyFiles files() const { return CompanyFiles(data_folder()); }
  FolderBytes bytes() const;

  TempHome home;
  SharedBlock block;
};

// A check of employee 0012 in department 07 with every amount filled.
CheckHistoryRecord sample_check();

}  // namespace pay91::testing
