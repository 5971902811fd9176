#pragma once
// The shared block: the one record of variables handed from each program of
// the suite to the next. A program started from the command line starts
// with the empty block (every text empty, every number 0).
#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace pay91 {

struct SharedBlock {
  std::string report_employee_number;  // 1: "0000" = all employees
  std::string company_number;          // 2: "000001" once the settings are loaded
  std::string company_owners;          // 3
  std::string federal_employer_id;     // 4
  std::string state_employer_number;   // 5
  double sui_rate = 0;                 // 6: fraction (0.034 = 3.4 %)
  double training_tax_rate = 0;        // 7
  std::string company_pay_cycle;       // 8: W, B, S, M or A
  std::string company_name;            // 9
  std::string company_address;         // 10
  std::string company_city_state_zip;  // 11
  std::string company_phone;           // 12
  double function_code = 0;            // 13: request code for the next program
  double startup_done = 0;             // 14
  std::string check_date;              // 15
  std::string period_end_date;         // 16
  double error_program = 0;            // 17
  double error_number = 0;             // 18
  std::string printer_reset_codes;     // 19
  std::string printer_setup_codes;     // 20
  std::string report_line_prefix;      // 21
  std::string program_path;            // 22: ends in "\"
  std::string data_path;               // 23: ends in "\"
  std::string display_type;            // 24: "COL", other = monochrome, empty = not read
  std::string report_printer;          // 25
  std::string check_printer;           // 26
  std::string drive_file_reserved;     // 27
  std::string deduction_name_1;        // 28-31: right-justified in 15
  std::string deduction_name_2;
  std::string deduction_name_3;
  std::string deduction_name_4;
  std::string check_form_type;         // 32: "C" checks and stubs, "S" stubs only
  std::string next_check_number;       // 33

  // deduction_name_1 ... deduction_name_4 by number 1 to 4.
  const std::string& deduction_name(int k) const;
  std::string& deduction_name(int k);

  bool operator==(const SharedBlock&) const = default;
};

// The fields in their declared order.
struct SharedField {
  std::string_view name;
  std::variant<std::string SharedBlock::*, double SharedBlock::*> member;
};
const std::array<SharedField, 33>& shared_fields();

// What a hand-over carries: the shared block, and for the error box the
// host path of the file the error concerned ("" for none).
struct HandedOver {
  SharedBlock block;
  std::string error_file;
};

// The block (with the error's file after it when there is one) as bytes
// for the hand-over, and back. Numbers keep every bit; texts may hold any
// byte. A damaged block is error 51 (internal error).
std::string encode_hand_over(const HandedOver& handed_over);
HandedOver decode_hand_over(std::string_view bytes);
std::string encode_shared_block(const SharedBlock& block);
SharedBlock decode_shared_block(std::string_view bytes);

}  // namespace pay91
