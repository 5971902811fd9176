#pragma once
// A fixed-length record of a data file and the fields cut from it. Record
// layouts are tables of FieldSpec; nobody slices record bytes by hand.
#include <cstddef>
#include <string>
#include <string_view>

namespace pay91 {

// One field: byte offset from the start of the record (0-based) and width.
struct FieldSpec {
  std::size_t offset;
  std::size_t width;
  constexpr std::size_t end() const { return offset + width; }
};

class Record {
 public:
  // A record of blanks.
  explicit Record(std::size_t length) : bytes_(length, ' ') {}
  // The record from file bytes, padded with blanks or cut to the length.
  Record(std::string_view bytes, std::size_t length);

  std::size_t length() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }
  // The bytes as a record of `length`: cut, or padded with blanks into
  // `padded` when the record is shorter.
  std::string_view bytes_as(std::size_t length, std::string& padded) const;

  std::string text(FieldSpec f) const;
  // Left-justified and blank-padded (a longer text loses its right end).
  void set_text(FieldSpec f, std::string_view value);
  // Right-justified with leading blanks.
  void set_text_right(FieldSpec f, std::string_view value);
  // The field's text read as a number.
  double number(FieldSpec f) const;

  float single(FieldSpec f) const;
  void set_single(FieldSpec f, float value);
  int integer16(FieldSpec f) const;
  void set_integer16(FieldSpec f, long value);

  bool operator==(const Record&) const = default;

 private:
  std::string bytes_;
};

}  // namespace pay91
