/*
 * Opens the PDF library at run time and fills a table of function pointers from it, so that
 * callers reach its functions only through that table. One failed lookup throws, so a table that
 * is returned has no null entry. The shared table is built on first use and then kept.
 */
#include "platform/pdf_library.h"

#include <dlfcn.h>

#include "platform/error.h"

namespace pay91 {

namespace {

[[noreturn]] void not_loaded(const std::string& file) {
  // Read before the message is built, since dlerror reports only the latest failure and may return
  // null.
  const char* why = ::dlerror();
  throw RuntimeError(err::kDeviceIo, "the PDF library " + file + " cannot be loaded" + (why ? std::string(": ") + why : ""));
}

// The library's handle stays open for the rest of the program.
class Binder {
 public:
  // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails at
  // loading and not halfway through a document.
  explicit Binder(const std::string& file) : file_(file), handle_(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) not_loaded(file_);
  }
  template <typename Function>
  void operator()(Function& function, const char* name) const {
    // The pointer's type comes from the field, and the loader checks only the name: a field paired
    // with another function's name would still compile.
    function = reinterpret_cast<Function>(::dlsym(handle_, name));
    if (!function) not_loaded(file_);
  }

 private:
  std::string file_;
  void* handle_;
};

}  // namespace

PdfLibrary load_pdf_library(const std::string& file) {
  Binder bind(file);
  PdfLibrary l;
  bind(l.New, "HPDF_New");
  bind(l.Free, "HPDF_Free");
  bind(l.SetCompressionMode, "HPDF_SetCompressionMode");
  bind(l.SetInfoAttr, "HPDF_SetInfoAttr");
  bind(l.SetInfoDateAttr, "HPDF_SetInfoDateAttr");
  bind(l.GetFont, "HPDF_GetFont");
  bind(l.AddPage, "HPDF_AddPage");
  bind(l.SaveToStream, "HPDF_SaveToStream");
  bind(l.ResetStream, "HPDF_ResetStream");
  bind(l.ReadFromStream, "HPDF_ReadFromStream");
  bind(l.Page_SetWidth, "HPDF_Page_SetWidth");
  bind(l.Page_SetHeight, "HPDF_Page_SetHeight");
  bind(l.Page_SetLineWidth, "HPDF_Page_SetLineWidth");
  bind(l.Page_SetGrayFill, "HPDF_Page_SetGrayFill");
  bind(l.Page_Rectangle, "HPDF_Page_Rectangle");
  bind(l.Page_MoveTo, "HPDF_Page_MoveTo");
  bind(l.Page_LineTo, "HPDF_Page_LineTo");
  bind(l.Page_Stroke, "HPDF_Page_Stroke");
  bind(l.Page_Fill, "HPDF_Page_Fill");
  bind(l.Page_BeginText, "HPDF_Page_BeginText");
  bind(l.Page_EndText, "HPDF_Page_EndText");
  bind(l.Page_SetFontAndSize, "HPDF_Page_SetFontAndSize");
  bind(l.Page_SetHorizontalScalling, "HPDF_Page_SetHorizontalScalling");
  bind(l.Page_TextWidth, "HPDF_Page_TextWidth");
  bind(l.Page_TextOut, "HPDF_Page_TextOut");
  return l;
}

const PdfLibrary& pdf_library() {
  // If loading throws, the static stays uninitialised and the next call tries again.
  static const PdfLibrary library = load_pdf_library(PAY91_PDF_LIBRARY);
  return library;
}

}  // namespace pay91
