#pragma once
// Reports printed to a PDF folder read back for tests: the text of each
// page as `pdftotext -layout` (poppler-utils) finds it, the words with
// their boxes, and the text of a printout's pages to compare with it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pay91::testing {

// The PDFs of a folder, by name.
std::vector<std::filesystem::path> pdf_files(const std::filesystem::path& folder);

// The text of each page of the PDF, as `pdftotext -layout` reads it.
std::vector<std::string> pdf_page_texts(const std::filesystem::path& pdf);

// A word of a PDF page with its box in points, from the top left corner
// of the page (`pdftotext -bbox`).
struct PdfWord {
  int page = 0;  // from 1
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};
std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf);
// The width and height of each page in points.
std::vector<std::pair<double, double>> pdf_page_sizes(const std::filesystem::path& pdf);

// A page of the PDF as a grey picture (`pdftoppm`), `dots` to the inch:
// 0 is black, 255 white.
struct PdfPicture {
  int width = 0, height = 0, dots_per_inch = 0;
  std::vector<unsigned char> grey;
  // The grey at a point given in points from the top left corner.
  int at(double x, double y) const;
};
PdfPicture pdf_picture(const std::filesystem::path& pdf, int page, int dots_per_inch);

// The text of each page of a printout (code page 437 bytes as a printer
// gets them): pages end at form feeds and after their 66th line, control
// bytes print nothing, the box, line and block characters (which a PDF
// draws) are blanks, and a page with nothing on it is no page.
std::vector<std::string> printout_page_texts(std::string_view bytes);

// The words of a page's text line by line: each line that is not blank,
// its runs of blanks made one. What the page says, whatever the spacing
// with which a PDF reader lays it out.
std::string page_words(std::string_view page_text);

}  // namespace pay91::testing
