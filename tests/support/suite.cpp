/*
 * Prepares end-to-end runs of the built programs: links to them go into a test's folder, the
 * environment points them at its temporary home, and the start command feeds an encoded shared
 * block to the program through file descriptor 3.
 */
#include "tests/support/suite.h"

#include "tests/support/tmux_session.h"

namespace pay91::testing {

std::filesystem::path program_disk() { return PAY91_PROGRAM_DIR; }

void link_programs(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(program_disk())) {
    auto target = folder / entry.path().filename();
    std::error_code ec;
    // Clearing the name first lets a folder be linked twice, since create_symlink throws when the
    // name is taken.
    std::filesystem::remove(target, ec);
    std::filesystem::create_symlink(entry.path(), target);
  }
}

std::map<std::string, std::string> suite_environment(const TempHome& home, const std::string& date,
                                                     const std::string& time) {
  return {{"PAY91_HOME", home.path().string()}, {"PAY91_DATE", date}, {"PAY91_TIME", time}};
}

std::string start_with_block(const TempHome& home, const SharedBlock& block, const std::string& program) {
  auto file = home.path() / "handed-over.block";
  home.write_file(file, encode_shared_block(block));
  return "PAY91_SHARED_FD=3 ./" + program + " 3<" + shell_quote(file.string());
}

}  // namespace pay91::testing
