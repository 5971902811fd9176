// ./pay91 the way an operator uses it: the first start installs the suite
// and asks for the company, later starts go straight to the master menu;
// the password change and the year-to-date deletion from the command line.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/data/check_history.h"
#include "common/data/employee.h"
#include "common/data/payroll_entry.h"
#include "common/data/tax_liability.h"
#include "common/data/year_to_date.h"
#include "platform/drives.h"
#include "tests/support/suite.h"
#include "tests/support/temp_home.h"
#include "tests/support/tmux_session.h"

namespace pay91 {
namespace {

using testing::TempHome;
using testing::TmuxSession;
namespace fs = std::filesystem;

// The first start may have to bring the build up to date.
constexpr double kStartSeconds = 120;
constexpr double kStepSeconds = 20;

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    environment = testing::suite_environment(home);
    // Build into the build folder these tests come from, not into another.
    environment["PAY91_BUILD_DIR"] = testing::program_disk().parent_path().string();
    program_folder = home.drive('C') / "PAY91";
  }
  std::unique_ptr<TmuxSession> start(const std::string& arguments = "") {
    std::string launcher = testing::shell_quote((fs::path(PAY91_SOURCE_DIR) / "pay91").string());
    return std::make_unique<TmuxSession>(launcher + (arguments.empty() ? "" : " " + arguments), environment,
                                         home.path());
  }
  // Installation with the defaults, then the company screen, to the menu.
  void first_use() {
    auto t = start();
    ASSERT_TRUE(t->wait_for("PAYROLL SETUP / INSTALLATION", kStartSeconds)) << t->screen();
    t->type("{F7}");
    ASSERT_TRUE(t->wait_for("ENTER COMPANY INFO", kStepSeconds)) << t->screen();
    t->type("{Down}ACME FARMS{Down}12 ORCHARD LANE{Down}FRESNO, CA 93701{Down}{Down}{Down}{Down}W{F7}");
    ASSERT_TRUE(t->wait_for("MASTER MENU", kStepSeconds)) << t->screen();
    t->type("{Ctrl-S}");
    ASSERT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
  }
  TempHome home;
  std::map<std::string, std::string> environment;
  fs::path program_folder;
};

TEST_F(Launcher, FirstUseInstallsAsksForTheCompanyAndLaterUsesGoStraightToTheMenu) {
  ASSERT_TRUE(fs::is_empty(home.path()));
  ASSERT_NO_FATAL_FAILURE(first_use());
  for (const char* program : {"1991MAIN", "SETUP", "WUTIL"})
    EXPECT_EQ(fs::status(program_folder / program).permissions() & fs::perms::owner_exec, fs::perms::owner_exec)
        << program;
  EXPECT_EQ(TempHome::read_file(program_folder / "DRIVE.FL"),
            "C:\\PAY91\\\r\nC:\\PAY91\\\r\nCOL\r\nLPT1:\r\nLPT1:\r\nSINGLE-COMPANY VERSION 1.05\r\n\r\n******\r\n");
  EXPECT_EQ(fs::file_size(program_folder / "000001.SET"), 333u);
  EXPECT_TRUE(fs::exists(program_folder / "BACK.BAT"));

  // The next start loads the company silently; its information can be
  // looked at and left unchanged.
  auto t = start();
  ASSERT_TRUE(t->wait_for("MASTER MENU", kStartSeconds)) << t->screen();
  t->type("{Up}{Up}{Ret}");
  ASSERT_TRUE(t->wait_for("MODIFY COMPANY INFO", kStepSeconds)) << t->screen();
  EXPECT_NE(t->screen().find("    Company Name / DBA: ACME FARMS"), std::string::npos) << t->screen();
  t->type("{F4}");
  ASSERT_TRUE(t->wait_for("MASTER MENU", kStepSeconds)) << t->screen();
  t->type("{Ctrl-S}");
  EXPECT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
}

TEST_F(Launcher, AbandoningTheInstallationLeavesNothingInstalled) {
  auto t = start();
  ASSERT_TRUE(t->wait_for("PAYROLL SETUP / INSTALLATION", kStartSeconds)) << t->screen();
  t->type("{F4}");
  EXPECT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
  EXPECT_FALSE(fs::exists(program_folder / "DRIVE.FL"));
}

TEST_F(Launcher, APasswordSetFromTheCommandLineIsAskedAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(first_use());
  auto change = start("SETUP PASSWORD");
  ASSERT_TRUE(change->wait_for("PLEASE ENTER NEW PASSWORD:", kStartSeconds)) << change->screen();
  change->type("Lion9{Ret}");
  ASSERT_TRUE(change->wait_for("PLEASE ENTER NEW PASSWORD AGAIN:", kStepSeconds)) << change->screen();
  change->type("Lion9{Ret}");
  ASSERT_EQ(change->wait_for_exit(kStepSeconds), 0) << change->screen();
  EXPECT_NE(change->screen().find("PASSWORD SET"), std::string::npos) << change->screen();
  EXPECT_EQ(TempHome::read_file(program_folder / "DRIVE.FL").find("Lion9"), std::string::npos);
  // Ctrl-C in the terminal is a key like any other, here the one that gives up.
  auto given_up = start("SETUP PASSWORD");
  ASSERT_TRUE(given_up->wait_for("Please enter existing password:", kStartSeconds)) << given_up->screen();
  given_up->type("Lion9{Ret}");
  ASSERT_TRUE(given_up->wait_for("PLEASE ENTER NEW PASSWORD:", kStepSeconds)) << given_up->screen();
  given_up->type("Tiger{Ctrl-C}");
  EXPECT_EQ(given_up->wait_for_exit(kStepSeconds), 1) << given_up->screen();
  EXPECT_NE(given_up->screen().find("PASSWORD NOT CHANGED"), std::string::npos) << given_up->screen();

  auto t = start();
  ASSERT_TRUE(t->wait_for("Please enter password:", kStartSeconds)) << t->screen();
  t->type("Lion9{Ret}");
  ASSERT_TRUE(t->wait_for("MASTER MENU", kStepSeconds)) << t->screen();
  EXPECT_EQ(t->screen().find("Lion9"), std::string::npos);
  t->type("{Ctrl-S}");
  EXPECT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
}

TEST_F(Launcher, DeleteYtdFromTheCommandLineClosesTheYearIntoItsFolder) {
  ASSERT_NO_FATAL_FAILURE(first_use());
  // Three employees with last year's figures, two waiting entries and twelve checks.
  const std::string year_to_date(3 * YearToDate::kLength, '9');
  home.write_file(program_folder / "000001.EMP", std::string(3 * kEmployeeRecordLength, 'E'));
  home.write_file(program_folder / "000001.YTD", year_to_date);
  home.write_file(program_folder / "000001.PAY", std::string(2 * kEntryRecordLength, ' '));
  home.write_file(program_folder / "000001.CHK", std::string(12 * kCheckHistoryRecordLength, ' '));
  home.write_file(program_folder / "000001.KEY", "     3     3     2           0          12  1012");
  home.write_file(program_folder / "000001.TAX", TaxLiability::new_record("000001").to_record().bytes());
  // Refused while the entries wait for a run.
  auto refused = start("SETUP DELETE YTD");
  ASSERT_EQ(refused->wait_for_exit(kStartSeconds), 1) << refused->screen();
  EXPECT_NE(refused->screen().find("2 ENTRIES WAIT FOR A PAYROLL RUN"), std::string::npos) << refused->screen();
  EXPECT_EQ(TempHome::read_file(program_folder / "000001.YTD"), year_to_date);
  // Once they are posted (gone), a Y closes the year.
  fs::remove(program_folder / "000001.PAY");
  home.write_file(program_folder / "000001.KEY", "     3     3     0     0     0     0    12  1012");
  auto t = start("SETUP DELETE YTD");
  ASSERT_TRUE(t->wait_for("DELETE THE YEAR-TO-DATE FILES NOW (Y/N)?", kStartSeconds)) << t->screen();
  t->type("Y");
  ASSERT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
  EXPECT_FALSE(fs::exists(program_folder / "000001.YTD"));
  EXPECT_EQ(TempHome::read_file(program_folder / "1991" / "000001.YTD"), year_to_date);
  EXPECT_EQ(TempHome::read_file(program_folder / "000001.KEY"), "     3     3     0     0     0     0     0     0");
}

// The host path of a command, or "" when there is none.
std::string command_path(const std::string& name) {
  std::string out;
  if (FILE* pipe = ::popen(("command -v " + name + " 2>/dev/null").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A machine without cmake, make and g++: the launcher sees only the few
// commands it runs itself, a package database where nothing is installed
// and an apt-get that records what it is asked and "installs" the tools.
class FreshMachine : public Launcher {
 protected:
  void SetUp() override {
    Launcher::SetUp();
    bin = home.path() / "host-bin";
    fs::create_directories(bin);
    for (const char* tool : {"bash", "env", "dirname", "mkdir", "flock", "nproc", "cat", "tail", "cmp", "cp", "mv",
                             "id", "grep"})
      if (std::string path = command_path(tool); !path.empty()) fs::create_symlink(path, bin / tool);
    script("dpkg-query", "exit 1\n");
    script("sudo", "exec \"$@\"\n");
    std::string ln = testing::shell_quote(command_path("ln"));
    std::string links;
    for (const char* tool : {"cmake", "make", "g++"})
      links += "  " + ln + " -sf " + testing::shell_quote(command_path(tool)) + " " +
               testing::shell_quote((bin / tool).string()) + "\n";
    script("apt-get", "echo \"$*\" >> " + testing::shell_quote(apt_log().string()) + "\n" +
                          "if [ \"$1\" = install ]; then\n" + links + "fi\n");
    environment["PATH"] = bin.string();
  }
  void script(const std::string& name, const std::string& body) {
    home.write_file(bin / name, "#!/bin/sh\n" + body);
    fs::permissions(bin / name, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }
  fs::path apt_log() const { return home.path() / "apt.log"; }
  fs::path bin;
};

TEST_F(FreshMachine, TheFirstStartInstallsWhatTheBuildNeedsThenShowsTheInstallationScreen) {
  ASSERT_FALSE(command_path("cmake").empty());
  auto t = start();
  ASSERT_TRUE(t->wait_for("PAYROLL SETUP / INSTALLATION", kStartSeconds)) << t->screen();
  EXPECT_EQ(TempHome::read_file(apt_log()),
            "update -qq\n"
            "install -y -qq cmake g++ make pkg-config libncurses-dev libcrypt-dev libhpdf-dev libgtest-dev tmux "
            "poppler-utils hledger\n");
  t->type("{F4}");
  EXPECT_EQ(t->wait_for_exit(kStepSeconds), 0) << t->screen();
}

}  // namespace
}  // namespace pay91
