#pragma once
// Printer ports that make PDFs. PAY91_LPT1=pdf:FOLDER (any of the five
// ports) makes each print job, everything one program sends to the port
// between opening and closing it, into one PDF in FOLDER. The file is named
// by the date and time the job began and the program that printed it,
// "1991-03-15_10-00-00_WLIST.pdf"; a later job of the same second gets
// "_2", "_3", ... before ".pdf" and never replaces an earlier one.
//
// The PDF shows the paper of a dot-matrix printer on continuous forms:
// 66 lines of a sixth of an inch to an 11-inch page, 8½ inches wide (wider
// when a line runs further), a form feed ending the page and a line past
// the 66th going on on the next one. Print is 10 characters an inch until
// the company's condensed codes (printer_setup_codes), or the common
// control bytes 15 or Esc 15, switch it to 17; its normal codes
// (printer_reset_codes), 18 or Esc "@" switch back. The bytes are code page
// 437: letters in Courier, the box and line characters drawn as lines and
// the block characters as filled cells. A sheet on which nothing was
// printed (the feed of a form feed at the top of a form) is no page of the
// PDF, and a job that printed nothing at all makes no file.
//
// The job is kept until the program closes the printer and is written
// then, whole: beside the others under a hidden name, flushed, and renamed
// to its own name. A job that is not closed (given up at the off-line
// question, or ended by an error) leaves no file. A failure to write (a
// folder that is missing or may not be written, a full disk) is a printer
// error: the off-line question, then the PDF is written again, or Esc
// gives the print up.
//
// PAY91_LPT1=pdf+forms:FOLDER is the same port that also draws forms whole
// (platform/drawn_form.h): the W-2s and 1099s of an office without
// pre-printed forms, each drawn in the place of the lines it stands for,
// on a new sheet when the rest of the sheet is too short for it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawn_form.h"
#include "platform/printer.h"

namespace pay91 {

inline constexpr int kPdfLinesPerPage = 66;
// Positions across the paper are counted in 170ths of an inch: a
// character is 17 of them in normal print and 10 in condensed print.
inline constexpr int kPaperUnitsPerInch = 170;

enum class Pitch { normal, condensed };

// A character as it lands on the paper.
struct PrintedCharacter {
  int line = 0;    // of its page, 0 to 65
  int column = 0;  // where its cell begins, in 170ths of an inch from the margin
  Pitch pitch = Pitch::normal;
  unsigned char byte = ' ';  // code page 437

  bool operator==(const PrintedCharacter&) const = default;
};

// A form drawn whole on a page, from the top of its line.
struct PrintedForm {
  int line = 0;  // of its page
  DrawnForm form;

  bool operator==(const PrintedForm&) const = default;
};

struct PrintedPage {
  std::vector<PrintedCharacter> characters;  // in the order they were printed (blanks too)
  std::vector<PrintedForm> forms;
};

// A form of a job, drawn after the first `at` bytes of the job.
struct FormInJob {
  std::size_t at = 0;
  DrawnForm form;
};

// The pages that a job's bytes and forms print, without the sheets on
// which nothing but blanks was printed. `condensed_codes` and
// `normal_codes` are the company's control strings; empty ones are not
// looked for.
std::vector<PrintedPage> printed_pages(std::string_view bytes, std::string_view condensed_codes,
                                       std::string_view normal_codes, const std::vector<FormInJob>& forms = {});

// The PDF of the pages, with the program and the date of the job as its
// title and creation date. A failure of the PDF library is error 57.
std::string pdf_document(const std::vector<PrintedPage>& pages, const PrintJob& job);

// The name of the job's file, the first (copy 1) or a later one of the
// same second (copy 2, 3, ...).
std::string pdf_file_name(const PrintJob& job, int copy = 1);

struct PdfFolder {
  std::filesystem::path path;
  bool draws_forms = false;

  bool operator==(const PdfFolder&) const = default;
};

// The folder of a port's target text "pdf:FOLDER" or "pdf+forms:FOLDER"
// (without a FOLDER, the current folder); nothing for any other target.
std::optional<PdfFolder> pdf_folder(std::string_view port_target);

// The host side of a port that makes a PDF of each job in the folder.
std::unique_ptr<PrinterDevice> open_pdf_folder(const PdfFolder& folder, std::string port, PrintJob job);

}  // namespace pay91
