/*
 * Cuts fields out of a fixed-length byte string and writes them back in place. The field accessors
 * go through check() first, directly or by way of text(), so a field past the record's end throws
 * before its bytes are touched.
 */
#include "common/record.h"

#include <algorithm>

#include "common/binary.h"
#include "common/numbers.h"
#include "platform/error.h"

namespace pay91 {

namespace {
void check(FieldSpec f, std::size_t length) {
  // A field may end exactly at the record's end: offset 8 with width 2 fits 10 bytes, offset 9
  // throws.
  if (f.end() > length) throw RuntimeError(err::kFieldOverflow, "field beyond record");
}
}  // namespace

Record::Record(std::string_view bytes, std::size_t length) : bytes_(bytes.substr(0, length)) {
  // Longer input has been cut above, so this subtraction cannot wrap below zero.
  bytes_.append(length - bytes_.size(), ' ');
}

std::string_view Record::bytes_as(std::size_t length, std::string& padded) const {
  // The view points into this record or into padded, and holds only while that string stays
  // unchanged.
  if (bytes_.size() >= length) return std::string_view(bytes_).substr(0, length);
  padded = bytes_;
  padded.append(length - padded.size(), ' ');
  return padded;
}

std::string Record::text(FieldSpec f) const {
  check(f, bytes_.size());
  return bytes_.substr(f.offset, f.width);
}

// Both justifications write straight into the field's bytes.
void Record::set_text(FieldSpec f, std::string_view value) {
  check(f, bytes_.size());
  const std::size_t n = std::min(value.size(), f.width);
  char* field = bytes_.data() + f.offset;
  value.copy(field, n);
  std::fill(field + n, field + f.width, ' ');
}

void Record::set_text_right(FieldSpec f, std::string_view value) {
  check(f, bytes_.size());
  const std::size_t n = std::min(value.size(), f.width);
  char* field = bytes_.data() + f.offset;
  // "12" in width 5 becomes three blanks and 12; an overlong text keeps its first characters.
  std::fill(field, field + (f.width - n), ' ');
  value.copy(field + (f.width - n), n);
}

double Record::number(FieldSpec f) const {
  check(f, bytes_.size());
  return text_value(std::string_view(bytes_).substr(f.offset, f.width));
}

float Record::single(FieldSpec f) const {
  // Four bytes are checked and read, whatever width the field names.
  check({f.offset, 4}, bytes_.size());
  return mbf_value(std::string_view(bytes_).substr(f.offset, 4));
}

void Record::set_single(FieldSpec f, float value) {
  check({f.offset, 4}, bytes_.size());
  const std::string single = mbf_bytes(value);
  std::copy(single.begin(), single.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(f.offset));
}

int Record::integer16(FieldSpec f) const { return int16_value(text({f.offset, 2})); }

void Record::set_integer16(FieldSpec f, long value) {
  check({f.offset, 2}, bytes_.size());
  bytes_.replace(f.offset, 2, int16_bytes(value));
}

}  // namespace pay91
