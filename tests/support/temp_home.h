#pragma once
// A fresh, empty PAY91_HOME for one test, removed afterwards. Every test
// that touches drives or files uses one, so no test sees a user's data.
#include <filesystem>
#include <string>

namespace pay91::testing {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return root_; }
  // The host folder of a drive letter ("C" is made on first use).
  std::filesystem::path drive(char letter) const;
  // Writes a host file with exactly these bytes, making its folders.
  void write_file(const std::filesystem::path& path, const std::string& bytes) const;
  static std::string read_file(const std::filesystem::path& path);

 private:
  std::filesystem::path root_;
  std::filesystem::path old_cwd_;
  std::string old_home_;
  bool had_home_ = false;
};

}  // namespace pay91::testing
