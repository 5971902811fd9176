/*
 * Turns the bytes of a printout into readable text and holds it against pages kept in the source
 * tree. printed_listing() prints a report into a file of a temporary folder and lists its bytes
 * with printer_listing(); expect_golden() takes such a listing and compares it with the page
 * golden_page() reads, or rewrites that page.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_home.h"

namespace pay91::testing {

std::string golden_page(const std::string& path_in_source) {
  std::string path = std::string(PAY91_SOURCE_DIR) + "/" + path_in_source;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no golden page " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void expect_golden(const std::string& path_in_source, const std::string& printed) {
  // Being set is enough, whatever the value: PAY91_UPDATE_GOLDEN=0 rewrites the page too, and
  // nothing is compared.
  if (std::getenv("PAY91_UPDATE_GOLDEN")) {
    std::ofstream(std::string(PAY91_SOURCE_DIR) + "/" + path_in_source, std::ios::binary) << printed;
    return;
  }
  EXPECT_EQ(printed, golden_page(path_in_source)) << "the printout differs from the golden page " << path_in_source;
}

std::string printer_listing(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    // Only the pair becomes a new line; a CR or LF on its own shows as <13> or <10>. "A\r\n\f"
    // gives "A", a new line and "<12>".
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (byte < 32 || byte == 127) {
      out += "<" + std::to_string(byte) + ">";
    } else {
      out += bytes[i];
    }
  }
  return out;
}

std::string printed_listing(const SharedBlock& block, const std::function<void(ReportPrinter&)>& print, int width) {
  TempHome home;
  SharedBlock b = block;
  auto paper = home.path() / "report.prn";
  b.report_printer = paper.string();
  ProgramFixture f(b);
  Outcome o = f.run([&](Program& p) {
    ReportPrinter printer(p, width);
    print(printer);
    printer.close();
  });
  if (o.kind != Outcome::Kind::ended || o.status != 0)
    throw std::runtime_error("the report did not print: error " + std::to_string(f.program.shared.error_number));
  return printer_listing(read_file(paper));
}

}  // namespace pay91::testing
