#include "tests/support/golden.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pay91::testing {

std::string golden_page(const std::string& path_in_source) {
  std::string path = std::string(PAY91_SOURCE_DIR) + "/" + path_in_source;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no golden page " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace pay91::testing
