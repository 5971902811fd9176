#include "platform/pdf_printer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/pdf_library.h"
#include "platform/utf8.h"

namespace fs = std::filesystem;

namespace pay91 {

namespace {

// ---- the paper ------------------------------------------------------------------

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kShiftIn = 15;       // condensed print on
constexpr unsigned char kDeviceControl2 = 18;  // condensed print off
constexpr unsigned char kEscape = 27;
constexpr int kTabStop = 8;  // characters between tab stops

int advance(Pitch pitch) { return pitch == Pitch::condensed ? 10 : 17; }

bool starts_with(std::string_view bytes, std::string_view code) {
  return !code.empty() && bytes.substr(0, code.size()) == code;
}

bool has_marks(const PrintedPage& page) {
  return !page.forms.empty() || std::any_of(page.characters.begin(), page.characters.end(),
                                            [](const PrintedCharacter& c) { return c.byte != ' '; });
}

// The print head on continuous paper.
class Paper {
 public:
  void character(unsigned char byte) {
    current_.characters.push_back({line_, column_, pitch_, byte});
    column_ += advance(pitch_);
  }
  // A form drawn from the start of the line, on the next sheet when the
  // rest of this one is too short for it; the head then stands on the line
  // after it.
  void form(const DrawnForm& form) {
    if (line_ > 0 && line_ + form.lines > kPdfLinesPerPage) next_sheet();
    current_.forms.push_back({line_, form});
    column_ = 0;
    line_ += form.lines;
    if (line_ >= kPdfLinesPerPage) next_sheet();
  }
  void carriage_return() { column_ = 0; }
  void line_feed() {
    if (++line_ == kPdfLinesPerPage) next_sheet();
  }
  void form_feed() {
    next_sheet();
    column_ = 0;
  }
  void backspace() { column_ = std::max(0, column_ - advance(pitch_)); }
  void tab() {
    int step = kTabStop * advance(pitch_);
    column_ = (column_ / step + 1) * step;
  }
  void set_pitch(Pitch pitch) { pitch_ = pitch; }

  std::vector<PrintedPage> pages() {
    next_sheet();
    return std::move(pages_);
  }

 private:
  void next_sheet() {
    if (has_marks(current_)) pages_.push_back(std::move(current_));
    current_ = {};
    line_ = 0;
  }

  std::vector<PrintedPage> pages_;
  PrintedPage current_;
  int line_ = 0;
  int column_ = 0;
  Pitch pitch_ = Pitch::normal;
};

// ---- code page 437 on the page ----------------------------------------------------

// The arms of a box character from the middle of its cell: 0 none, 1 a
// single line, 2 a double line.
struct Arms {
  int up = 0, right = 0, down = 0, left = 0;
};

// Code page 437 bytes 179 to 218.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 0, 1, 0},  // 179 │
    {1, 0, 1, 1},  // 180 ┤
    {1, 0, 1, 2},  // 181 ╡
    {2, 0, 2, 1},  // 182 ╢
    {0, 0, 2, 1},  // 183 ╖
    {0, 0, 1, 2},  // 184 ╕
    {2, 0, 2, 2},  // 185 ╣
    {2, 0, 2, 0},  // 186 ║
    {0, 0, 2, 2},  // 187 ╗
    {2, 0, 0, 2},  // 188 ╝
    {2, 0, 0, 1},  // 189 ╜
    {1, 0, 0, 2},  // 190 ╛
    {0, 0, 1, 1},  // 191 ┐
    {1, 1, 0, 0},  // 192 └
    {1, 1, 0, 1},  // 193 ┴
    {0, 1, 1, 1},  // 194 ┬
    {1, 1, 1, 0},  // 195 ├
    {0, 1, 0, 1},  // 196 ─
    {1, 1, 1, 1},  // 197 ┼
    {1, 2, 1, 0},  // 198 ╞
    {2, 1, 2, 0},  // 199 ╟
    {2, 2, 0, 0},  // 200 ╚
    {0, 2, 2, 0},  // 201 ╔
    {2, 2, 0, 2},  // 202 ╩
    {0, 2, 2, 2},  // 203 ╦
    {2, 2, 2, 0},  // 204 ╠
    {0, 2, 0, 2},  // 205 ═
    {2, 2, 2, 2},  // 206 ╬
    {1, 2, 0, 2},  // 207 ╧
    {2, 1, 0, 1},  // 208 ╨
    {0, 2, 1, 2},  // 209 ╤
    {0, 1, 2, 1},  // 210 ╥
    {2, 1, 0, 0},  // 211 ╙
    {1, 2, 0, 0},  // 212 ╘
    {0, 2, 1, 0},  // 213 ╒
    {0, 1, 2, 0},  // 214 ╓
    {2, 1, 2, 1},  // 215 ╫
    {1, 2, 1, 2},  // 216 ╪
    {1, 0, 0, 1},  // 217 ┘
    {0, 1, 1, 0},  // 218 ┌
}};

bool is_box(unsigned char b) { return b >= 179 && b <= 218; }
// ░ ▒ ▓, █ ▄ ▌ ▐ ▀ and ■.
bool is_block(unsigned char b) { return (b >= 176 && b <= 178) || (b >= 219 && b <= 223) || b == 254; }
bool is_drawn(unsigned char b) { return is_box(b) || is_block(b); }

// The WinAnsi byte of the standard fonts for a character; '?' for one
// they do not have.
char win_ansi_byte(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
  if (ch >= 0xA0 && ch <= 0xFF) return static_cast<char>(ch);
  switch (ch) {
    case 0x0192: return static_cast<char>(0x83);  // ƒ
    case 0x2219: return static_cast<char>(0xB7);  // ∙ as ·
    case 0x2013: return static_cast<char>(0x96);  // –
    case 0x2014: return static_cast<char>(0x97);  // —
    case 0x2018: return static_cast<char>(0x91);  // ‘
    case 0x2019: return static_cast<char>(0x92);  // ’
    default: return '?';
  }
}

char courier_byte(unsigned char cp437) { return win_ansi_byte(from_cp437(cp437)); }

std::string win_ansi_text(std::string_view utf8) {
  std::string out;
  for (char32_t ch : decode_utf8(utf8)) out += win_ansi_byte(ch);
  return out;
}

// ---- the PDF ------------------------------------------------------------------------

constexpr double kPointsPerUnit = 72.0 / kPaperUnitsPerInch;
constexpr double kLineHeight = 12;  // points: six lines an inch
constexpr double kPageHeight = kLineHeight * kPdfLinesPerPage;
constexpr double kLetterWidth = 612;
constexpr double kMargin = 9;  // points between the paper's edges and the print
constexpr double kBaseline = 9;  // below the top of a line
constexpr double kFontSize = 12;  // Courier 12 is 10 characters an inch
constexpr double kCondensedScaling = 100.0 * 10 / 17;
constexpr double kRuleWidth = 0.6;
constexpr double kDoubleGap = 1.2;  // from the middle of a cell to each line of a double rule

// The PDF library, loaded with the first PDF.
const PdfLibrary& hpdf() { return pdf_library(); }

// A library failure, noted by its error handler.
struct LibraryStatus {
  HPDF_STATUS error = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void note_error(HPDF_STATUS error, HPDF_STATUS detail, void* status) {
  auto* s = static_cast<LibraryStatus*>(status);
  if (s->error == HPDF_OK) {
    s->error = error;
    s->detail = detail;
  }
}

struct Cell {
  double left, right, bottom, top;
  double middle_x() const { return (left + right) / 2; }
  double middle_y() const { return (bottom + top) / 2; }
};

// The standard fonts of the pages: Courier for the print, Helvetica for
// the captions of drawn forms.
struct Fonts {
  HPDF_Font courier = nullptr;
  HPDF_Font helvetica = nullptr;
  HPDF_Font helvetica_bold = nullptr;

  HPDF_Font of(DrawnForm::Font font) const {
    switch (font) {
      case DrawnForm::Font::regular: return helvetica;
      case DrawnForm::Font::bold: return helvetica_bold;
      case DrawnForm::Font::fixed: return courier;
    }
    return courier;
  }
};

class PdfPage {
 public:
  PdfPage(HPDF_Page page, const Fonts& fonts, double width) : page_(page), fonts_(fonts) {
    hpdf().Page_SetWidth(page_, static_cast<HPDF_REAL>(width));
    hpdf().Page_SetHeight(page_, static_cast<HPDF_REAL>(kPageHeight));
  }

  void draw(const PrintedPage& page) {
    for (const PrintedForm& f : page.forms) form(f);
    text(page.characters);
    hpdf().Page_SetLineWidth(page_, static_cast<HPDF_REAL>(kRuleWidth));
    for (const PrintedCharacter& c : page.characters) {
      if (is_box(c.byte)) box(cell(c), kBoxArms[c.byte - 179u]);
      if (is_block(c.byte)) block(cell(c), c.byte);
    }
  }

 private:
  // A drawn form: its outlines, then its texts, each placed from the top of
  // the form's first line.
  void form(const PrintedForm& f) {
    const double top = kPageHeight - f.line * kLineHeight;
    for (const DrawnForm::Rectangle& r : f.form.rectangles) {
      hpdf().Page_SetLineWidth(page_, static_cast<HPDF_REAL>(r.rule));
      hpdf().Page_Rectangle(page_, static_cast<HPDF_REAL>(r.x), static_cast<HPDF_REAL>(top - r.y - r.height),
                          static_cast<HPDF_REAL>(r.width), static_cast<HPDF_REAL>(r.height));
      hpdf().Page_Stroke(page_);
    }
    hpdf().Page_BeginText(page_);
    hpdf().Page_SetHorizontalScalling(page_, 100);
    for (const DrawnForm::Text& t : f.form.texts) {
      std::string text = win_ansi_text(t.utf8);
      if (text.empty()) continue;
      hpdf().Page_SetFontAndSize(page_, fonts_.of(t.font), static_cast<HPDF_REAL>(t.size));
      double width = hpdf().Page_TextWidth(page_, text.c_str());
      double x = t.align == DrawnForm::Align::right    ? t.x - width
                 : t.align == DrawnForm::Align::centre ? t.x - width / 2
                                                       : t.x;
      hpdf().Page_TextOut(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(top - t.baseline), text.c_str());
    }
    hpdf().Page_EndText(page_);
  }

  static Cell cell(const PrintedCharacter& c) {
    double left = kMargin + c.column * kPointsPerUnit;
    double top = kPageHeight - c.line * kLineHeight;
    return {left, left + advance(c.pitch) * kPointsPerUnit, top - kLineHeight, top};
  }

  // The letters, a run of them at a time: characters of one line and pitch
  // each beginning where the one before ended.
  void text(std::vector<PrintedCharacter> characters) {
    std::stable_sort(characters.begin(), characters.end(), [](const PrintedCharacter& a, const PrintedCharacter& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    hpdf().Page_BeginText(page_);
    hpdf().Page_SetFontAndSize(page_, fonts_.courier, static_cast<HPDF_REAL>(kFontSize));
    std::string run;
    const PrintedCharacter* first = nullptr;
    int next_column = 0;
    for (const PrintedCharacter& c : characters) {
      if (first && (c.line != first->line || c.pitch != first->pitch || c.column != next_column)) {
        show(*first, run);
        first = nullptr;
      }
      if (is_drawn(c.byte)) continue;
      if (!first) {
        first = &c;
        run.clear();
      }
      run += courier_byte(c.byte);
      next_column = c.column + advance(c.pitch);
    }
    if (first) show(*first, run);
    hpdf().Page_EndText(page_);
  }

  void show(const PrintedCharacter& first, std::string run) {
    run.erase(run.find_last_not_of(' ') + 1);
    if (run.empty()) return;
    std::size_t blanks = run.find_first_not_of(' ');
    Cell c = cell(first);
    double x = c.left + static_cast<double>(blanks * advance(first.pitch)) * kPointsPerUnit;
    hpdf().Page_SetHorizontalScalling(
        page_, static_cast<HPDF_REAL>(first.pitch == Pitch::condensed ? kCondensedScaling : 100.0));
    hpdf().Page_TextOut(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(c.top - kBaseline),
                      run.c_str() + blanks);
  }

  void rule(double x1, double y1, double x2, double y2) {
    hpdf().Page_MoveTo(page_, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1));
    hpdf().Page_LineTo(page_, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2));
  }

  // The arms of a box character from the middle of the cell to its edges.
  // A double arm is two rules beside the middle; where arms of other
  // directions meet it, each of its rules stops at the rule it meets, so
  // that corners, tees and crosses join as the character shows them.
  void box(const Cell& cell, const Arms& arms) {
    struct Direction {
      int weight;
      double dx, dy;      // along the arm
      int side_a, side_b;  // the weights of the arms to its sides (a: left or up of it)
      double edge;        // how far the arm runs
    };
    const double half_width = (cell.right - cell.left) / 2;
    const double half_height = kLineHeight / 2;
    const Direction directions[] = {
        {arms.up, 0, 1, arms.left, arms.right, half_height},
        {arms.down, 0, -1, arms.left, arms.right, half_height},
        {arms.left, -1, 0, arms.up, arms.down, half_width},
        {arms.right, 1, 0, arms.up, arms.down, half_width},
    };
    const double cx = cell.middle_x(), cy = cell.middle_y(), d = kDoubleGap;
    for (const Direction& a : directions) {
      if (a.weight == 0) continue;
      int across = std::max(a.side_a, a.side_b);
      // The rule across the arm (perpendicular to it), at the sides.
      const double px = a.dy != 0 ? 1 : 0, py = a.dx != 0 ? 1 : 0;
      auto draw_from = [&](double offset, double start) {
        double x0 = cx + px * offset + a.dx * start, y0 = cy + py * offset + a.dy * start;
        rule(x0, y0, cx + px * offset + a.dx * a.edge, cy + py * offset + a.dy * a.edge);
      };
      if (a.weight == 1) {
        bool opposite = (a.dx != 0 ? (a.dx > 0 ? arms.left : arms.right) : (a.dy > 0 ? arms.down : arms.up)) != 0;
        double start = 0;
        if (across == 2) start = (!opposite && a.side_a == 2 && a.side_b == 2) ? d : -d;
        draw_from(0, start);
      } else {
        // Side a lies at -d across the arm for a vertical arm (left) and at
        // +d for a horizontal one (up).
        double offset_a = a.dx != 0 ? d : -d;
        auto start_on = [&](int side) { return across == 2 ? (side == 2 ? d : -d) : 0.0; };
        draw_from(offset_a, start_on(a.side_a));
        draw_from(-offset_a, start_on(a.side_b));
      }
    }
    hpdf().Page_Stroke(page_);
  }

  void block(const Cell& c, unsigned char b) {
    double gray = 0;
    double left = c.left, right = c.right, bottom = c.bottom, top = c.top;
    switch (b) {
      case 176: gray = 0.75; break;
      case 177: gray = 0.5; break;
      case 178: gray = 0.25; break;
      case 220: top = c.middle_y(); break;
      case 221: right = c.middle_x(); break;
      case 222: left = c.middle_x(); break;
      case 223: bottom = c.middle_y(); break;
      case 254: {
        double side = (c.right - c.left) * 0.6;
        left = c.middle_x() - side / 2, right = left + side;
        bottom = c.middle_y() - side / 2, top = bottom + side;
        break;
      }
      default: break;
    }
    hpdf().Page_SetGrayFill(page_, static_cast<HPDF_REAL>(gray));
    hpdf().Page_Rectangle(page_, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(bottom),
                        static_cast<HPDF_REAL>(right - left), static_cast<HPDF_REAL>(top - bottom));
    hpdf().Page_Fill(page_);
    hpdf().Page_SetGrayFill(page_, 0);
  }

  HPDF_Page page_;
  const Fonts& fonts_;
};

double page_width(const PrintedPage& page) {
  int right = 0;
  for (const PrintedCharacter& c : page.characters)
    if (c.byte != ' ') right = std::max(right, c.column + advance(c.pitch));
  return std::max(kLetterWidth, 2 * kMargin + right * kPointsPerUnit);
}

std::string two_digits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

std::string iso_date(const DateTime& t) {
  return std::to_string(t.year) + "-" + two_digits(t.month) + "-" + two_digits(t.day);
}

[[noreturn]] void library_failure(const LibraryStatus& status) {
  char detail[64];
  std::snprintf(detail, sizeof detail, "PDF library error 0x%04X/%u", static_cast<unsigned>(status.error),
                static_cast<unsigned>(status.detail));
  throw RuntimeError(err::kDeviceIo, detail);
}

// ---- the folder -------------------------------------------------------------------------

// A file error while writing a PDF as the printer error it is to the
// operator: a full disk is paper run out, anything else a device fault.
int printer_error_of(int file_error) {
  if (is_printer_error(file_error)) return file_error;
  return file_error == err::kDiskFull ? err::kOutOfPaper : err::kDeviceIo;
}

// Moves a file to a name that nothing has yet; false when a file has it.
bool rename_to_new_name(const fs::path& from, const fs::path& to) {
  file_faults::operation_point(to.string());
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) throw_errno("rename " + from.string());
  // A file system that cannot rename without replacing: a second link.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw_errno("link " + to.string());
  }
  delete_file_if_exists(from);
  return true;
}

// Writes the PDF under a hidden name and gives it the first free name of
// the job; the folder is flushed so that the name lasts. When anything
// fails, neither name is left: a PDF is there only when the print went
// through.
fs::path file_pdf(const fs::path& folder, const PrintJob& job, std::string_view pdf) {
  fs::path part = folder / (".pay91-" + std::to_string(::getpid()) + ".pdf.part");
  fs::path target;
  try {
    write_new_file(part, pdf);
    for (int copy = 1;; ++copy) {
      fs::path name = folder / pdf_file_name(job, copy);
      if (rename_to_new_name(part, name)) {
        target = name;
        break;
      }
    }
    sync_folder(folder);
  } catch (...) {
    ::unlink(part.c_str());
    if (!target.empty()) ::unlink(target.c_str());
    throw;
  }
  return target;
}

bool folder_exists_quietly(const fs::path& folder) {
  try {
    return folder_exists(folder);
  } catch (const RuntimeError&) {
    return true;
  }
}

class PdfFolderDevice : public PrinterDevice {
 public:
  PdfFolderDevice(PdfFolder folder, std::string port, PrintJob job)
      : folder_(std::move(folder)), port_(std::move(port)), job_(std::move(job)) {}

  void send(std::string_view bytes) override {
    if (done_) throw RuntimeError(err::kBadFileNumber, "printer closed");
    bytes_ += bytes;
  }

  bool draws_forms() const override { return folder_.draws_forms; }

  void draw(const DrawnForm& form) override {
    if (!folder_.draws_forms) PrinterDevice::draw(form);
    if (done_) throw RuntimeError(err::kBadFileNumber, "printer closed");
    forms_.push_back({bytes_.size(), form});
  }

  void finish() override {
    if (done_) return;
    if (!pdf_) {
      std::vector<PrintedPage> pages = printed_pages(bytes_, job_.condensed_codes, job_.normal_codes, forms_);
      pdf_ = pages.empty() ? std::string() : pdf_document(pages, job_);
    }
    if (!pdf_->empty()) {
      try {
        written_ = file_pdf(folder_.path, job_, *pdf_);
      } catch (const RuntimeError& e) {
        throw RuntimeError(printer_error_of(e.number()), why_not_filed(e));
      }
    }
    done_ = true;
  }

  bool can_finish_again() const override { return true; }

  std::string destination() const override {
    return written_.empty() ? std::string() : port_ + ": PDF " + written_.string();
  }

 private:
  // The reason the operator is given: the folder, and what it said.
  std::string why_not_filed(const RuntimeError& e) const {
    const fs::path& folder = folder_.path;
    if (!folder_exists_quietly(folder)) return "The PDF folder " + folder.string() + " of " + port_ + " does not exist.";
    std::string_view said = e.detail();
    if (auto colon = said.rfind(": "); colon != std::string_view::npos) said.remove_prefix(colon + 2);
    return "The PDF of " + port_ + " cannot be written in " + folder.string() + ": " + std::string(said) + ".";
  }

  fs::path written_;  // the PDF, once written
  PdfFolder folder_;
  std::string port_;
  PrintJob job_;
  std::string bytes_;
  std::vector<FormInJob> forms_;
  std::optional<std::string> pdf_;  // made once; written again after a failure
  bool done_ = false;
};

}  // namespace

std::vector<PrintedPage> printed_pages(std::string_view bytes, std::string_view condensed_codes,
                                       std::string_view normal_codes, const std::vector<FormInJob>& forms) {
  Paper paper;
  const std::size_t size = bytes.size();
  auto next_form = forms.begin();
  auto forms_up_to = [&](std::size_t at) {
    for (; next_form != forms.end() && next_form->at <= at; ++next_form) paper.form(next_form->form);
  };
  while (!bytes.empty()) {
    forms_up_to(size - bytes.size());
    if (starts_with(bytes, condensed_codes)) {
      paper.set_pitch(Pitch::condensed);
      bytes.remove_prefix(condensed_codes.size());
      continue;
    }
    if (starts_with(bytes, normal_codes)) {
      paper.set_pitch(Pitch::normal);
      bytes.remove_prefix(normal_codes.size());
      continue;
    }
    auto b = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    switch (b) {
      case '\r': paper.carriage_return(); break;
      case '\n': paper.line_feed(); break;
      case '\f': paper.form_feed(); break;
      case kBackspace: paper.backspace(); break;
      case kTab: paper.tab(); break;
      case kShiftIn: paper.set_pitch(Pitch::condensed); break;
      case kDeviceControl2: paper.set_pitch(Pitch::normal); break;
      case kEscape:
        // An escape sequence of the printer: its first byte says what it
        // does; the two that change the pitch are taken, others pass.
        if (bytes.empty()) break;
        if (bytes.front() == kShiftIn) paper.set_pitch(Pitch::condensed);
        if (bytes.front() == '@') paper.set_pitch(Pitch::normal);
        bytes.remove_prefix(1);
        break;
      default:
        if (b >= 32 && b != 127) paper.character(b);
        break;
    }
  }
  forms_up_to(size);
  return paper.pages();
}

std::string pdf_document(const std::vector<PrintedPage>& pages, const PrintJob& job) {
  LibraryStatus status;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> pdf(hpdf().New(note_error, &status),
                                                                              hpdf().Free);
  if (!pdf) throw RuntimeError(err::kOutOfMemory, "PDF library");
  hpdf().SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
  std::string title = job.program + " " + iso_date(job.started) + " " + two_digits(job.started.hour) + ":" +
                      two_digits(job.started.minute) + ":" + two_digits(job.started.second);
  hpdf().SetInfoAttr(pdf.get(), HPDF_INFO_TITLE, title.c_str());
  hpdf().SetInfoAttr(pdf.get(), HPDF_INFO_CREATOR, "Payroll 1991");
  HPDF_Date date{job.started.year, job.started.month, job.started.day, job.started.hour, job.started.minute,
                 job.started.second, ' ', 0, 0};
  hpdf().SetInfoDateAttr(pdf.get(), HPDF_INFO_CREATION_DATE, date);
  Fonts fonts;
  fonts.courier = hpdf().GetFont(pdf.get(), "Courier", "WinAnsiEncoding");
  if (!fonts.courier) library_failure(status);
  if (std::any_of(pages.begin(), pages.end(), [](const PrintedPage& p) { return !p.forms.empty(); })) {
    fonts.helvetica = hpdf().GetFont(pdf.get(), "Helvetica", "WinAnsiEncoding");
    fonts.helvetica_bold = hpdf().GetFont(pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");
    if (!fonts.helvetica || !fonts.helvetica_bold) library_failure(status);
  }
  for (const PrintedPage& page : pages) {
    HPDF_Page p = hpdf().AddPage(pdf.get());
    if (!p) library_failure(status);
    PdfPage(p, fonts, page_width(page)).draw(page);
  }
  if (status.error != HPDF_OK || hpdf().SaveToStream(pdf.get()) != HPDF_OK) library_failure(status);
  std::string out;
  hpdf().ResetStream(pdf.get());
  for (;;) {
    HPDF_BYTE buffer[8192];
    HPDF_UINT32 size = sizeof buffer;
    HPDF_STATUS read = hpdf().ReadFromStream(pdf.get(), buffer, &size);
    out.append(reinterpret_cast<const char*>(buffer), size);
    if (read == HPDF_STREAM_EOF) break;
    if (read != HPDF_OK) library_failure(status);
  }
  return out;
}

std::string pdf_file_name(const PrintJob& job, int copy) {
  const DateTime& t = job.started;
  std::string name = iso_date(t) + "_" + two_digits(t.hour) + "-" + two_digits(t.minute) + "-" +
                     two_digits(t.second) + "_" + (job.program.empty() ? std::string("PRINT") : job.program);
  if (copy > 1) name += "_" + std::to_string(copy);
  return name + ".pdf";
}

std::optional<PdfFolder> pdf_folder(std::string_view target) {
  std::size_t colon = target.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string kind(target.substr(0, colon));
  for (char& c : kind) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (kind != "pdf" && kind != "pdf+forms") return std::nullopt;
  std::string_view folder = target.substr(colon + 1);
  return PdfFolder{folder.empty() ? fs::path(".") : fs::path(std::string(folder)), kind == "pdf+forms"};
}

std::unique_ptr<PrinterDevice> open_pdf_folder(const PdfFolder& folder, std::string port, PrintJob job) {
  return std::make_unique<PdfFolderDevice>(folder, std::move(port), std::move(job));
}

}  // namespace pay91
