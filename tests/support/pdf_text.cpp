/*
 * Gets text, word positions, page sizes and grey pixels out of PDF files by running the poppler
 * tools and parsing what they write to standard output. command_output() runs each tool and turns
 * a failure into an exception, so the parsers above it work on the output of a successful run. Raw
 * printer bytes can be cut into page texts as well, and page_words() evens out the spacing so that
 * pages from either source can be compared.
 */
#include "tests/support/pdf_text.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/utf8.h"

extern char** environ;

namespace fs = std::filesystem;

namespace pay91::testing {

namespace {

// What a command writes to its standard output; a command that cannot run
// or fails is an exception naming it.
std::string command_output(const std::vector<std::string>& args) {
  int ends[2];
  // Both ends close on exec, so the tool keeps only the copy made on descriptor 1, which does not
  // inherit the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // The parent's own write end is closed by now; while it stayed open, read() would not report the
  // end of the output. Reading comes before waitpid() because a tool blocked on a full pipe would
  // never exit.
  std::string out;
  if (rc == 0) {
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);
  int status = 0;
  // When nothing was started, pid can still be -1, and waitpid() would then wait for any child of
  // the test process.
  if (rc == 0) ::waitpid(pid, &status, 0);
  if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed on " + args.back() + " (poppler-utils: tools/install-packages)");
  return out;
}

// Form feeds are separators here, so there is one piece more than there are form feeds: "a\fb\f"
// gives "a", "b" and an empty piece.
std::vector<std::string> split_pages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  pages.push_back(text.substr(start));
  return pages;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \r\n") == std::string_view::npos; }

// The value of attribute `name` in an element of pdftotext's -bbox output.
double attribute(const std::string& element, const std::string& name) {
  std::size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) throw std::runtime_error("no " + name + " in " + element);
  // The 3 covers the leading blank, the equals sign and the opening quote; stod() stops by itself
  // at the closing quote.
  return std::stod(element.substr(at + name.size() + 3));
}

std::string unescaped(std::string text) {
  // The ampersand comes last: decoded first, "&amp;lt;" would turn into "&lt;" and then wrongly
  // into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (auto [entity, ch] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), ch);
  return text;
}

std::string bbox_html(const fs::path& pdf) { return command_output({"pdftotext", "-bbox", pdf.string(), "-"}); }

}  // namespace

std::vector<fs::path> pdf_files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".pdf") files.push_back(entry.path());
  // A directory is listed in no particular order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> pdf_page_texts(const fs::path& pdf) {
  std::vector<std::string> pages = split_pages(command_output({"pdftotext", "-layout", pdf.string(), "-"}));
  // The text ends with a form feed after the last page.
  if (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

std::vector<PdfWord> pdf_words(const fs::path& pdf) {
  std::string html = bbox_html(pdf);
  std::vector<PdfWord> words;
  int page = 0;
  // Goes from tag to tag. Page tags raise the counter as they pass, so a word carries the number
  // of the page opened last, counted from 1.
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos;) {
    std::size_t end = html.find('>', at);
    std::string element = html.substr(at, end - at + 1);
    if (element.rfind("<page ", 0) == 0) ++page;
    if (element.rfind("<word ", 0) == 0) {
      std::size_t close = html.find("</word>", end);
      words.push_back({page, attribute(element, "xMin"), attribute(element, "yMin"), attribute(element, "xMax"),
                       attribute(element, "yMax"), unescaped(html.substr(end + 1, close - end - 1))});
    }
    // Resumes at the closing bracket, so the next search finds a later tag and not this one again.
    at = end;
  }
  return words;
}

std::vector<std::pair<double, double>> pdf_page_sizes(const fs::path& pdf) {
  std::string html = bbox_html(pdf);
  std::vector<std::pair<double, double>> sizes;
  for (std::size_t at = 0; (at = html.find("<page ", at)) != std::string::npos; ++at) {
    std::string element = html.substr(at, html.find('>', at) - at + 1);
    sizes.emplace_back(attribute(element, "width"), attribute(element, "height"));
  }
  return sizes;
}

int PdfPicture::at(double x, double y) const {
  // PDF lengths are in points, 72 to the inch: at 150 dots per inch, x = 36 falls in column 75.
  // Fractions are cut off.
  int column = static_cast<int>(x * dots_per_inch / 72.0), row = static_cast<int>(y * dots_per_inch / 72.0);
  if (column < 0 || row < 0 || column >= width || row >= height) throw std::out_of_range("point off the page");
  return grey[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
}

PdfPicture pdf_picture(const fs::path& pdf, int page, int dots_per_inch) {
  std::string pgm = command_output({"pdftoppm", "-gray", "-r", std::to_string(dots_per_inch), "-f", std::to_string(page),
                                    "-l", std::to_string(page), pdf.string()});
  // A binary PGM: "P5", width, height, maximum, one blank, the pixels.
  PdfPicture picture;
  picture.dots_per_inch = dots_per_inch;
  // Starts behind the two characters "P5", which are checked below before the first number is
  // read.
  std::size_t at = 2;
  auto number = [&] {
    while (at < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
    std::size_t end = at;
    while (end < pgm.size() && std::isdigit(static_cast<unsigned char>(pgm[end]))) ++end;
    int n = std::stoi(pgm.substr(at, end - at));
    at = end;
    return n;
  };
  if (pgm.rfind("P5", 0) != 0) throw std::runtime_error("pdftoppm made no grey picture");
  picture.width = number();
  picture.height = number();
  // The maximum grey value is read only to step over it.
  number();
  // Exactly one blank is skipped, because a first pixel may have the value of a blank and must not
  // be lost.
  ++at;
  picture.grey.assign(pgm.begin() + static_cast<std::ptrdiff_t>(at), pgm.end());
  // One byte per pixel is expected, so a different length means that the header and the pixels do
  // not agree.
  if (picture.grey.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    throw std::runtime_error("pdftoppm: a picture cut short");
  return picture;
}

std::vector<std::string> printout_page_texts(std::string_view bytes) {
  constexpr int kLinesPerSheet = 66;
  std::vector<std::string> pages;
  std::string page;
  int lines = 0;
  auto end_page = [&] {
    // Blank pages are dropped, so a form feed at the very end adds no page, and the index in the
    // result counts only pages with text.
    if (!blank(page)) pages.push_back(page);
    page.clear();
    lines = 0;
  };
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // In code page 437 these are the shading, line and block characters and the small square. Each
    // becomes a blank, so that words on both sides of a ruled line stay apart.
    bool drawn = (b >= 176 && b <= 223) || b == 254;
    if (b == '\f') {
      end_page();
    } else if (b == '\n') {
      page += '\n';
      // A form feed right after the 66th line finds the page already empty and adds nothing.
      if (++lines == kLinesPerSheet) end_page();  // the paper runs on to the next sheet
    } else if (drawn) {
      page += ' ';
    } else if (b >= 32 && b != 127) {
      page += encode_utf8(std::u32string(1, from_cp437(b)));
    }
  }
  end_page();
  return pages;
}

std::string page_words(std::string_view page_text) {
  std::string out;
  std::size_t start = 0;
  while (start <= page_text.size()) {
    std::size_t end = page_text.find('\n', start);
    if (end == std::string_view::npos) end = page_text.size();
    std::string line;
    for (char c : page_text.substr(start, end - start)) {
      if (c == ' ' || c == '\r') {
        // Leading blanks are dropped and a run shrinks to one, so "  NET   PAY \r" ends up as "NET
        // PAY" once the trailing blank is removed below.
        if (!line.empty() && line.back() != ' ') line += ' ';
      } else {
        line += c;
      }
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) out += line + "\n";
    // On the last line end equals the size, so start passes it and the loop stops.
    start = end + 1;
  }
  return out;
}

}  // namespace pay91::testing
