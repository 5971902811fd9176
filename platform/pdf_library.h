#pragma once
// libharu, the PDF library, loaded when the first PDF is written: a program
// that writes none never loads it, nor the image and compression libraries
// it brings, and starts that much sooner.
#include <string>

#include <hpdf.h>

namespace pay91 {

// The functions of the library that the PDF printer calls, by their names
// in the library less "HPDF_".
struct PdfLibrary {
  decltype(&HPDF_New) New = nullptr;
  decltype(&HPDF_Free) Free = nullptr;
  decltype(&HPDF_SetCompressionMode) SetCompressionMode = nullptr;
  decltype(&HPDF_SetInfoAttr) SetInfoAttr = nullptr;
  decltype(&HPDF_SetInfoDateAttr) SetInfoDateAttr = nullptr;
  decltype(&HPDF_GetFont) GetFont = nullptr;
  decltype(&HPDF_AddPage) AddPage = nullptr;
  decltype(&HPDF_SaveToStream) SaveToStream = nullptr;
  decltype(&HPDF_ResetStream) ResetStream = nullptr;
  decltype(&HPDF_ReadFromStream) ReadFromStream = nullptr;
  decltype(&HPDF_Page_SetWidth) Page_SetWidth = nullptr;
  decltype(&HPDF_Page_SetHeight) Page_SetHeight = nullptr;
  decltype(&HPDF_Page_SetLineWidth) Page_SetLineWidth = nullptr;
  decltype(&HPDF_Page_SetGrayFill) Page_SetGrayFill = nullptr;
  decltype(&HPDF_Page_Rectangle) Page_Rectangle = nullptr;
  decltype(&HPDF_Page_MoveTo) Page_MoveTo = nullptr;
  decltype(&HPDF_Page_LineTo) Page_LineTo = nullptr;
  decltype(&HPDF_Page_Stroke) Page_Stroke = nullptr;
  decltype(&HPDF_Page_Fill) Page_Fill = nullptr;
  decltype(&HPDF_Page_BeginText) Page_BeginText = nullptr;
  decltype(&HPDF_Page_EndText) Page_EndText = nullptr;
  decltype(&HPDF_Page_SetFontAndSize) Page_SetFontAndSize = nullptr;
  decltype(&HPDF_Page_SetHorizontalScalling) Page_SetHorizontalScalling = nullptr;
  decltype(&HPDF_Page_TextWidth) Page_TextWidth = nullptr;
  decltype(&HPDF_Page_TextOut) Page_TextOut = nullptr;
};

// The library of the build, loaded on the first call. One that cannot be
// loaded, or lacks a function, is a failure of the PDF library: error 57
// (device input/output error), naming the library.
const PdfLibrary& pdf_library();

// The library in this file (a name the system's loader finds, or a path).
PdfLibrary load_pdf_library(const std::string& file);

}  // namespace pay91
