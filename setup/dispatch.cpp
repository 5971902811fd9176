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

namespace {

namespace request {
constexpr int kInstallation = 0;
constexpr int kCompanyInformation = 1;
constexpr int kUpdateConfiguration = 2;
constexpr int kNewCompany = 3;
constexpr int kExistingCompany = 4;
}  // namespace request

}  // namespace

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

  if (p.shared.function_code == request::kCompanyInformation)
    p.shared.function_code =
        p.books().files().exists(CompanyFile::settings) ? request::kExistingCompany : request::kNewCompany;
  const double code = p.shared.function_code;
  if (code == request::kNewCompany) company_information(p, true);
  if (code == request::kExistingCompany) {
    if (text_value(p.shared.company_number) > 0) company_information(p, false);
    load_settings_silently(p);
  }
  if (code == request::kInstallation) install_system(p);
  if (code == request::kUpdateConfiguration) update_configuration(p);
  end_program();
}

}  // namespace pay91
