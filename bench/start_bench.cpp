// A fresh start to the master menu on the largest company (500 employees in
// 20 departments after 52 weekly runs, tests/support/largest_company.h),
// beside a bare ncurses program start: each a whole process on a terminal
// of its own (a pseudo-terminal of 80 x 25), the operator's first key typed
// ahead (Ctrl-S, the system shutdown, for the master menu; any key for the
// bare program), timed from its start to its end, in turn A B A B ...
// after a warm-up of each, the ratio taken pair by pair. The largest memory
// (max RSS) of each is the kernel's account of the process and of every
// program image it became.
//
//   start_bench [-n RUNS] [--keep FOLDER]
//
// --keep leaves the installation (PAY91_HOME) in FOLDER, to start it by
// hand: cd FOLDER/C/PAY91 && PAY91_HOME=FOLDER PAY91_DATE=12-31-1991 ./1991MAIN
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <utmp.h>
#include <unistd.h>

#include "platform/drives.h"
#include "tests/support/largest_company.h"
#include "tests/support/program_fixture.h"
#include "tests/support/suite.h"

extern char** environ;

using namespace pay91;
using namespace pay91::testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramPath = "C:\\PAY91\\";

// Builds the installation of the largest company and copies it into
// `home`: the programs of the build linked into C:\PAY91\, "DRIVE.FL"
// without a password, the company's settings and files.
void build_installation(const fs::path& home) {
  RunCompany company;
  SharedBlock installed = company.shared;
  installed.report_printer = "LPT1:";
  installed.check_printer = "LPT2:";
  install(company.home, installed);
  build_largest_company(company);
  fs::remove(company.file("REPORT.PRN"));
  fs::remove(company.file("CHECKS.PRN"));
  put_settings_of_block(company);
  link_programs(host_path(kProgramPath));
  fs::copy(company.home.path(), home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// The building runs in a child process, so that this one stays small: a
// program started from it is charged with the memory it had.
bool build_in_child(const fs::path& home) {
  pid_t pid = ::fork();
  if (pid == 0) {
    try {
      build_installation(home);
      std::fflush(stdout);
      ::_exit(0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "start_bench: %s\n", e.what());
      ::_exit(1);
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Command {
  std::vector<std::string> argv;
  fs::path folder;
  std::map<std::string, std::string> environment;
  std::string keys;
};

struct Figures {
  double wall = 0;
  long max_rss_kb = 0;
  int status = -1;
};

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads what the program shows until it ends (the terminal hangs up), so
// that it never waits for the screen.
void drain(int master) {
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 10000};
    if (::poll(&p, 1, 10000) <= 0) return;
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
  }
}

Figures run_on_terminal(const Command& command) {
  winsize size{25, 80, 0, 0};
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    std::exit(2);
  }
  // The terminal as a shell leaves it, but for the flow control of Ctrl-S
  // and Ctrl-Q, so that the key typed ahead reaches the program.
  termios modes{};
  ::tcgetattr(slave, &modes);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  ::tcsetattr(slave, TCSANOW, &modes);
  double start = seconds_now();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    ::close(master);
    if (::login_tty(slave) != 0) ::_exit(126);
    for (const auto& [name, value] : command.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (::chdir(command.folder.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(slave);
  // The key typed ahead waits in the terminal until the program reads it.
  if (::write(master, command.keys.data(), command.keys.size()) < 0) std::perror("write");
  drain(master);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  Figures f;
  f.wall = seconds_now() - start;
  f.max_rss_kb = usage.ru_maxrss;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ::close(master);
  return f;
}

// The suite's variables of whoever runs the benchmark (a drive of the
// user's, a printer, a closed year) are no business of its company.
void forget_suite_variables() {
  std::vector<std::string> names;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.starts_with("PAY91_")) names.push_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : names) ::unsetenv(name.c_str());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  fs::path keep;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-n" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--keep" && i + 1 < argc)
      keep = fs::absolute(argv[++i]);
    else {
      std::fprintf(stderr, "usage: start_bench [-n RUNS] [--keep FOLDER]\n");
      return 2;
    }
  }
  forget_suite_variables();
  fs::path home = keep.empty() ? fs::temp_directory_path() / ("pay91-start-bench-" + std::to_string(::getpid())) : keep;
  fs::remove_all(home);
  auto built = seconds_now();
  if (!build_in_child(home)) return 1;
  std::printf("the largest company built in %.1f s\n", seconds_now() - built);

  std::map<std::string, std::string> env = {{"PAY91_HOME", home.string()}, {"PAY91_DATE", "12-31-1991"},
                                            {"PAY91_TIME", "17:00:00"},    {"TERM", "xterm-256color"},
                                            {"LINES", "25"},               {"COLUMNS", "80"}};
  fs::path program_folder = home / "C" / "PAY91";
  Command start{{(program_folder / "1991MAIN").string()}, program_folder, env, "\x13"};  // Ctrl-S: shutdown
  Command bare{{(fs::path(PAY91_BENCH_DIR) / "bare_ncurses_start").string()}, program_folder, env, "x"};

  run_on_terminal(start);
  run_on_terminal(bare);
  std::vector<double> a, b, ratio;
  long a_rss = 0, b_rss = 0;
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    Figures fa = run_on_terminal(start);
    Figures fb = run_on_terminal(bare);
    if (fa.status != 0 || fb.status != 0) ++failed;
    a.push_back(fa.wall);
    b.push_back(fb.wall);
    ratio.push_back(fa.wall / fb.wall);
    a_rss = std::max(a_rss, fa.max_rss_kb);
    b_rss = std::max(b_rss, fb.max_rss_kb);
  }
  std::printf("%d runs of each, wall seconds as median, ratio pair by pair (min - median - max):\n", runs);
  std::printf("fresh start to the master menu: %.4f s, max RSS %.1f MB\n", median(a), static_cast<double>(a_rss) / 1024);
  std::printf("a bare ncurses start:           %.4f s, max RSS %.1f MB\n", median(b), static_cast<double>(b_rss) / 1024);
  std::printf("ratio: %.2f - %.2f - %.2f (goal: within 2)\n", *std::min_element(ratio.begin(), ratio.end()), median(ratio),
              *std::max_element(ratio.begin(), ratio.end()));
  if (failed) std::printf("%d pairs ended with a status other than 0\n", failed);
  if (keep.empty()) fs::remove_all(home);
  return failed ? 1 : 0;
}
