// Every program the operator waits for, on the largest company (500
// employees in 20 departments after 52 weekly runs posted by the payroll
// run, some 26,000 checks; tests/support/largest_company.h): each report of
// the lists program, the fourth quarter's returns and the year-end forms,
// the year-to-date register, the time sheet, the last nets, the check of
// the books, the payroll run of week 1 and of week 52, and a fresh start to
// the master menu. Each is a whole process, started as the suite starts it
// (the block handed over, the keys typed) and timed until it hands back,
// beside the floor of its work timed the same way:
//   - a printout: writing its bytes to the printer file and syncing it
//     (dd of a copy);
//   - a screen (the start, the last nets): a bare ncurses program;
//   - the check of the books: reading its files (cat);
//   - the payroll run: copying the company's files and syncing them.
// Each row gives the medians, the ratio (median of the pairs, and their
// range), the largest memory of each (max RSS) and the checksum of what
// was printed, so that a change can show its printouts byte-identical.
//
//   largest_company_bench [-n RUNS] [--keep FOLDER] [WORK ...]
//
// WORK: the names below (every work when none is given); --keep copies
// the company, the programs, the handed-over blocks and the printouts
// into FOLDER, for a profiler or a comparison of printouts.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_timing.h"
#include "common/shared_block.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/largest_company.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"

using namespace pay91;
using namespace pay91::testing;
using namespace pay91::bench;
namespace fs = std::filesystem;

namespace {

// The installation the operator starts: the programs and the company in
// C:\PAY91\. The reports and the runs are started from C:\BENCH\, the same
// programs beside a main program that ends at once (a hand-back ends the
// timing) and an error box that ends with status 1.
constexpr const char* kProgramPath = "C:\\PAY91\\";
constexpr const char* kBenchPath = "C:\\BENCH\\";
// The runs work on a copy of the company as it stood before the run.
constexpr const char* kRunDataPath = "C:\\RUN\\";

std::uint64_t checksum(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string format_checksum(std::uint64_t sum) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(sum));
  return buffer;
}

std::string found_program(const char* name) {
  for (const char* folder : {"/bin/", "/usr/bin/"})
    if (fs::exists(std::string(folder) + name)) return std::string(folder) + name;
  std::fprintf(stderr, "%s is missing\n", name);
  std::exit(2);
}

// The company's files of a folder ("000001.*").
std::vector<fs::path> company_file_paths(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& item : fs::directory_iterator(folder))
    if (item.is_regular_file() && item.path().filename().string().starts_with("000001.")) out.push_back(item.path());
  return out;
}

void copy_company_files(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const fs::path& file : company_file_paths(from)) fs::copy_file(file, to / file.filename());
}

// A snapshot of the company just before a run: its files and the block
// the master menu would hand over.
struct BeforeRun {
  fs::path files;
  SharedBlock block;
};

class Bench {
 public:
  Bench() {
    SharedBlock installed = company_.shared;
    installed.report_printer = "LPT1:";
    installed.check_printer = "LPT2:";
    install(company_.home, installed);
    auto start = std::chrono::steady_clock::now();
    build_largest_company(company_, {}, [&](int week) {
      if (week == 1 || week == kLargestRuns) keep_before_run(week);
    });
    built_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove(company_.file("REPORT.PRN"));
    fs::remove(company_.file("CHECKS.PRN"));
    put_settings_of_block(company_);
    link_programs(host_path(kProgramPath));
    link_programs(host_path(kBenchPath));
    stand_in(host_path(kBenchPath) / "1991MAIN", "true");
    stand_in(host_path(kBenchPath) / "WUTIL", "false");
    fs::create_directories(out_);
  }

  double built_seconds() const { return built_seconds_; }
  long checks() const { return company_.files().counters().checks(); }
  const fs::path& out() const { return out_; }
  fs::path home() const { return company_.home.path(); }
  fs::path data() const { return company_.data; }
  const BeforeRun& week(int w) const { return w == 1 ? week_1_ : week_52_; }

  // The block the master menu hands over for a report, the programs
  // those of C:\BENCH\.
  SharedBlock report_block(double function_code) const {
    SharedBlock b = company_.shared;
    b.program_path = kBenchPath;
    b.report_printer = "LPT1:";
    b.check_printer = "LPT2:";
    b.function_code = function_code;
    return b;
  }

  fs::path block_file(const std::string& name, const SharedBlock& block) const {
    fs::path file = out_ / (name + ".block");
    write_new_file(file, encode_shared_block(block));
    return file;
  }

  // What every program of the suite is started with.
  std::map<std::string, std::string> environment() const {
    std::map<std::string, std::string> env = suite_environment(company_.home, "12-31-1991", "17:00:00");
    env["PAY91_LPT1"] = report().string();
    env["PAY91_LPT2"] = (out_ / "checks.prn").string();
    env["TERM"] = "xterm-256color";
    env["LINES"] = "25";
    env["COLUMNS"] = "80";
    return env;
  }
  fs::path report() const { return out_ / "report.prn"; }

 private:
  static void stand_in(const fs::path& program, const char* for_what) {
    fs::remove(program);
    fs::create_symlink(found_program(for_what), program);
  }

  void keep_before_run(int week) {
    BeforeRun& kept = week == 1 ? week_1_ : week_52_;
    kept.files = company_.home.path() / ("before-week-" + std::to_string(week));
    copy_company_files(company_.data, kept.files);
    kept.block = company_.shared;
    kept.block.program_path = kBenchPath;
    kept.block.data_path = kRunDataPath;
    kept.block.report_printer = "LPT1:";
    kept.block.check_printer = "LPT2:";
  }

  RunCompany company_;
  fs::path out_ = company_.home.path() / "out";
  BeforeRun week_1_, week_52_;
  double built_seconds_ = 0;
};

// One row of the table: a work, its floor, and what it printed.
struct Work {
  std::string name;   // as given on the command line
  std::string title;  // as the table shows it
  TimedCommand command;
  std::string floor_title;
  TimedCommand floor;
  std::function<void()> after_warm_up;
  std::function<std::string()> printed;  // the bytes to show and check; none for a screen
};

std::string format_text(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string megabytes(long kb) { return format_text("%.1f", static_cast<double>(kb) / 1024.0); }

std::string seconds_text(double s) { return s < 0.1 ? format_text("%.4f", s) : format_text("%.3f", s); }

class Works {
 public:
  explicit Works(const Bench& bench) : b_(bench) {}

  std::vector<Work> all() {
    std::vector<Work> w;
    w.push_back(lists("employee_list", "employee list (all, by name)", 1, [](SharedBlock& s) {
      s.error_program = 1;
    }));
    w.push_back(lists("anniversary_list", "anniversary list", 2));
    w.push_back(lists("birthday_list", "birthday list", 3));
    w.push_back(lists("check_register", "check register of the year", 4, year));
    w.push_back(lists("individual_pay", "individual pay record of the year", 5, year));
    w.push_back(lists("workers_comp", "workers' comp register of the year", 6, year));
    w.push_back(printout("q4_returns", "Q4 returns (941, DE-3, DE-3B)", "WQTR91", 1, "4P"));
    w.push_back(printout("w2", "W-2s", "WQTR91", 2, "\rP     \r"));
    w.push_back(printout("w3_de43_940", "W-3, DE-43 and 940", "WQTR91", 2, "  \r   \r    \r     \r"));
    w.push_back(printout("ytd_register", "year-to-date register", "WQTR91", 3, ""));
    w.push_back(time_sheet());
    w.push_back(last_nets());
    w.push_back(books_check());
    w.push_back(run(1));
    w.push_back(run(kLargestRuns));
    w.push_back(fresh_start());
    return w;
  }

 private:
  static void year(SharedBlock& s) {
    s.check_date = "01-01-91";
    s.period_end_date = "12-31-91";
    s.report_employee_number = "0000";
  }

  // A work that starts the program in the folder.
  Work started(std::string name, std::string title, const std::string& program, const char* folder) const {
    Work w;
    w.name = std::move(name);
    w.title = std::move(title);
    w.command.command.argv = {"./" + program};
    w.command.command.folder = host_path(folder);
    w.command.command.environment = b_.environment();
    return w;
  }

  std::function<void()> remove_report() const {
    fs::path report = b_.report();
    return [report] { fs::remove(report); };
  }
  std::function<std::string()> read_report() const {
    fs::path report = b_.report();
    return [report] { return fs::exists(report) ? read_file(report) : std::string(); };
  }

  // Writing the printout's bytes to a fresh printer file and syncing it,
  // as the report printer does with a file: the copy of the work's first
  // printout, made after its warm-up, written in the printer's pieces.
  void writing_its_bytes(Work& w) const {
    fs::path copy = b_.out() / (w.name + ".prn");
    fs::path target = b_.out() / "floor.prn";
    fs::path report = b_.report();
    w.floor_title = "writing its bytes";
    w.floor.command.argv = {"dd", "if=" + copy.string(), "of=" + target.string(), "bs=64K", "conv=fsync",
                            "status=none"};
    w.floor.before = [target] { fs::remove(target); };
    w.after_warm_up = [report, copy] { fs::copy_file(report, copy, fs::copy_options::overwrite_existing); };
  }

  Work printout(const std::string& name, const std::string& title, const std::string& program, double code,
                const std::string& keys, const std::function<void(SharedBlock&)>& adjust = {}) const {
    Work w = started(name, title, program, kBenchPath);
    SharedBlock block = b_.report_block(code);
    if (adjust) adjust(block);
    w.command.command.shared_block = b_.block_file(name, block);
    w.command.command.keys = keys;
    w.command.before = remove_report();
    w.printed = read_report();
    writing_its_bytes(w);
    return w;
  }

  Work lists(const std::string& name, const std::string& title, double code,
             const std::function<void(SharedBlock&)>& adjust = {}) const {
    return printout(name, title, "WLIST", code, "", adjust);
  }

  Work time_sheet() const {
    Work w = started("time_sheet", "time sheet (WTIME)", "WTIME", kProgramPath);
    w.command.before = remove_report();
    w.printed = read_report();
    writing_its_bytes(w);
    return w;
  }

  void bare_ncurses_start(Work& w) const {
    w.floor_title = "a bare ncurses start";
    w.floor.command.argv = {(fs::path(PAY91_BENCH_DIR) / "bare_ncurses_start").string()};
    w.floor.command.environment = b_.environment();
    w.floor.command.keys = "x";
  }

  Work last_nets() const {
    Work w = started("last_nets", "last nets (6 screens)", "WEDIT", kBenchPath);
    w.command.command.shared_block = b_.block_file(w.name, b_.report_block(2));
    w.command.command.keys = "xxxxxx";
    bare_ncurses_start(w);
    return w;
  }

  Work books_check() const {
    Work w = started("check", "CHECK PRINT (the check of the books)", "CHECK", kProgramPath);
    w.command.command.argv.push_back("PRINT");
    w.command.before = remove_report();
    w.printed = read_report();
    w.floor_title = "reading its files (cat)";
    w.floor.command.argv = {"cat"};
    for (const fs::path& file : company_file_paths(b_.data())) w.floor.command.argv.push_back(file.string());
    return w;
  }

  Work run(int week) const {
    const BeforeRun& before = b_.week(week);
    Work w = started("run_week_" + std::to_string(week), "payroll run of week " + std::to_string(week) + " (500 checks)",
                     "WRUN91", kBenchPath);
    w.command.command.shared_block = b_.block_file(w.name, before.block);
    w.command.command.keys = "yPy";
    fs::path data = host_path(kRunDataPath);
    fs::path report = b_.report();
    fs::path checks = b_.out() / "checks.prn";
    fs::path files = before.files;
    w.command.before = [=] {
      copy_company_files(files, data);
      fs::remove(report);
      fs::remove(checks);
    };
    w.printed = [=] {
      std::string printed = read_file(report) + read_file(checks);
      if (fs::exists(data / "000001.PAY")) printed = "NOT POSTED";
      return printed;
    };
    fs::path copy = b_.out() / "copy";
    w.floor_title = "cp + sync of its files";
    w.floor.command.argv = {"sh", "-c", "mkdir -p '" + copy.string() + "' && cp '" + files.string() + "'/000001.* '" +
                                            copy.string() + "' && sync"};
    w.floor.before = [copy] { fs::remove_all(copy); };
    return w;
  }

  Work fresh_start() const {
    Work w = started("fresh_start", "fresh start to the master menu", "1991MAIN", kProgramPath);
    w.command.command.keys = "\x13";  // Ctrl-S: system shutdown
    bare_ncurses_start(w);
    return w;
  }

  const Bench& b_;
};

bool wanted(const Work& w, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& n : names)
    if (n == w.name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::string> names;
  std::optional<fs::path> keep;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-n" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--keep" && i + 1 < argc)
      keep = fs::absolute(argv[++i]);
    else
      names.push_back(a);
  }
  Bench bench;
  std::printf("the largest company (%d employees, %d departments, %d weekly runs, %ld checks) built in %.1f s\n",
              kLargestEmployees, kLargestDepartments, kLargestRuns, bench.checks(), bench.built_seconds());
  std::printf("each work a whole process beside its floor, %d pairs after a warm-up; medians\n\n", runs);
  std::printf("| work | bytes | time s | cpu s | floor | floor s | ratio (range) | max RSS MB | floor MB | checksum |\n");
  std::printf("|---|---:|---:|---:|---|---:|---|---:|---:|---|\n");
  std::fflush(stdout);
  int failures = 0;
  Works works(bench);
  for (Work& w : works.all()) {
    if (!wanted(w, names)) continue;
    // Every run must print the same bytes.
    std::string first, last;
    bool varies = false;
    w.command.after = [&] {
      if (!w.printed) return;
      last = w.printed();
      if (first.empty()) first = last;
      varies = varies || last != first;
    };
    Comparison c = compare(w.command, w.floor, runs, w.after_warm_up);
    std::string status;
    if (c.work_status != w.command.expected_status) status = " (exit status " + std::to_string(c.work_status) + ")";
    if (varies) status += " (the printout varies)";
    if (!status.empty()) ++failures;
    std::string bytes = "-", sum = "-";
    if (w.printed) {
      bytes = std::to_string(last.size());
      sum = format_checksum(checksum(last));
    }
    std::printf("| %s%s | %s | %s | %s | %s | %s | %.1f x (%.1f-%.1f) | %s | %s | %s |\n", w.title.c_str(),
                status.c_str(), bytes.c_str(), seconds_text(c.work_median).c_str(),
                seconds_text(c.work_cpu_median).c_str(), w.floor_title.c_str(),
                seconds_text(c.floor_median).c_str(), c.ratio_median, c.ratio_min, c.ratio_max,
                megabytes(c.work_max_rss_kb).c_str(), megabytes(c.floor_max_rss_kb).c_str(), sum.c_str());
    std::fflush(stdout);
  }
  if (keep) {
    fs::remove_all(*keep);
    fs::copy(bench.home(), *keep, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::printf("\nkept in %s: the company (C/PAY91), the programs (C/BENCH), the blocks handed over and each "
                "printout (out/WORK.block, out/WORK.prn)\n",
                keep->string().c_str());
  }
  return failures == 0 ? 0 : 1;
}
