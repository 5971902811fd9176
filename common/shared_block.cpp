/*
 * Turns the shared block into bytes for the next program and back again. Encoder and decoder both
 * walk the table of shared_fields(), which pairs each name with a member pointer, so a field is
 * recognised by its position and its name is never written. The decoder accepts a block only when
 * the header, type letters, lengths and the end of the bytes all fit; otherwise it throws.
 */
#include "common/shared_block.h"

#include <bit>
#include <cstdint>

#include "platform/error.h"

namespace pay91 {

const std::string& SharedBlock::deduction_name(int k) const {
  switch (k) {
    case 1: return deduction_name_1;
    case 2: return deduction_name_2;
    case 3: return deduction_name_3;
    case 4: return deduction_name_4;
  }
  // Reached for numbers outside 1 to 4, so no caller gets a reference to a wrong field.
  throw RuntimeError(err::kSubscriptOutOfRange, "deduction name");
}

std::string& SharedBlock::deduction_name(int k) {
  // Reuses the switch of the const overload. Casting const away is allowed because this overload
  // is only called on a block that is not const.
  return const_cast<std::string&>(static_cast<const SharedBlock&>(*this).deduction_name(k));
}

const std::array<SharedField, 33>& shared_fields() {
  using B = SharedBlock;
  // The order here is the order of the bytes. Moving, adding or removing an entry changes the
  // format for both directions, so programs built with different tables cannot exchange blocks
  // reliably.
  static const std::array<SharedField, 33> fields = {{
      {"report_employee_number", &B::report_employee_number},
      {"company_number", &B::company_number},
      {"company_owners", &B::company_owners},
      {"federal_employer_id", &B::federal_employer_id},
      {"state_employer_number", &B::state_employer_number},
      {"sui_rate", &B::sui_rate},
      {"training_tax_rate", &B::training_tax_rate},
      {"company_pay_cycle", &B::company_pay_cycle},
      {"company_name", &B::company_name},
      {"company_address", &B::company_address},
      {"company_city_state_zip", &B::company_city_state_zip},
      {"company_phone", &B::company_phone},
      {"function_code", &B::function_code},
      {"startup_done", &B::startup_done},
      {"check_date", &B::check_date},
      {"period_end_date", &B::period_end_date},
      {"error_program", &B::error_program},
      {"error_number", &B::error_number},
      {"printer_reset_codes", &B::printer_reset_codes},
      {"printer_setup_codes", &B::printer_setup_codes},
      {"report_line_prefix", &B::report_line_prefix},
      {"program_path", &B::program_path},
      {"data_path", &B::data_path},
      {"display_type", &B::display_type},
      {"report_printer", &B::report_printer},
      {"check_printer", &B::check_printer},
      {"drive_file_reserved", &B::drive_file_reserved},
      {"deduction_name_1", &B::deduction_name_1},
      {"deduction_name_2", &B::deduction_name_2},
      {"deduction_name_3", &B::deduction_name_3},
      {"deduction_name_4", &B::deduction_name_4},
      {"check_form_type", &B::check_form_type},
      {"next_check_number", &B::next_check_number},
  }};
  return fields;
}

// Each field: a type letter ('S' text, 'N' number), the byte count in
// decimal, ':', then the bytes (a number as the 8 bytes of its bits).
std::string encode_hand_over(const HandedOver& handed_over) {
  const SharedBlock& block = handed_over.block;
  // The decoder compares against its own copy of this header, so both must change together.
  std::string out = "PAY91-SHARED-1\n";
  for (const auto& f : shared_fields()) {
    if (auto s = std::get_if<std::string SharedBlock::*>(&f.member)) {
      const std::string& v = block.*(*s);
      // The length in front lets a text contain ':' or a newline without ending early. "MAIN" goes
      // out as S4:MAIN, an empty text as S0: with nothing after it.
      out += "S" + std::to_string(v.size()) + ":" + v;
    } else {
      auto bits = std::bit_cast<std::uint64_t>(block.*std::get<double SharedBlock::*>(f.member));
      out += "N8:";
      // Lowest byte first, whatever the machine's own order. 1.0 has the bits 3FF0000000000000 and
      // goes out as six zero bytes, then F0 and 3F.
      for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  // The error's file follows the block, as one more text marked "F".
  if (!handed_over.error_file.empty())
    out += "F" + std::to_string(handed_over.error_file.size()) + ":" + handed_over.error_file;
  return out;
}

std::string encode_shared_block(const SharedBlock& block) { return encode_hand_over({block, {}}); }

// Bytes that carry an error file are accepted too; the file is dropped.
SharedBlock decode_shared_block(std::string_view bytes) { return decode_hand_over(bytes).block; }

HandedOver decode_hand_over(std::string_view bytes) {
  auto damaged = [] { return RuntimeError(err::kInternal, "damaged shared block"); };
  const std::string_view header = "PAY91-SHARED-1\n";
  if (bytes.substr(0, header.size()) != header) throw damaged();
  std::size_t pos = header.size();
  // One field: its type letter, then its bytes.
  auto next_field = [&](char& type) {
    if (pos >= bytes.size()) throw damaged();
    type = bytes[pos++];
    std::size_t colon = bytes.find(':', pos);
    if (colon == std::string_view::npos) throw damaged();
    std::size_t n = 0;
    for (std::size_t i = pos; i < colon; ++i) {
      if (bytes[i] < '0' || bytes[i] > '9') throw damaged();
      // Builds the length digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
      n = n * 10 + static_cast<std::size_t>(bytes[i] - '0');
    }
    pos = colon + 1;
    if (pos + n > bytes.size()) throw damaged();
    std::string_view value = bytes.substr(pos, n);
    pos += n;
    // The value is a view into the caller's bytes, so the callers below copy it into the block.
    return value;
  };
  HandedOver handed_over;
  SharedBlock& block = handed_over.block;
  for (const auto& f : shared_fields()) {
    char type = 0;
    // next_field() also sets type and moves pos past the field, so it has to run before the type
    // is checked.
    std::string_view value = next_field(type);
    std::size_t n = value.size();
    if (auto s = std::get_if<std::string SharedBlock::*>(&f.member)) {
      if (type != 'S') throw damaged();
      block.*(*s) = std::string(value);
    } else {
      // The loop below reads exactly 8 bytes, so any other length has to be refused first.
      if (type != 'N' || n != 8) throw damaged();
      std::uint64_t bits = 0;
      // Mirrors the encoder's byte order. Going through unsigned char keeps a byte of 0x80 or more
      // from being sign-extended over the higher bits.
      for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(value[static_cast<std::size_t>(i)])) << (8 * i);
      block.*std::get<double SharedBlock::*>(f.member) = std::bit_cast<double>(bits);
    }
  }
  // The encoder leaves this field out when there is no error file, so its absence is normal and
  // error_file stays empty.
  if (pos < bytes.size()) {
    char type = 0;
    handed_over.error_file = std::string(next_field(type));
    if (type != 'F') throw damaged();
  }
  // Anything left after the optional file field means the bytes do not match the table.
  if (pos != bytes.size()) throw damaged();
  return handed_over;
}

}  // namespace pay91
