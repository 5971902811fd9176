#include "common/numbers.h"
#include "common/text.h"
#include "platform/files.h"
#include "setup/command_line.h"
#include "setup/company_screen.h"
#include "setup/configuration_screen.h"
#include "setup/settings.h"
#include "setup/setup.h"
#include "setup/silent_load.h"

namespace pay91 {

std::string argument_text(const std::vector<std::string>& args) {
  std::string tail;
  for (const auto& a : args) tail += (tail.empty() ? "" : " ") + a;
  return ltrim(tail);
}

void run_setup(Program& p) {
  p.set_colours();
  std::string arguments = argument_text(p.args);
  if (arguments == "DELETE YTD" || arguments == "delete ytd") delete_year_to_date(p);
  if (arguments.find("PASSWORD") != std::string::npos) change_password(p);

  namespace r = request::setup;
  if (p.shared.function_code == r::kCompanyInformation)
    p.shared.function_code = p.books().files().exists(CompanyFile::settings) ? r::kExistingCompany : r::kNewCompany;
  const double code = p.shared.function_code;
  if (code == r::kNewCompany) company_information(p, true);
  if (code == r::kExistingCompany) {
    if (text_value(p.shared.company_number) > 0) company_information(p, false);
    load_settings_silently(p);
  }
  if (code == r::kInstallation) install_system(p);
  if (code == r::kUpdateConfiguration) update_configuration(p);
  end_program();
}

}  // namespace pay91
