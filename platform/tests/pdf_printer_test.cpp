// A printer port that is a PDF folder: the paper the bytes print on, the
// PDF of it read back with poppler's tools, and the files of the jobs.
#include "platform/pdf_printer.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/pdf_library.h"
#include "tests/support/pdf_text.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace pay91 {

void PrintTo(const PrintedCharacter& c, std::ostream* out) {
  *out << "{line " << c.line << ", column " << c.column << (c.pitch == Pitch::condensed ? " condensed '" : " normal '")
       << c.byte << "'}";
}

namespace {

using testing::ScopedEnv;
using testing::TempHome;

const PrintJob kJob{"WLIST", {1991, 3, 15, 10, 0, 0, 0}, "\x0f", "\x12", {}};

std::string lines(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text + "\r\n";
  return out;
}

TEST(PrintedPages, FormFeedsAndTheSixtySixthLineEndPagesAndBlankSheetsAreNoPages) {
  std::string bytes = "\f\r\nFIRST\r\n"     // a blank sheet, then the first page from its second line
                      "\f" + lines(66, "L") +  // a full page: the 66th line end feeds the next sheet
                      "OVER\r\n"
                      "\f   \r\n\f"  // a sheet of blanks only
                      "LAST\r\n\f";
  std::vector<PrintedPage> pages = printed_pages(bytes, "", "");
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].characters.front(), (PrintedCharacter{1, 0, Pitch::normal, 'F'}));
  EXPECT_EQ(pages[1].characters.size(), 66u);
  EXPECT_EQ(pages[1].characters.back(), (PrintedCharacter{65, 0, Pitch::normal, 'L'}));
  EXPECT_EQ(pages[2].characters.front(), (PrintedCharacter{0, 0, Pitch::normal, 'O'}));
  EXPECT_EQ(pages[3].characters.front(), (PrintedCharacter{0, 0, Pitch::normal, 'L'}));
}

// Normal print moves the head 17 170ths of an inch a character (10 an
// inch), condensed print 10 (17 an inch). The company's codes, here Epson's
// master select, and the common bytes switch the pitch; other escape
// sequences and control bytes print nothing.
TEST(PrintedPages, ThePitchOfEachCharacterFollowsTheControlCodes) {
  const std::string condensed = std::string("\x1b!\x04", 3), normal = std::string("\x1b!\x00", 3);
  std::string bytes = "AB" + condensed + "CD" + normal + "E\x0f" "F\x12" "G\x1b\x0f" "H\x1b@" "I\x1b" "EJ\x01\x7f" +
                      "\tK\bL\rM";
  std::vector<PrintedCharacter> page = printed_pages(bytes, condensed, normal).at(0).characters;
  const Pitch N = Pitch::normal, C = Pitch::condensed;
  const std::vector<PrintedCharacter> expected = {
      {0, 0, N, 'A'},   {0, 17, N, 'B'},  {0, 34, C, 'C'},  {0, 44, C, 'D'},  {0, 54, N, 'E'},
      {0, 71, C, 'F'},  {0, 81, N, 'G'},  {0, 98, C, 'H'},  {0, 108, N, 'I'}, {0, 125, N, 'J'},
      {0, 272, N, 'K'},  // the next tab stop: every eighth normal character
      {0, 272, N, 'L'},  // back over the K
      {0, 0, N, 'M'},
  };
  EXPECT_EQ(page, expected);
}

DrawnForm form_of(int lines, const std::string& text) {
  DrawnForm form;
  form.lines = lines;
  form.texts = {{10, 10, text, DrawnForm::Font::regular, 10, DrawnForm::Align::left}};
  return form;
}

// A drawn form takes the place of its lines: it begins on the line the
// head stands on and the print goes on under it; one too tall for the rest
// of the sheet begins the next, and a sheet it fills ends with it.
TEST(PrintedPages, ADrawnFormTakesThePlaceOfItsLines) {
  std::string bytes;
  std::vector<FormInJob> forms;
  auto form = [&](const std::string& name) { forms.push_back({bytes.size(), form_of(33, name)}); };
  bytes += "TOP\r\n";
  form("A");
  bytes += "UNDER\r\n";
  form("B");  // line 35: too low for 33 lines
  bytes += "NEXT\r\n";
  form("C");
  form("D");  // fills the sheet
  bytes += "LAST\r\n\f";
  std::vector<PrintedPage> pages = printed_pages(bytes, "", "", forms);
  ASSERT_EQ(pages.size(), 4u);
  auto first_character = [](const PrintedPage& page, char c) {
    for (const PrintedCharacter& p : page.characters)
      if (p.byte == c) return p.line;
    return -1;
  };
  EXPECT_EQ(first_character(pages[0], 'T'), 0);
  EXPECT_EQ(pages[0].forms, (std::vector<PrintedForm>{{1, form_of(33, "A")}}));
  EXPECT_EQ(first_character(pages[0], 'U'), 34);
  EXPECT_EQ(pages[1].forms, (std::vector<PrintedForm>{{0, form_of(33, "B")}}));
  EXPECT_EQ(first_character(pages[1], 'N'), 33);
  EXPECT_EQ(pages[2].forms, (std::vector<PrintedForm>{{0, form_of(33, "C")}, {33, form_of(33, "D")}}));
  EXPECT_TRUE(pages[2].characters.empty());
  EXPECT_EQ(first_character(pages[3], 'L'), 0);
}

TEST(PdfFolder, ThePortTargetsThatArePdfFolders) {
  struct Case {
    std::string target;
    std::optional<PdfFolder> folder;
  };
  const Case cases[] = {
      {"pdf:/srv/reports", PdfFolder{"/srv/reports", false}},
      {"PDF:reports", PdfFolder{"reports", false}},
      {"pdf:", PdfFolder{".", false}},
      {"pdf+forms:/srv/forms", PdfFolder{"/srv/forms", true}},
      {"Pdf+Forms:", PdfFolder{".", true}},
      {"/dev/usb/lp0", std::nullopt},
      {"pdf", std::nullopt},
      {"pdf+form:/srv/forms", std::nullopt},
      {"C:\\PAY91\\PDF", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pdf_folder(c.target), c.folder) << c.target;
}

class PdfTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& bytes, const std::string& name = "job.pdf") {
    fs::path file = home.path() / name;
    home.write_file(file, pdf_document(printed_pages(bytes, kJob.condensed_codes, kJob.normal_codes), kJob));
    return file;
  }
  TempHome home;
};

// Whether the PDF library is among the process's mapped files.
bool pdf_library_loaded() {
  return TempHome::read_file("/proc/self/maps").find("libhpdf") != std::string::npos;
}

// A program that writes no PDF never loads the library: it comes with the
// first PDF.
TEST_F(PdfTest, TheLibraryIsLoadedWithTheFirstPdf) {
  EXPECT_FALSE(pdf_library_loaded());
  fs::path file = write("FIRST\r\n");
  EXPECT_TRUE(pdf_library_loaded());
  EXPECT_EQ(TempHome::read_file(file).substr(0, 5), "%PDF-");
}

TEST(PdfLibrary, ALibraryThatCannotBeLoadedIsAFailureOfThePrinterNamingIt) {
  try {
    load_pdf_library("libhpdf-missing.so");
    ADD_FAILURE() << "loaded";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kDeviceIo);
    EXPECT_NE(e.detail().find("libhpdf-missing.so"), std::string::npos) << e.detail();
  }
}

const testing::PdfWord& word(const std::vector<testing::PdfWord>& words, const std::string& text) {
  auto w = std::find_if(words.begin(), words.end(), [&](const auto& x) { return x.text == text; });
  if (w == words.end()) throw std::runtime_error("no word " + text);
  return *w;
}

// 10 characters an inch are 7.2 points, 17 are 72/17; lines are a sixth of
// an inch (12 points), 66 of them fill the 11-inch page; the print begins
// an eighth of an inch from the left edge; a page is 8½ inches wide unless
// a line runs further.
TEST_F(PdfTest, CharactersAndLinesStandWhereThePrinterPutsThem) {
  std::string bytes = "NORMAL \x0f" "CONDENSED\x12\r\n\x0f" + std::string(140, 'c') + "\x12\r\n" + lines(63, "") +
                      "  BOTTOM\f" + std::string(100, 'W');
  fs::path pdf = write(bytes);
  auto words = testing::pdf_words(pdf);
  const double margin = 9, normal = 7.2, condensed = 72.0 / 17;
  const auto& n = word(words, "NORMAL");
  EXPECT_NEAR(n.x_min, margin, 0.05);
  EXPECT_NEAR(n.x_max, margin + 6 * normal, 0.05);
  EXPECT_GT(n.y_min, 0);
  EXPECT_LT(n.y_max, 12);
  const auto& c = word(words, "CONDENSED");
  EXPECT_NEAR(c.x_min, margin + 7 * normal, 0.05);
  EXPECT_NEAR(c.x_max, margin + 7 * normal + 9 * condensed, 0.05);
  const auto& wide = word(words, std::string(140, 'c'));
  EXPECT_NEAR(wide.x_max, margin + 140 * condensed, 0.05);
  EXPECT_GT(wide.y_min, 12);
  EXPECT_LT(wide.y_max, 24);
  const auto& b = word(words, "BOTTOM");
  EXPECT_EQ(b.page, 1);
  EXPECT_NEAR(b.x_min, margin + 2 * normal, 0.05);
  EXPECT_GT(b.y_min, 65 * 12);
  EXPECT_LT(b.y_max, 66 * 12);
  EXPECT_EQ(word(words, std::string(100, 'W')).page, 2);
  auto sizes = testing::pdf_page_sizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].first, 612, 0.01);  // 140 condensed columns fit the letter width
  EXPECT_NEAR(sizes[0].second, 792, 0.01);
  EXPECT_NEAR(sizes[1].first, 2 * margin + 100 * normal, 0.01);
}

// The box and line characters are drawn: rules through the middle of the
// cell to its edges (a double one as two rules beside the middle), blocks
// filled; they are no text. Other characters of code page 437 are letters.
TEST_F(PdfTest, BoxLineAndBlockCharactersAreDrawn) {
  // Line 1: ═ ─ █ │ ┌ and a word with letters of code page 437.
  fs::path pdf = write("\r\n\xCD \xC4 \xDB \xB3 \xDA \x82t\x82 \x9C" "5");
  auto picture = testing::pdf_picture(pdf, 1, 288);
  const double w = 7.2, middle = 18;  // the middle of line 1
  auto cell_x = [&](int column) { return 9 + column * w; };
  struct Point {
    const char* what;
    double x, y;
    bool dark;
  };
  const Point points[] = {
      {"═ between its rules", cell_x(0) + w / 2, middle, false},
      {"═ upper rule", cell_x(0) + w / 2, middle - 1.2, true},
      {"═ lower rule", cell_x(0) + w / 2, middle + 1.2, true},
      {"─ middle", cell_x(2) + 0.5, middle, true},
      {"─ above it", cell_x(2) + w / 2, middle - 3, false},
      {"█ near its corner", cell_x(4) + 0.5, middle - 5.5, true},
      {"│ middle", cell_x(6) + w / 2, middle - 5.5, true},
      {"│ left of it", cell_x(6) + 1, middle, false},
      {"┌ right arm", cell_x(8) + w - 0.5, middle, true},
      {"┌ down arm", cell_x(8) + w / 2, middle + 5.5, true},
      {"┌ no left arm", cell_x(8) + 0.5, middle, false},
      {"┌ no up arm", cell_x(8) + w / 2, middle - 5.5, false},
  };
  for (const Point& p : points) EXPECT_EQ(picture.at(p.x, p.y) < 128, p.dark) << p.what;
  auto words = testing::pdf_words(pdf);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, "été");
  EXPECT_EQ(words[1].text, "£5");
}

// A drawn form from the top of its line: the outlines are rules of their
// width, each text stands on its baseline in its font, its start, end or
// middle at x.
TEST_F(PdfTest, ADrawnFormIsDrawnFromTheTopOfItsLine) {
  using Font = DrawnForm::Font;
  using Align = DrawnForm::Align;
  DrawnForm form;
  form.lines = 10;
  form.rectangles = {{100, 20, 200, 50, 1}};
  form.texts = {{110, 30, "Employee's", Font::regular, 10, Align::left},
                {290, 60, "9.99", Font::fixed, 10, Align::right},
                {200, 100, "Middle \u2014 year", Font::bold, 10, Align::centre}};
  fs::path pdf = home.path() / "form.pdf";
  home.write_file(pdf, pdf_document(printed_pages("LINE\r\n\r\n", "", "", {{8, form}}), kJob));
  const double top = 2 * 12;  // the form begins on the third line
  auto words = testing::pdf_words(pdf);
  const auto& left = word(words, "Employee's");
  EXPECT_NEAR(left.x_min, 110, 0.1);
  EXPECT_LT(left.y_min, top + 30);
  EXPECT_GT(left.y_max, top + 30 - 2);
  const auto& right = word(words, "9.99");
  EXPECT_NEAR(right.x_max, 290, 0.1);
  EXPECT_NEAR(right.x_min, 290 - 4 * 6, 0.1);  // Courier 10: 6 points a character
  EXPECT_NEAR((word(words, "Middle").x_min + word(words, "year").x_max) / 2, 200, 0.1);
  EXPECT_EQ(word(words, "\u2014").page, 1);
  EXPECT_GT(word(words, "Middle").y_min, top + 90);
  auto picture = testing::pdf_picture(pdf, 1, 288);
  EXPECT_LT(picture.at(200, top + 20), 128) << "top rule";
  EXPECT_LT(picture.at(100, top + 45), 128) << "left rule";
  EXPECT_LT(picture.at(300, top + 69.7), 128) << "bottom right corner";
  EXPECT_GT(picture.at(250, top + 45), 128) << "inside";
  EXPECT_GT(picture.at(200, top + 18), 128) << "above";
}

class PdfPortTest : public ::testing::Test {
 protected:
  PdfPortTest() { fs::create_directories(folder); }

  Printer open(OfflineHandler on_offline = nullptr, PrintJob job = kJob) {
    if (!on_offline) on_offline = [this](const PrinterFailure& f) {
        offline.push_back(f.error_number);
        return answer;
      };
    return Printer::open("LPT1:", 140, "", home.path(), std::move(on_offline), std::move(job));
  }
  // The files of the folder by name.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
      for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void print_report(Printer& p, const std::string& title) {
    p.print_bytes(kJob.condensed_codes);
    p.print_line(title);
    p.print_line("PAGE 1");
    p.print_line("\f");
    p.print_bytes(kJob.normal_codes);
    p.print_line("PAGE 2");
  }

  TempHome home;
  fs::path folder = home.path() / "reports";
  ScopedEnv port{"PAY91_LPT1", "pdf:" + folder.string()};
  ScopedEnv no_failures{"PAY91_FAIL_LPT1", std::nullopt};
  std::vector<int> offline;
  OfflineAnswer answer = OfflineAnswer::go_on;
};

TEST_F(PdfPortTest, EachJobIsOnePdfNamedByDateTimeAndProgramAndNoneReplacesAnother) {
  for (const char* title : {"FIRST", "SECOND", "THIRD"}) {
    Printer p = open();
    print_report(p, title);
    p.close();
  }
  PrintJob later = kJob;
  later.program = "WRUN91";
  later.started.second = 1;
  Printer p = open(nullptr, later);
  print_report(p, "FOURTH");
  p.close();
  EXPECT_EQ(files(), (std::vector<std::string>{"1991-03-15_10-00-00_WLIST.pdf", "1991-03-15_10-00-00_WLIST_2.pdf",
                                               "1991-03-15_10-00-00_WLIST_3.pdf", "1991-03-15_10-00-01_WRUN91.pdf"}));
  auto second = testing::pdf_page_texts(folder / "1991-03-15_10-00-00_WLIST_2.pdf");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(testing::page_words(second[0]), "SECOND\nPAGE 1\n");
  EXPECT_EQ(testing::page_words(second[1]), "PAGE 2\n");
  EXPECT_TRUE(offline.empty());
}

// A job closed tells the name its PDF got; one that made no PDF tells
// nothing.
TEST_F(PdfPortTest, AJobTellsTheNameOfItsPdf) {
  std::vector<std::string> told;
  PrintJob job = kJob;
  job.printed = [&](const std::string& where) { told.push_back(where); };
  for (const char* title : {"FIRST", "SECOND"}) {
    Printer p = open(nullptr, job);
    print_report(p, title);
    p.close();
  }
  Printer empty = open(nullptr, job);
  empty.close();
  EXPECT_EQ(told, (std::vector<std::string>{"LPT1: PDF " + (folder / "1991-03-15_10-00-00_WLIST.pdf").string(),
                                            "LPT1: PDF " + (folder / "1991-03-15_10-00-00_WLIST_2.pdf").string()}));
}

TEST_F(PdfPortTest, AJobThatPrintedNothingOrWasNotClosedMakesNoFile) {
  {
    Printer p = open();
    p.print(std::string(2, '\0'));
    p.print_bytes(kJob.condensed_codes);
    p.print_line("   ");
    p.print("\f");
    p.close();
  }
  {
    Printer p = open();
    print_report(p, "GIVEN UP");  // and never closed
  }
  EXPECT_EQ(files(), std::vector<std::string>{});
}

// The folder is put right at the off-line question: the PDF is written.
TEST_F(PdfPortTest, AFailureToWriteAsksTheOfflineQuestionAndWritesThePdfAgain) {
  fs::remove(folder);
  Printer p = open([&](const PrinterFailure& f) {
    offline.push_back(f.error_number);
    fs::create_directories(folder);
    return OfflineAnswer::go_on;
  });
  print_report(p, "REGISTER");
  EXPECT_TRUE(offline.empty());  // nothing is written before the job ends
  p.close();
  EXPECT_EQ(offline, std::vector<int>{err::kDeviceIo});
  EXPECT_EQ(files(), std::vector<std::string>{"1991-03-15_10-00-00_WLIST.pdf"});
}

// Whatever stops the PDF, the operator hears of it and Esc gives the
// print up; no file is left, not even half of one.
TEST_F(PdfPortTest, EscAtTheOfflineQuestionGivesUpAPdfThatCouldNotBeWritten) {
  answer = OfflineAnswer::abandon;
  // The disk operations of writing a PDF, counted on one that succeeds.
  file_faults::arm(1000000);
  {
    Printer p = open();
    print_report(p, "COUNTED");
    p.close();
  }
  const long operations = file_faults::operations();
  file_faults::disarm();
  fs::remove_all(folder);
  ASSERT_GE(operations, 4);  // write, flush, rename, folder flush

  struct Case {
    std::string what;
    std::function<void()> arrange;
    int error;
  };
  std::vector<Case> cases = {
      {"a missing folder", [] {}, err::kDeviceIo},
      {"a file in place of the folder", [&] { home.write_file(folder, "x"); }, err::kDeviceIo},
  };
  for (long nth = 1; nth <= operations; ++nth)
    cases.push_back({"a full disk at operation " + std::to_string(nth), [&, nth] {
                       fs::create_directories(folder);
                       file_faults::arm(nth);
                     },
                     err::kOutOfPaper});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offline.clear();
    c.arrange();
    Printer p = open();
    print_report(p, "LOST");
    try {
      p.close();
      ADD_FAILURE() << "a PDF not written passed for one that was";
    } catch (const PrintAbandoned& e) {
      EXPECT_EQ(e.error_number(), c.error);
    }
    file_faults::disarm();
    EXPECT_EQ(offline, std::vector<int>{c.error});
    if (fs::is_directory(folder)) {
      EXPECT_EQ(files(), std::vector<std::string>{});
    }
    fs::remove_all(folder);
  }
}

// Only a "pdf+forms:" port draws forms; a form drawn is one output, which
// an off-line printer loses as it loses a line.
TEST_F(PdfPortTest, AFormsPortDrawsFormsAmongItsLines) {
  for (const std::string& target : {"pdf:" + folder.string(), (home.path() / "LPT1.PRN").string()}) {
    ScopedEnv other{"PAY91_LPT1", target};
    Printer p = open();
    EXPECT_FALSE(p.draws_forms()) << target;
    try {
      p.draw_form(form_of(33, "FORM"));
      ADD_FAILURE() << target << " drew a form";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadFileMode) << target;
    }
  }
  ScopedEnv forms{"PAY91_LPT1", "pdf+forms:" + folder.string()};
  // Set, the failure switch is looked for by the printer opened now.
  ScopedEnv switch_set{"PAY91_FAIL_LPT1", "0"};
  Printer p = open();
  ASSERT_TRUE(p.draws_forms());
  p.print_line("BEFORE");
  {
    ScopedEnv failing{"PAY91_FAIL_LPT1", "1"};
    EXPECT_EQ(p.draw_form(form_of(33, "LOST")), err::kDeviceTimeout);
  }
  EXPECT_EQ(offline, std::vector<int>{err::kDeviceTimeout});
  EXPECT_EQ(p.draw_form(form_of(33, "DRAWN")), 0);
  p.print_line("AFTER");
  p.close();
  ASSERT_EQ(files(), std::vector<std::string>{"1991-03-15_10-00-00_WLIST.pdf"});
  auto pages = testing::pdf_page_texts(folder / files()[0]);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(testing::page_words(pages[0]), "BEFORE\nDRAWN\nAFTER\n");
}

}  // namespace
}  // namespace pay91
