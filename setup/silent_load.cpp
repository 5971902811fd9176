/*
 * Reads the company settings into the shared block, copies the year-to-date and employee files,
 * where they exist, over ".BAK" and ".WRK", sets the request code to 0, and hands over to the main
 * program.
 */
#include "setup/silent_load.h"

#include "platform/files.h"
#include "setup/settings.h"

namespace pay91 {

void refresh_copy(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!file_exists(from)) return;
  pay91::copy_file(from, to);
}

void refresh_working_copies_from_masters(const Program& p) {
  refresh_copy(p.company_file(".YTD"), p.company_file(".BAK"));
  refresh_copy(p.company_file(".EMP"), p.company_file(".WRK"));
}

void load_settings_silently(Program& p) {
  load_settings(p.shared, read_settings(settings_file(p.shared)));
  refresh_working_copies_from_masters(p);
  p.shared.function_code = 0;
  hand_over(main_program_file(p.shared));
}

}  // namespace pay91
