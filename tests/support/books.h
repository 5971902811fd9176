#pragma once
// The company's files of a test, read and written the way a test sets up a
// company: straight through the data layer's records, without a session
// lock of their own, so that the program under test can take it.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/change.h"
#include "common/data/company_files.h"
#include "common/program.h"

namespace pay91::testing {

// The files of the data folder of the block (or of the program).
CompanyFiles company_files(const SharedBlock& block);
CompanyFiles company_files(const Program& program);

// The host path of a company file by its extension (".KEY").
std::filesystem::path company_path(const Program& program, std::string_view extension);
std::filesystem::path company_path(const SharedBlock& block, std::string_view extension);

// Applies a change to the files at once: no lock, no check of the files
// against each other (a test may set up a damaged company on purpose).
void change_books(const std::filesystem::path& data_folder, const std::function<void(Change&)>& body);
void change_books(const Program& program, const std::function<void(Change&)>& body);

// The files of the year a company with posted checks or year-to-date
// figures has, where the change holds none: a new ".TAX" record, and a
// blank year-to-date record for every employee the counters count (the
// books refuse a year's figures beside a missing year file).
void put_year_files(Change& change);

// Every file of the data folder by name with its bytes, for comparing the
// books before and after.
std::map<std::string, std::string> snapshot(const std::filesystem::path& data_folder);

}  // namespace pay91::testing
