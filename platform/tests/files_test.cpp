// Drives, DOS names and the files of fixed records and lines.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <sys/stat.h>

#include <unistd.h>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace pay91 {
namespace {

using testing::TempHome;

// Runs f and turns its outcome into a number that can be compared: the number of the RuntimeError
// it threw, or 0 when it returned. Only RuntimeError is caught, so an exception of another type
// leaves this helper and fails the test that called it.
int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(Drives, DosNamesBecomeUpperCaseHostPathsInTheDriveFolders) {
  TempHome home;
  EXPECT_EQ(host_path("C:\\pay91\\000001.emp"), home.path() / "C" / "PAY91" / "000001.EMP");
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "C"));  // drive C is made on first use
  // A name without a drive is taken from the current folder of the process, and is put in upper
  // case too.
  EXPECT_EQ(host_path("back.bat"), std::filesystem::current_path() / "BACK.BAT");
  // Unlike C, drive A is not made on first use: it is an error until its folder is there, and then
  // the same letter works in either case.
  EXPECT_EQ(error_of([] { host_path("A:\\X"); }), err::kPathNotFound);
  std::filesystem::create_directories(home.path() / "A");
  EXPECT_EQ(host_path("a:\\x"), home.path() / "A" / "X");
  // The variable puts drive D in a folder of its own. Only the DOS part becomes upper case, so
  // "elsewhere" keeps its small letters. The closing backslash must go, since two paths that
  // differ in a trailing separator are not equal.
  testing::ScopedEnv d("PAY91_DRIVE_D", (home.path() / "elsewhere").string());
  EXPECT_EQ(host_path("D:\\PAY91\\"), home.path() / "elsewhere" / "PAY91");
}

TEST(Drives, TheCurrentFolderReadsBackAsDriveAndPath) {
  TempHome home;
  std::filesystem::create_directories(home.path() / "C" / "PAY91");
  change_directory("C:\\PAY91");
  EXPECT_EQ(current_dos_directory(), "C:\\PAY91");
  // The root keeps its backslash when read back, while a folder under it has none at the end.
  change_directory("C:\\");
  EXPECT_EQ(current_dos_directory(), "C:\\");
  EXPECT_EQ(error_of([] { change_directory("C:\\NOWHERE"); }), err::kPathNotFound);
}

TEST(RandomFile, ReadsBlanksPastTheEndAndWritesWholeRecords) {
  TempHome home;
  auto path = home.path() / "TEST.DAT";
  RandomFile file(path, 4);
  EXPECT_EQ(file.read(1), "    ");  // a missing file reads as empty
  EXPECT_FALSE(file_exists(path));  // and is not made by reading
  file.write(1, "ABCDEFG");         // cut to the record length
  file.write(2, "X");               // padded with blanks
  // Records stand one after the other with no line ends: "ABCD" and "X" with three blanks are 8
  // bytes, which at length 4 count as 2 records.
  EXPECT_EQ(TempHome::read_file(path), "ABCDX   ");
  EXPECT_EQ(file.record_count(), 2);
  EXPECT_EQ(file.read(3), "    ");
}

TEST(RandomFile, AWriteFarPastTheEndLeavesBlankRecordsBetween) {
  TempHome home;
  auto path = home.path() / "TEST.DAT";
  home.write_file(path, "ABCDEF");  // one record and a half
  RandomFile file(path, 4);
  // Record 2 begins at byte 4 and only "EF" is there, so a partial record is filled with blanks on
  // reading.
  EXPECT_EQ(file.read(2), "EF  ");
  // Record 4 begins at byte (4 - 1) * 4 = 12 and the file ends at byte 6, so bytes 6 to 11 must
  // become the six blanks expected below.
  file.write(4, "WXYZ");
  EXPECT_EQ(TempHome::read_file(path), "ABCDEF" + std::string(6, ' ') + "WXYZ");
}

TEST(RandomFile, BadRecordNumbersAndMissingFoldersAreErrors) {
  TempHome home;
  RandomFile file(home.path() / "TEST.DAT", 4);
  // Records are counted from 1, so 0 is refused just as a negative number is, in reading and in
  // writing.
  EXPECT_EQ(error_of([&] { file.read(0); }), err::kBadRecordNumber);
  EXPECT_EQ(error_of([&] { file.write(-1, "x"); }), err::kBadRecordNumber);
  // The missing folder is reported when the file is opened, though a missing file in a folder that
  // exists is no error there.
  EXPECT_EQ(error_of([&] { RandomFile(home.path() / "NO" / "TEST.DAT", 4); }), err::kPathNotFound);
}

TEST(LineFiles, LinesAreReadWithEitherLineEndAndWrittenWithCrLf) {
  TempHome home;
  auto path = home.path() / "LINES.TXT";
  home.write_file(path, "ONE\r\nTWO\nTHREE");
  EXPECT_EQ(read_lines(path), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
  // Each line gets its own CR LF, the last one too, and an empty line is a bare CR LF.
  replace_lines(path, {"A", "", "B"});
  EXPECT_EQ(TempHome::read_file(path), "A\r\n\r\nB\r\n");
  EXPECT_EQ(error_of([&] { read_lines(home.path() / "NONE.TXT"); }), err::kFileNotFound);
}

TEST(LineFiles, AFailedReplacementLeavesTheOldFile) {
  TempHome home;
  auto path = home.path() / "DRIVE.FL";
  home.write_file(path, "old");
  // The folder cannot take the file written beside: the old file stays.
  std::filesystem::create_directory(home.path() / "DRIVE.FL.NEW" += std::to_string(::getpid()));
  // Whichever error comes is accepted; what matters is that the failure is reported and the old
  // contents are untouched.
  EXPECT_NE(error_of([&] { replace_file(path, "new"); }), 0);
  EXPECT_EQ(TempHome::read_file(path), "old");
}

TEST(Files, DeletingAndSizes) {
  TempHome home;
  auto path = home.path() / "X.DAT";
  EXPECT_FALSE(delete_file_if_exists(path));
  EXPECT_EQ(error_of([&] { delete_file(path); }), err::kFileNotFound);
  // The namespace is written out because the argument is a std::filesystem::path: a bare file_size
  // would also find std::filesystem::file_size and be ambiguous.
  EXPECT_EQ(error_of([&] { pay91::file_size(path); }), err::kFileNotFound);
  home.write_file(path, "12345");
  EXPECT_EQ(pay91::file_size(path), 5u);
  EXPECT_TRUE(delete_file_if_exists(path));
}

// Two files compared piece by piece, as the start compares the working
// copies with their masters.
TEST(Files, SameContentsComparesTheBytesOfTwoFiles) {
  TempHome home;
  const std::string several_pieces(200 * 1024, 'x');
  struct Case {
    const char* what;
    std::string a, b;
    bool same;
  };
  // Dropping the first byte and adding "y" keeps the length at 204800, so the sizes cannot settle
  // that case and the last byte must be reached. In the next case every byte of the shorter file
  // matches, and only the length tells them apart.
  const Case cases[] = {
      {"the same bytes over several pieces", several_pieces, several_pieces, true},
      {"the last byte of a later piece differs", several_pieces, several_pieces.substr(1) + "y", false},
      {"one is longer", several_pieces, several_pieces + "x", false},
      {"both empty", "", "", true},
  };
  const auto a = home.path() / "000001.EMP", b = home.path() / "000001.WRK";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home.write_file(a, c.a);
    home.write_file(b, c.b);
    EXPECT_EQ(same_contents(a, b), c.same);
  }
  // A missing file is an error here, not a plain "different".
  EXPECT_EQ(error_of([&] { same_contents(a, home.path() / "000001.BAK"); }), err::kFileNotFound);
}

// Only "no such file" is a missing file: a status, an open, a read or a
// close that fails is the error it is, naming the file.
TEST(Files, ACallThatFailsIsAnErrorOfTheFileNeverAMissingFile) {
  TempHome home;
  const auto path = home.path() / "000001.YTD";
  home.write_file(path, std::string(458, ' '));
  struct Case {
    const char* what;
    long nth;  // the failing call of the operation
    std::function<void()> operation;
    int error;
  };
  // The numbers follow the order of the host calls inside each operation. For read_file, call 1 is
  // the open, 2 a read and 4 the close; a record file is opened inside its lambda, so its open is
  // call 1 and the read or size is call 2. A change that adds or drops a call shifts these
  // numbers.
  const Case cases[] = {
      {"does it exist", 1, [&] { file_exists(path); }, err::kDeviceIo},
      {"is it a folder", 1, [&] { folder_exists(path); }, err::kDeviceIo},
      {"its size", 1, [&] { pay91::file_size(path); }, err::kDeviceIo},
      {"opening it to read it", 1, [&] { read_file(path); }, err::kDeviceIo},
      {"reading it", 2, [&] { read_file(path); }, err::kDeviceIo},
      {"closing it after reading", 4, [&] { read_file(path); }, err::kDeviceIo},
      {"opening a record file", 1, [&] { RandomFile(path, 458); }, err::kDeviceIo},
      {"reading a record", 2, [&] { RandomFile(path, 458).read(1); }, err::kDeviceIo},
      {"the size of a record file", 2, [&] { RandomFile(path, 458).record_count(); }, err::kDeviceIo},
      {"does it exist, to delete it", 1, [&] { delete_file_if_exists(path); }, err::kDeviceIo},
      {"deleting it", 2, [&] { delete_file_if_exists(path); }, err::kDiskFull},
      {"reading it beside another", 5, [&] { same_contents(path, path); }, err::kDeviceIo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Armed just before the operation, so that the calls which set up the test are not counted.
    file_faults::arm(c.nth, file_faults::Mode::fail, {}, file_faults::Counted::every_call);
    try {
      c.operation();
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), c.error);
      EXPECT_EQ(e.file(), path.string());
    }
    // Disarmed before the check below, which makes host calls of its own. The file must outlast
    // every case, the failed deletion included, because the next case uses it again.
    file_faults::disarm();
    EXPECT_TRUE(file_exists(path));
  }
  EXPECT_FALSE(file_exists(home.path() / "000001.TAX"));
}

// The mask keeps the permission bits with set-user, set-group and sticky, and drops the file type,
// so results compare directly with values such as 02770.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A file written from pieces holds them one after the other, also when
// there are more of them than one host call takes, and empty ones among
// them.
TEST(Files, AFileWrittenFromPiecesHoldsThemInOrder) {
  TempHome home;
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
  // The views point into the strings of texts, which must not change or go away before the pieces
  // are written.
  std::vector<std::string_view> pieces(texts.begin(), texts.end());
  std::string whole;
  for (const std::string& t : texts) whole += t;
  const auto path = home.path() / "PIECES";
  // A file already there is replaced: the second write must leave nothing of this text.
  write_new_file(path, "to be replaced by the pieces and longer than nothing");
  write_new_file(path, pieces);
  EXPECT_EQ(read_file(path), whole);
}

// The suite's files and folders are the operator's alone; in a folder
// that its group may read, write and search, the group's too.
TEST(Files, NewFilesAndFoldersAreTheOperatorsOrInASharedFolderTheGroups) {
  TempHome home;
  // With a fixed umask the result does not depend on who runs the test. Under 022 a plain creation
  // would give files 0644 at most and could not give 0660, so the modes expected here must be set
  // on purpose. The umask belongs to the whole process and is put back at the end.
  const mode_t umask_before = ::umask(022);
  const std::filesystem::path drive = host_path("C:\\").parent_path();
  EXPECT_EQ(mode_of(drive), 0700u);
  struct Maker {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Maker files[] = {
      {"replaced whole", [](const auto& p) { replace_file(p, "x"); }},
      {"written by a change", [](const auto& p) { write_new_file(p, "x"); }},
      {"written line by line", [](const auto& p) { LineWriter w(p); w.line("x"); w.close(); }},
      {"a record file", [](const auto& p) { RandomFile(p, 1).write(1, "x"); }},
  };
  // Each row is the folder's mode, then the modes expected of files and of folders made in it.
  // 0755 lets the group read and search but not write, so it counts as private, like 0700. Only
  // 02770 is shared, and its set-group bit passes on to new folders.
  for (auto [folder_mode, file_mode, made_folder_mode] :
       {std::tuple{0700u, 0600u, 0700u}, std::tuple{0755u, 0600u, 0700u}, std::tuple{02770u, 0660u, 02770u}}) {
    // The number is written in decimal, so mode 0700 gives the folder "F448".
    const auto folder = home.path() / ("F" + std::to_string(folder_mode));
    // The umask takes the group's write bit from a folder made this way, so the exact mode is set
    // afterwards.
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), folder_mode);
    for (const Maker& m : files) {
      SCOPED_TRACE(std::string(m.what) + " in a folder of mode " + std::to_string(folder_mode));
      const auto path = folder / m.what;
      m.make(path);
      EXPECT_EQ(mode_of(path), file_mode);
    }
    // Neither level exists yet, so both are made in one call, and B must get the same mode as A.
    make_folders(folder / "A" / "B");
    EXPECT_EQ(mode_of(folder / "A"), made_folder_mode);
    EXPECT_EQ(mode_of(folder / "A" / "B"), made_folder_mode);
  }
  ::umask(umask_before);
}

}  // namespace
}  // namespace pay91
