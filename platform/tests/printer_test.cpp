#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace pay91 {
namespace {

using testing::ScopedEnv;
using testing::TempHome;

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() { fs::create_directories(program_folder); }

  Printer open(std::string_view device, int width = 90, std::string_view options = "") {
    return Printer::open(device, width, options, program_folder, [this](const PrinterFailure& f) {
      offline.push_back(f.error_number);
      reasons.push_back(f.reason);
      return answer;
    });
  }

  TempHome home;
  fs::path program_folder = home.drive('C') / "PAY91";
  std::vector<int> offline;                    // the off-line questions asked
  std::vector<std::string> reasons;            // with their reasons
  OfflineAnswer answer = OfflineAnswer::go_on;  // and the operator's answer
  // No port of the test machine's own settings may leak into a test.
  ScopedEnv lpt1{"PAY91_LPT1", std::nullopt}, lpt2{"PAY91_LPT2", std::nullopt},
      lpt3{"PAY91_LPT3", std::nullopt}, com1{"PAY91_COM1", std::nullopt}, com2{"PAY91_COM2", std::nullopt},
      fail1{"PAY91_FAIL_LPT1", std::nullopt};
};

TEST_F(PrinterTest, UnsetPortIsPrnFileInProgramFolderWrittenToItsEnd) {
  home.write_file(program_folder / "LPT1.PRN", "old page\r\n");
  for (const char* text : {"first", "second"}) {
    Printer p = open("LPT1:");
    EXPECT_TRUE(p.is_port());
    EXPECT_EQ(p.print_line(text), 0);
    EXPECT_NO_THROW(p.close());
  }
  EXPECT_EQ(TempHome::read_file(program_folder / "LPT1.PRN"), "old page\r\nfirst\r\nsecond\r\n");

  Printer com = open("com2:", 140, "CS,LF");
  com.print("x");
  com.close();
  EXPECT_EQ(TempHome::read_file(program_folder / "COM2.PRN"), "x");
}

// A job that got through tells where it went, for the operator; one that
// did not (a command that failed, a job never closed) tells nothing.
TEST_F(PrinterTest, AJobClosedTellsWhereItWent) {
  ScopedEnv device("PAY91_LPT2", "/dev/null");
  ScopedEnv command("PAY91_LPT3", "|cat >/dev/null");
  ScopedEnv failing("PAY91_COM1", "|cat >/dev/null; exit 1");
  struct Case {
    const char* device;
    std::string told;  // "" for nothing
  };
  const Case cases[] = {
      {"LPT1:", "LPT1: FILE " + (program_folder / "LPT1.PRN").string()},
      {"LPT2:", "LPT2: DEVICE /dev/null"},
      {"LPT3:", "LPT3: COMMAND cat >/dev/null"},
      {"C:\\PAY91\\CHECKS.PRN", "FILE " + (program_folder / "CHECKS.PRN").string()},
      {"COM1:", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> told;
    PrintJob job;
    job.printed = [&](const std::string& where) { told.push_back(where); };
    answer = OfflineAnswer::abandon;
    Printer p = Printer::open(c.device, 90, "", program_folder, [this](const PrinterFailure&) { return answer; }, job);
    p.print_line("REGISTER");
    try {
      p.close();
    } catch (const PrintAbandoned&) {
    }
    EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told}) << c.device;
  }
  std::vector<std::string> told;
  PrintJob job;
  job.printed = [&](const std::string& where) { told.push_back(where); };
  { Printer never_closed = Printer::open("LPT1:", 90, "", program_folder, nullptr, job); }
  EXPECT_TRUE(told.empty());
}

TEST_F(PrinterTest, PortNamedByEnvironmentIsThatFile) {
  fs::path target = home.path() / "office.out";
  ScopedEnv port("PAY91_LPT2", target.string());
  Printer p = open("LPT2:");
  p.print_line("REGISTER");
  p.close();
  EXPECT_EQ(TempHome::read_file(target), "REGISTER\r\n");
  EXPECT_FALSE(fs::exists(program_folder / "LPT2.PRN"));
}

TEST_F(PrinterTest, OtherDeviceTextIsDiskFileCreatedAnew) {
  struct Case {
    std::string device;
    fs::path file;
  };
  const std::vector<Case> cases = {
      {"C:\\PAY91\\checks.prn", program_folder / "CHECKS.PRN"},
      {"report.txt", home.path() / "REPORT.TXT"},
      {(home.path() / "host-name.txt").string(), home.path() / "host-name.txt"},
  };
  for (const auto& c : cases) {
    home.write_file(c.file, "an earlier report that is much longer\r\n");
    Printer p = open(c.device, 10);
    EXPECT_FALSE(p.is_port()) << c.device;
    p.print_line("a line that is longer than the ten columns of the port width");
    p.close();
    EXPECT_EQ(TempHome::read_file(c.file), "a line that is longer than the ten columns of the port width\r\n")
        << c.device;
  }
}

// A disk file that cannot be made is a file error; a port that cannot be
// opened (its file in a folder that does not exist, a folder in its
// file's place) is a printer that is off-line: the question with the
// reason, then it is opened again once the operator has put it right, or
// Esc gives the print up.
TEST_F(PrinterTest, APortThatCannotBeOpenedIsOffLineUntilPutRightOrGivenUp) {
  try {
    open("Q:\\CHECKS.PRN");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kPathNotFound);
  }
  const fs::path folder = home.path() / "printer";
  const fs::path file = folder / "lp0";
  ScopedEnv port("PAY91_LPT3", file.string());
  struct Case {
    std::string what;
    std::function<void()> arrange, put_right;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder that does not exist", [] {}, [&] { fs::create_directories(folder); },
       "LPT3 (" + file.string() + ") cannot be opened: No such file or directory."},
      {"a folder in the file's place", [&] { fs::create_directories(file); }, [&] { fs::remove(file); },
       "LPT3 (" + file.string() + ") cannot be opened: Is a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    c.arrange();
    offline.clear();
    reasons.clear();
    Printer p = Printer::open("LPT3:", 90, "", program_folder, [&](const PrinterFailure& f) {
      reasons.push_back(f.reason);
      c.put_right();
      return OfflineAnswer::go_on;
    });
    p.print_line("PRINTED");
    p.close();
    EXPECT_EQ(reasons, std::vector<std::string>{c.reason});
    EXPECT_EQ(TempHome::read_file(file), "PRINTED\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove_all(folder);
    c.arrange();
    answer = OfflineAnswer::abandon;
    EXPECT_THROW(open("LPT3:"), PrintAbandoned);
    EXPECT_EQ(offline, std::vector<int>{err::kDeviceUnavailable});
    answer = OfflineAnswer::go_on;
  }
}

// A printer command that never reads, or never ends, holds nothing up for
// longer than the printer's wait: the off-line question with the reason;
// Esc gives the print up and ends the command.
TEST_F(PrinterTest, APrinterCommandThatTakesNothingIsOffLineAndEscEndsIt) {
  ScopedEnv wait("PAY91_PRINTER_WAIT", "0.2");
  const fs::path pid_file = home.path() / "command.pid";
  ScopedEnv pipe("PAY91_LPT2", "|echo $$ >'" + pid_file.string() + "'; exec sleep 1000");
  const std::string command = "The command of LPT2 (echo $$ >'" + pid_file.string() + "'; exec sleep 1000)";
  // The command started by a first small print, once it has written its
  // process number (a whole line).
  auto started_command = [&](Printer& p) {
    std::error_code ignored;
    fs::remove(pid_file, ignored);
    EXPECT_EQ(p.print("A"), 0);
    std::string text;
    for (int tries = 0; tries < 1000 && !text.ends_with('\n'); ++tries) {
      ::usleep(10'000);
      if (fs::exists(pid_file)) text = TempHome::read_file(pid_file);
    }
    return text.ends_with('\n') ? static_cast<pid_t>(std::stol(text)) : pid_t{-1};
  };
  auto ended = [](pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; };
  // More than a pipe holds: the output itself waits in vain.
  {
    answer = OfflineAnswer::abandon;
    Printer p = open("LPT2:");
    const pid_t pid = started_command(p);
    ASSERT_GT(pid, 0) << "the command wrote no process number";
    EXPECT_THROW(p.print(std::string(1 << 20, 'x')), PrintAbandoned);
    EXPECT_EQ(offline, std::vector<int>{err::kDeviceTimeout});
    EXPECT_EQ(reasons, std::vector<std::string>{command + " has taken nothing for 200 milliseconds."});
    EXPECT_TRUE(ended(pid));
  }
  // A short print fits the pipe: the command does not end after it.
  offline.clear();
  reasons.clear();
  {
    Printer p = Printer::open("LPT2:", 90, "", program_folder, [&](const PrinterFailure& f) {
      reasons.push_back(f.reason);
      return reasons.size() < 2 ? OfflineAnswer::go_on : OfflineAnswer::abandon;
    });
    const pid_t pid = started_command(p);
    ASSERT_GT(pid, 0) << "the command wrote no process number";
    p.print_line(" CHECK");
    EXPECT_THROW(p.close(), PrintAbandoned);
    EXPECT_EQ(reasons, std::vector<std::string>(2, command + " has not ended 200 milliseconds after the print."));
    EXPECT_TRUE(ended(pid));
  }
}

TEST_F(PrinterTest, PortWrapsLinesAtItsWidth) {
  Printer p = open("LPT1:", 10);
  p.print_line("0123456789ABCDEFGHIJ0123");  // two and a half widths
  p.print_line("0123456789");                // exactly the width: no empty line
  p.print("01234");
  p.print("56789X");  // the column carries over from one output to the next
  p.print("\r\n");
  p.print("\x1b" "E");  // a control byte takes no column, the letter does
  p.print_line("123456789Y");
  p.print("0123");
  p.print_line("456789");  // fills the width from where the head stands
  p.close();
  EXPECT_EQ(TempHome::read_file(program_folder / "LPT1.PRN"),
            "0123456789\r\nABCDEFGHIJ\r\n0123\r\n"
            "0123456789\r\n"
            "0123456789\r\nX\r\n"
            "\x1b" "E123456789\r\nY\r\n"
            "0123456789\r\n");
}

TEST_F(PrinterTest, OutputIsCodePage437) {
  Printer p = open("LPT1:", 140);
  p.print_line("┌─┐│└┘█ ↑↓→← é½");
  p.close();
  EXPECT_EQ(TempHome::read_file(program_folder / "LPT1.PRN"),
            "\xDA\xC4\xBF\xB3\xC0\xD9\xDB \x18\x19\x1A\x1B \x82\xAB\r\n");
}

TEST_F(PrinterTest, FailCounterMakesFirstOutputsFailThenOutputResumes) {
  ScopedEnv fail("PAY91_FAIL_LPT1", "2");
  Printer p = open("LPT1:");
  EXPECT_EQ(p.print_line("lost 1"), err::kDeviceTimeout);
  EXPECT_EQ(p.print("lost 2"), err::kDeviceTimeout);
  EXPECT_EQ(p.print_line("printed"), 0);
  EXPECT_NO_THROW(p.close());
  EXPECT_EQ(offline, (std::vector<int>{24, 24}));
  EXPECT_EQ(TempHome::read_file(program_folder / "LPT1.PRN"), "printed\r\n");
  EXPECT_STREQ(std::getenv("PAY91_FAIL_LPT1"), "0");

  // Another port is not affected.
  Printer other = open("LPT2:");
  EXPECT_EQ(other.print_line("fine"), 0);
}

TEST_F(PrinterTest, WriteFailuresOfPortAreOfflineErrorsOfDiskFileThrown) {
  ScopedEnv full("PAY91_LPT1", "/dev/full");
  Printer port = open("LPT1:");
  EXPECT_EQ(port.print_line("no paper"), err::kOutOfPaper);
  EXPECT_EQ(offline, std::vector<int>{err::kOutOfPaper});

  Printer file = open("/dev/full");
  try {
    file.print_line("disk full");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kDiskFull);
  }
  EXPECT_EQ(offline.size(), 1u);
}

// A printer that is a plain disk file, as a port or by its name, is written
// in large pieces: what was printed is in the file once it is flushed (the
// operator is to look at it) and when the job ends, and a large print does
// not wait for its end.
TEST_F(PrinterTest, APlainFileHasWhatWasPrintedOnceFlushedAndAtTheEnd) {
  const fs::path report = home.path() / "report.prn";
  for (const std::string& device : {std::string("LPT1:"), report.string()}) {
    SCOPED_TRACE(device);
    fs::path file = device == "LPT1:" ? program_folder / "LPT1.PRN" : report;
    Printer p = open(device, 0);
    p.print_line("ALIGNMENT PATTERN");
    p.flush();
    EXPECT_EQ(TempHome::read_file(file), "ALIGNMENT PATTERN\r\n");
    const std::string line(98, 'X');
    for (int n = 0; n < 1000; ++n) p.print_line(line);
    EXPECT_GE(TempHome::read_file(file).size(), 64u * 1024u);
    p.print_line("LAST");
    p.close();
    std::string all = TempHome::read_file(file);
    EXPECT_EQ(all.size(), 19u + 1000u * 100u + 6u);
    EXPECT_TRUE(all.ends_with(line + "\r\nLAST\r\n"));
    fs::remove(file);
  }
}

// When a plain file cannot take the output (here: beyond the largest file
// the process may write), the print fails with the disk's error, at the
// latest when it ends; never an off-line question, never a job that ends
// as if printed.
TEST_F(PrinterTest, APlainFileThatCannotTakeTheOutputFailsAsADiskError) {
  for (const std::string& device : {std::string("LPT1:"), (home.path() / "report.prn").string()}) {
    SCOPED_TRACE(device);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{1000, 1000};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      try {
        Printer p = open(device, 0);
        for (int n = 0; n < 100; ++n) p.print_line(std::string(48, 'X'));
        p.close();
      } catch (const RuntimeError& e) {
        ::_exit(e.number() == err::kDiskFull && offline.empty() ? 10 : 20);
      } catch (const PrintAbandoned&) {
        ::_exit(30);
      } catch (...) {
        ::_exit(40);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10) << "0: printed as if whole, 20: asked off-line or another error, 30: given up, 40: another failure";
  }
}

// A port's plain file whose disk reports an input/output error asks the
// off-line question; what it could not write it holds, and a key writes it
// again: at the close, or with the output that met the failure, which is
// repeated when ready. Esc gives the print up: nothing is told as printed.
TEST_F(PrinterTest, APortsPlainFileKeepsWhatAFailureLeftUnwrittenForTheNextKey) {
  const fs::path file = program_folder / "LPT1.PRN";
  const std::string line(98, 'X');
  struct Case {
    const char* what;
    int lines;  // 1000 lines of 100 bytes fill a piece before the close
    OfflineAnswer answer;
    bool printed;
  };
  const Case cases[] = {
      {"the close meets the failure", 3, OfflineAnswer::go_on, true},
      {"a piece meets the failure", 1000, OfflineAnswer::go_on, true},
      {"given up at the close", 3, OfflineAnswer::abandon, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    offline.clear();
    answer = c.answer;
    std::vector<std::string> told;
    PrintJob job;
    job.printed = [&](const std::string& where) { told.push_back(where); };
    Printer p = Printer::open("LPT1:", 0, "", program_folder, [this](const PrinterFailure& f) {
      offline.push_back(f.error_number);
      return answer;
    }, job);
    file_faults::arm(1, file_faults::Mode::fail_io, "LPT1.PRN");
    std::string expected;
    for (int n = 0; n < c.lines; ++n) {
      const std::string text = std::to_string(n) + line.substr(std::to_string(n).size());
      p.print_line_when_ready(text);
      expected += text + "\r\n";
    }
    if (c.printed) {
      EXPECT_NO_THROW(p.close());
      const std::string written = TempHome::read_file(file);
      EXPECT_TRUE(written == expected) << written.size() << " bytes written of " << expected.size();
      EXPECT_EQ(told, std::vector<std::string>{"LPT1: FILE " + file.string()});
    } else {
      EXPECT_THROW(p.close(), PrintAbandoned);
      EXPECT_EQ(TempHome::read_file(file), "");
      EXPECT_TRUE(told.empty());
    }
    file_faults::disarm();
    EXPECT_EQ(offline, std::vector<int>{err::kDeviceIo});
  }
}

TEST_F(PrinterTest, PipeCommandReceivesOutput) {
  fs::path out = home.path() / "piped.txt";
  ScopedEnv pipe("PAY91_LPT1", "|cat > '" + out.string() + "'");
  Printer p = open("LPT1:", 90);
  p.print_line("CHECK 00123");
  p.print_line("└─┘");
  EXPECT_NO_THROW(p.close());
  EXPECT_EQ(TempHome::read_file(out), "CHECK 00123\r\n\xC0\xC4\xD9\r\n");
  EXPECT_TRUE(offline.empty());
}

// Waits until the file has `lines` lines (a command runs beside the test).
bool wait_for_lines(const fs::path& file, std::size_t lines) {
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(file)) {
      std::string text = TempHome::read_file(file);
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return true;
    }
    ::usleep(10000);
  }
  return false;
}

// A command that has ended, could not run, or ends with a failure: the
// print never passes for one that got through, and nothing waits for ever.
TEST_F(PrinterTest, PipeCommandThatFailsNeverPassesForSuccess) {
  for (const char* command : {"|false", "|exit 1", "|no-such-printer-command-of-pay91", "|cat >/dev/null; exit 1"}) {
    SCOPED_TRACE(command);
    offline.clear();
    ScopedEnv pipe("PAY91_LPT1", command);
    Printer p = open("LPT1:");
    for (int i = 0; i < 3; ++i) p.print_line("CHECK 00123");
    try {
      p.close();
      ADD_FAILURE() << "the print passed for one that got through";
    } catch (const PrintAbandoned& e) {
      EXPECT_EQ(e.error_number(), err::kDeviceIo);
    }
    // Outputs that found the command gone were device faults; the close
    // that found the print lost is a device I/O error.
    ASSERT_FALSE(offline.empty());
    EXPECT_EQ(offline.back(), err::kDeviceIo);
    for (std::size_t i = 0; i + 1 < offline.size(); ++i) EXPECT_EQ(offline[i], err::kDeviceFault);
  }
}

TEST_F(PrinterTest, PipeCommandThatHasEndedIsStartedAgainByTheNextOutput) {
  fs::path starts = home.path() / "starts.txt";
  // The command closes its input at once: every line it is sent is refused.
  ScopedEnv pipe("PAY91_LPT1", "|exec 0<&-; echo started >> '" + starts.string() + "'");
  Printer p = open("LPT1:");
  EXPECT_EQ(p.print(""), 0);  // starts the command
  ASSERT_TRUE(wait_for_lines(starts, 1));
  EXPECT_EQ(p.print_line("refused"), err::kDeviceFault);
  EXPECT_EQ(offline, std::vector<int>{err::kDeviceFault});
  EXPECT_EQ(p.print(""), 0);  // after the operator's key: started again
  ASSERT_TRUE(wait_for_lines(starts, 2));
  EXPECT_EQ(p.print_line("refused again"), err::kDeviceFault);
  // The last output found the command gone: the print did not get through.
  EXPECT_THROW(p.close(), PrintAbandoned);
  EXPECT_EQ(offline, (std::vector<int>{err::kDeviceFault, err::kDeviceFault, err::kDeviceIo}));
}

TEST_F(PrinterTest, EscAtTheOfflineQuestionGivesUpThePrint) {
  ScopedEnv fail("PAY91_FAIL_LPT1", "1");
  answer = OfflineAnswer::abandon;
  Printer p = open("LPT1:");
  try {
    p.print_line("lost");
    FAIL() << "the print went on";
  } catch (const PrintAbandoned& e) {
    EXPECT_EQ(e.error_number(), err::kDeviceTimeout);
  }
  EXPECT_EQ(offline, std::vector<int>{err::kDeviceTimeout});

  // A failed close is given up whatever the operator answers.
  ScopedEnv pipe("PAY91_LPT2", "|cat >/dev/null; exit 1");
  answer = OfflineAnswer::go_on;
  Printer command = open("LPT2:");
  command.print_line("taken, then lost");
  EXPECT_THROW(command.close(), PrintAbandoned);
}

TEST_F(PrinterTest, AnOutputWhenReadyIsRepeatedUntilThePrinterTakesIt) {
  ScopedEnv fail("PAY91_FAIL_LPT1", "2");
  Printer p = open("LPT1:");
  p.print_line_when_ready("FIRST LINE");
  p.close();
  EXPECT_EQ(offline, (std::vector<int>{err::kDeviceTimeout, err::kDeviceTimeout}));
  EXPECT_EQ(TempHome::read_file(program_folder / "LPT1.PRN"), "FIRST LINE\r\n");
}

// A serial port that is a terminal device gets the line settings of its
// device text. (A pseudo terminal keeps its own word length and parity, so
// the rate and the stop bits show that the settings were made.)
TEST_F(PrinterTest, SerialTerminalGetsLineSettings) {
  struct Case {
    std::string device;
    speed_t speed;
    bool two_stop;
  };
  const std::vector<Case> cases = {
      {"COM1:1200,E,7,2,", B1200, true},
      {"COM1: 300,N,8,1,", B300, false},
      {"COM1:9600,O,8,1,", B9600, false},
  };
  for (const auto& c : cases) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string slave = ::ptsname(master);
    ScopedEnv port("PAY91_COM1", slave);
    Printer p = open(c.device, 90, "CS,LF");
    int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), c.speed) << c.device;
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.two_stop) << c.device;
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u) << c.device;
    EXPECT_EQ(tio.c_oflag & OPOST, 0u) << c.device;
    EXPECT_EQ(p.print_line("ok"), 0);
    char buf[16] = {};
    EXPECT_EQ(::read(master, buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), "ok\r\n");
    p.close();
    ::close(fd);
    ::close(master);
  }
}

TEST_F(PrinterTest, SerialOptionsAreCheckedOnlyOnTerminalDevices) {
  fs::path target = home.path() / "com.out";
  ScopedEnv port("PAY91_COM2", target.string());
  EXPECT_NO_THROW(open("COM2:1234,Q,9,3,", 90, "CS,LF"));

  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ::grantpt(master);
  ::unlockpt(master);
  ScopedEnv tty("PAY91_COM2", std::string(::ptsname(master)));
  try {
    open("COM2:1234,N,8,1,", 90, "CS,LF");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kBadFileName);
  }
  ::close(master);
}

}  // namespace
}  // namespace pay91
