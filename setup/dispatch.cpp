/*
 * Picks the job SETUP was started for and passes control to it. The command line is looked at
 * before the function code, and the jobs do not return, so a later test is reached only when the
 * earlier ones did not apply. A code that fits none ends the program.
 */
#include "common/numbers.h"
#include "common/silent_load.h"
#include "common/text.h"
#include "platform/files.h"
#include "setup/command_line.h"
#include "setup/company_screen.h"
#include "setup/configuration_screen.h"
#include "setup/settings.h"
#include "setup/setup.h"

namespace pay91 {

std::string argument_text(const std::vector<std::string>& args) {
  std::string tail;
  for (const auto& a : args) tail += (tail.empty() ? "" : " ") + a;
  return ltrim(tail);
}

void run_setup(Program& program) {
  program.set_colours();
  std::string arguments = argument_text(program.args);
  if (arguments == "DELETE YTD" || arguments == "delete ytd") delete_year_to_date(program);
  // PASSWORD may stand anywhere in the arguments, while DELETE YTD must be the whole text.
  if (arguments.find("PASSWORD") != std::string::npos) change_password(program);

  namespace r = request::setup;
  // Settled before the code is read below: a settings file makes it an existing company.
  if (program.shared.function_code == r::kCompanyInformation)
    program.shared.function_code = program.books().files().exists(CompanyFile::settings) ? r::kExistingCompany : r::kNewCompany;
  const double code = program.shared.function_code;
  if (code == r::kNewCompany) company_information(program, true);
  if (code == r::kExistingCompany) {
    if (text_value(program.shared.company_number) > 0) company_information(program, false);
    load_company_silently(program);
    hand_over(main_program_file(program.shared));
  }
  if (code == r::kInstallation) install_system(program);
  if (code == r::kUpdateConfiguration) update_configuration(program);
  end_program();
}

}  // namespace pay91
