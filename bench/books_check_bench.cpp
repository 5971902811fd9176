// The check of the books (CHECK) on the largest company: 500 employees in
// 20 departments after 52 weekly runs posted by the payroll run (some
// 26,000 checks), timed beside reading the same files into memory, which
// no check can do without.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "check/books_check.h"
#include "platform/files.h"
#include "tests/support/largest_company.h"

using namespace pay91;
using namespace pay91::testing;

namespace {

using Timer = std::chrono::steady_clock;

double seconds_since(Timer::time_point start) { return std::chrono::duration<double>(Timer::now() - start).count(); }

// The best of several tries, so that what is timed is the work and not a
// busy moment of the machine.
template <typename Work>
double best_of(int tries, Work work) {
  double best = 1e9;
  for (int i = 0; i < tries; ++i) {
    auto start = Timer::now();
    work();
    best = std::min(best, seconds_since(start));
  }
  return best;
}

std::size_t read_every_file(const std::filesystem::path& folder) {
  std::size_t bytes = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.is_regular_file() && item.path().filename().string().starts_with("000001."))
      bytes += read_file(item.path()).size();
  return bytes;
}

}  // namespace

int main() {
  RunCompany company;
  auto start = Timer::now();
  build_largest_company(company);
  double built = seconds_since(start);
  CompanyFiles files = company.files();
  BooksCheck check = check_books(files);
  if (!check.agree()) {
    std::fprintf(stderr, "the books of the largest company do not agree: %s\n", books_check_verdict(check).c_str());
    for (const CheckLine& line : books_check_lines(check))
      if (line.difference) std::fprintf(stderr, "%s\n", line.text.c_str());
    return 1;
  }
  std::size_t bytes = 0;
  double reading = best_of(5, [&] { bytes = read_every_file(company.data); });
  double checking = best_of(5, [&] { check = check_books(company.files()); });
  std::printf("the largest company (%d employees, %d departments, %d weekly runs, %ld checks) built in %.1f s\n",
              kLargestEmployees, kLargestDepartments, kLargestRuns, check.checks, built);
  std::printf("CHECK of its books: %.3f s (goal: under 0.1 s)\n", checking);
  std::printf("reading its files (%zu bytes) into memory: %.3f s\n", bytes, reading);
  std::printf("ratio CHECK / reading: %.1f\n", checking / reading);
  return 0;
}
