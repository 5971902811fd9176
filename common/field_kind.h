#pragma once
// The kinds of the fields of forms and records: how the field editor takes
// a value and how a record field's value is normalised.

namespace pay91 {

enum class FieldKind : int {
  text = 0,         // letters (made upper case), digits, blank # & ' , - . /
  yes_no = 1,       // Y or N
  month = 2,        // two digits
  day = 3,          // two digits
  year = 4,         // four digits; 1 to 99 become 19xx
  integer = 5,      // right-justified
  amount = 6,       // right-justified with two decimals
  zero_filled = 7,  // right-justified, blanks become "0"
};

}  // namespace pay91
