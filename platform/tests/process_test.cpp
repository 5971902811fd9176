#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace pay91 {
namespace {

using testing::ScopedEnv;
using testing::TempHome;

constexpr const char* kReceiverReport = "PAY91_TEST_RECEIVER_REPORT";

std::string arguments_of_this_process() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  std::size_t first_end = all.find('\0');
  for (std::size_t i = first_end + 1; i < all.size(); ++i) out += all[i] == '\0' ? '|' : all[i];
  return out;
}

// The test program started by a hand-over plays the receiving program: it
// takes the handed-over bytes, writes what it saw to the report file and
// ends before any test runs.
int play_receiving_program() {
  const char* report_path = std::getenv(kReceiverReport);
  if (!report_path) return 0;
  std::ostringstream report;
  const char* fd_text = std::getenv("PAY91_SHARED_FD");
  int fd = fd_text ? std::atoi(fd_text) : -1;
  try {
    auto bytes = take_handed_over_bytes();
    report << (bytes ? "bytes[" + *bytes + "]" : std::string("no bytes")) << "\n";
  } catch (const RuntimeError& e) {
    report << "error " << e.number() << "\n";
  }
  report << "variable " << (std::getenv("PAY91_SHARED_FD") ? "kept" : "removed") << "\n";
  report << "descriptor " << (fd >= 0 && ::fcntl(fd, F_GETFD) != -1 ? "open" : "closed") << "\n";
  report << "arguments " << arguments_of_this_process() << "\n";
  std::ofstream(report_path, std::ios::binary) << report.str();
  std::_Exit(0);
}

[[maybe_unused]] const int receiving_program = play_receiving_program();

// Runs `exec_program` in a child process; the child's exit status is 100
// plus the error number when the hand-over could not start the program.
int hand_over_in_child(const std::string& dos_name, const std::string& bytes,
                       const std::vector<std::string>& args, const fs::path& report) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv(kReceiverReport, report.c_str(), 1);
    int number = exec_program(dos_name, bytes, args);
    std::_Exit(100 + number);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The test program itself, installed on drive C as the named program.
void install_self_as(const fs::path& file) {
  fs::create_directories(file.parent_path());
  fs::create_symlink(fs::read_symlink("/proc/self/exe"), file);
}

TEST(HandOver, BytesReachTheNextProgramThroughInheritedDescriptor) {
  TempHome home;
  install_self_as(home.drive('C') / "PAY91" / "WEDIT");
  fs::path report = home.path() / "report.txt";
  std::string block("COMPANY\0\x01\xff" "000001\r\n", 17);

  EXPECT_EQ(hand_over_in_child("c:\\pay91\\wedit.exe", block, {"DELETE YTD", "x"}, report), 0);
  EXPECT_EQ(TempHome::read_file(report), "bytes[" + block + "]\n"
                                         "variable removed\n"
                                         "descriptor closed\n"
                                         "arguments DELETE YTD|x|\n");
}

TEST(HandOver, StartFromCommandLineHasNoBytes) {
  ScopedEnv none("PAY91_SHARED_FD", std::nullopt);
  EXPECT_EQ(take_handed_over_bytes(), std::nullopt);
}

TEST(HandOver, DescriptorThatIsNoHandOverBlockIsError) {
  ScopedEnv terminal("PAY91_SHARED_FD", "987");  // not open
  try {
    take_handed_over_bytes();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadFileNumber);
  }
  EXPECT_EQ(std::getenv("PAY91_SHARED_FD"), nullptr);
}

TEST(HandOver, ProgramThatCannotStartReturnsItsErrorNumber) {
  TempHome home;
  fs::path folder = home.drive('C') / "PAY91";
  fs::create_directories(folder);
  home.write_file(folder / "WLIST", "not a program");
  fs::permissions(folder / "WLIST", fs::perms::owner_read | fs::perms::owner_write);
  ScopedEnv none("PAY91_SHARED_FD", std::nullopt);

  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {
      {"C:\\PAY91\\WRUN91", err::kFileNotFound},
      {"Q:\\PAY91\\WRUN91", err::kPathNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exec_program(c.name, "block"), c.number) << c.name;
    EXPECT_EQ(std::getenv("PAY91_SHARED_FD"), nullptr) << c.name;
  }
  // A file that may not be run (tried in a child: root may run anything
  // with an execute bit, so this file has none).
  EXPECT_EQ(hand_over_in_child("C:\\PAY91\\WLIST", "block", {}, home.path() / "unused"),
            100 + err::kPermissionDenied);
}

TEST(HandOver, ExecutableIsUpperCaseHostPathWithoutExe) {
  TempHome home;
  fs::path c = home.drive('C');
  EXPECT_EQ(program_executable("C:\\PAY91\\1991MAIN.EXE"), (c / "PAY91" / "1991MAIN").string());
  EXPECT_EQ(program_executable("c:\\pay91\\Wrun91.exe"), (c / "PAY91" / "WRUN91").string());
  EXPECT_EQ(program_executable("C:\\PAY91\\WUTIL"), (c / "PAY91" / "WUTIL").string());
  EXPECT_EQ(program_executable("wutil"), (home.path() / "WUTIL").string());
}

}  // namespace
}  // namespace pay91
