/*
 * Gives a test its own root folder, which is both PAY91_HOME and the current folder while the
 * object lives. The constructor saves the previous values, and the destructor restores them before
 * it deletes the tree. Both belong to the whole process, so nested objects must end in reverse
 * order.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace pay91::testing {

TempHome::TempHome() {
  std::string templ = (std::filesystem::temp_directory_path() / "pay91-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  root_ = templ;
  old_cwd_ = std::filesystem::current_path();
  if (const char* h = std::getenv("PAY91_HOME")) {
    had_home_ = true;
    old_home_ = h;
  }
  setenv("PAY91_HOME", root_.c_str(), 1);
  std::filesystem::current_path(root_);
}

TempHome::~TempHome() {
  std::error_code ec;
  // Leaves the folder before it is removed. The error code keeps a file system error from throwing
  // out of the destructor.
  std::filesystem::current_path(old_cwd_, ec);
  if (had_home_)
    setenv("PAY91_HOME", old_home_.c_str(), 1);
  else
    unsetenv("PAY91_HOME");
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path TempHome::drive(char letter) const { return root_ / std::string(1, letter); }

void TempHome::write_file(const std::filesystem::path& path, const std::string& bytes) const {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string TempHome::read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace pay91::testing
