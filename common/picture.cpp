#include "common/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "common/numbers.h"
#include "platform/error.h"

namespace pay91 {

namespace {

// ---------------------------------------------------------------------------
// The picture, cut into literal text and fields.

struct NumericField {
  bool leading_sign = false;   // "+" in front: the sign is printed there
  char trailing_sign = 0;      // '+' or '-' after the field, 0 for none
  bool star_fill = false;      // "**": free positions are filled with "*"
  bool dollar = false;         // "$$" or "**$": a floating dollar sign
  int integer_positions = 0;   // digit positions left of the point
  bool thousands = false;      // a "," left of the point
  bool point = false;
  int decimals = 0;
  std::size_t width = 0;       // every character of the field counts
};

enum class TextKind { fixed, first_character, whole };

struct TextField {
  TextKind kind = TextKind::whole;
  std::size_t width = 0;  // for TextKind::fixed
};

struct Item {
  enum class Kind { literal, number, text } kind;
  std::string literal;
  NumericField number{};
  TextField text{};
};

bool at(std::string_view p, std::size_t i, char c) { return i < p.size() && p[i] == c; }

// Digits follow: "#", or a point and "#".
bool digits_follow(std::string_view p, std::size_t i) {
  return at(p, i, '#') || (at(p, i, '.') && at(p, i + 1, '#'));
}

// A numeric field starting at `start`, with the index just after it.
std::optional<NumericField> numeric_field(std::string_view p, std::size_t start, std::size_t& end) {
  NumericField f;
  std::size_t i = start;
  if (at(p, i, '+')) {
    f.leading_sign = true;
    ++i;
  }
  // The openers count only in front of digit positions, so that runs of
  // stars or dollar signs in a heading stay text.
  if (at(p, i, '*') && at(p, i + 1, '*') && at(p, i + 2, '$') && digits_follow(p, i + 3)) {
    f.star_fill = f.dollar = true;
    f.integer_positions = 2;
    i += 3;
  } else if (at(p, i, '*') && at(p, i + 1, '*') && digits_follow(p, i + 2)) {
    f.star_fill = true;
    f.integer_positions = 2;
    i += 2;
  } else if (at(p, i, '$') && at(p, i + 1, '$') && digits_follow(p, i + 2)) {
    f.dollar = true;
    f.integer_positions = 1;
    i += 2;
  } else if (!digits_follow(p, i)) {
    return std::nullopt;
  }
  // Digit positions and separators left of the point. A comma belongs to
  // the field only between digit positions or right before its point.
  for (;;) {
    if (at(p, i, '#')) {
      ++f.integer_positions;
      ++i;
    } else if (at(p, i, ',') && f.integer_positions > 0) {
      std::size_t j = i;
      while (at(p, j, ',')) ++j;
      if (!at(p, j, '#') && !at(p, j, '.')) break;
      f.thousands = true;
      i = j;
    } else {
      break;
    }
  }
  if (at(p, i, '.') && (f.integer_positions > 0 || at(p, i + 1, '#'))) {
    f.point = true;
    ++i;
    while (at(p, i, '#')) {
      ++f.decimals;
      ++i;
    }
  }
  if (!f.leading_sign && (at(p, i, '+') || at(p, i, '-'))) f.trailing_sign = p[i++];
  f.width = i - start;
  end = i;
  return f;
}

// A text field "\  \" at `start`: backslash, blanks, backslash.
std::optional<std::size_t> text_field_width(std::string_view p, std::size_t start) {
  std::size_t j = start + 1;
  while (at(p, j, ' ')) ++j;
  if (!at(p, j, '\\')) return std::nullopt;
  return j - start + 1;
}

std::vector<Item> parse(std::string_view p) {
  std::vector<Item> items;
  auto literal = [&](char c) {
    if (items.empty() || items.back().kind != Item::Kind::literal)
      items.push_back({Item::Kind::literal, {}, {}, {}});
    items.back().literal += c;
  };
  std::size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    if (c == '_') {
      literal(i + 1 < p.size() ? p[i + 1] : '_');
      i += 2;
      continue;
    }
    if (c == '\\') {
      if (auto width = text_field_width(p, i)) {
        items.push_back({Item::Kind::text, {}, {}, {TextKind::fixed, *width}});
        i += *width;
        continue;
      }
    } else if (c == '!' || c == '&') {
      TextKind kind = c == '!' ? TextKind::first_character : TextKind::whole;
      items.push_back({Item::Kind::text, {}, {}, {kind, 0}});
      ++i;
      continue;
    } else {
      std::size_t end = i;
      if (auto field = numeric_field(p, i, end)) {
        items.push_back({Item::Kind::number, {}, *field, {}});
        i = end;
        continue;
      }
    }
    literal(c);
    ++i;
  }
  return items;
}

// ---------------------------------------------------------------------------
// Numbers: rounded on their decimal form.

// |value| x 10^decimals rounded half away from zero, on the decimal form
// of |value| with `significant` digits: digits x 10^shift. A shift below 0
// cuts digits (rounding up when the first one cut is 5 or more), a shift
// above 0 appends zeros (`appended`, which a whole number may not hold).
struct Scaled {
  long long digits = 0;
  int appended = 0;
};

Scaled scaled(double value, int significant, int decimals) {
  // Most figures are amounts: a whole number of cents in a field of cents.
  if (decimals == 2 && significant == 15)
    if (std::optional<long long> cents = whole_cents_of(std::fabs(value), 15)) return {*cents, 0};
  DecimalMantissa d = decimal_mantissa(value, significant);
  long shift = static_cast<long>(d.exponent) + decimals;
  if (shift >= 0) {
    if (shift <= kLargestPowerOfTen &&
        d.mantissa <= std::numeric_limits<long long>::max() / power_of_ten(static_cast<int>(shift)))
      return {d.mantissa * power_of_ten(static_cast<int>(shift)), 0};
    return {d.mantissa, static_cast<int>(shift)};
  }
  if (shift < -kLargestPowerOfTen) return {};
  long long unit = power_of_ten(static_cast<int>(-shift));
  long long whole = d.mantissa / unit;
  if (d.mantissa % unit >= 5 * (unit / 10)) ++whole;
  return {whole, 0};
}

// The digits of scaled(), at least `at_least` of them (leading zeros
// added), and none for zero when `at_least` is 0.
class ScaledDigits {
 public:
  ScaledDigits(const Scaled& s, std::size_t at_least) {
    char* first = buffer_ + kZeroRoom;
    char* end = std::to_chars(first, buffer_ + sizeof buffer_, s.digits).ptr;
    std::string_view digits(first, static_cast<std::size_t>(end - first));
    if (s.digits == 0) digits = {};
    std::size_t count = digits.size() + static_cast<std::size_t>(s.appended);
    std::size_t zeros = count < at_least ? at_least - count : 0;
    if (s.appended == 0 && zeros <= kZeroRoom) {
      std::fill(first - zeros, first, '0');
      view_ = std::string_view(first - zeros, digits.size() + zeros);
      return;
    }
    long_.assign(zeros, '0').append(digits).append(static_cast<std::size_t>(s.appended), '0');
    view_ = long_;
  }
  ScaledDigits(const ScaledDigits&) = delete;
  ScaledDigits& operator=(const ScaledDigits&) = delete;

  std::string_view view() const { return view_; }

 private:
  static constexpr std::size_t kZeroRoom = 24;  // for leading zeros in front of the digits
  char buffer_[kZeroRoom + 24];
  std::string long_;  // for many leading zeros or appended ones
  std::string_view view_;
};

std::string with_thousands(std::string_view digits) {
  std::string out;
  std::size_t n = digits.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && (n - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

// The number in its field, appended to `out`.
void append_number(std::string& out, const NumericField& f, const PictureValue::Number& number) {
  if (!std::isfinite(number.value)) throw RuntimeError(err::kOverflow, "number out of range");
  const Scaled value = scaled(number.value, number.single ? 7 : 15, f.decimals);
  // A value that rounds to zero prints as zero, without a minus sign.
  bool negative = number.value < 0 && value.digits != 0;
  auto decimals = static_cast<std::size_t>(f.decimals);
  const ScaledDigits scaled_digits(value, decimals + 1);
  const std::string_view digits = scaled_digits.view();
  std::string_view whole = digits.substr(0, digits.size() - decimals);
  const std::string_view fraction = digits.substr(digits.size() - decimals);
  bool zero_whole = whole == "0";
  // A field with a point but no digit position before it gets no leading
  // zero; one with such a position drops it only when it does not fit.
  if (zero_whole && f.point && f.integer_positions == 0) whole = {};
  std::string grouped;
  if (f.thousands) {
    grouped = with_thousands(whole);
    whole = grouped;
  }
  const bool sign_in_front = f.leading_sign || (negative && !f.trailing_sign);
  // The characters of the number besides its whole part.
  const std::size_t around =
      (sign_in_front ? 1 : 0) + (f.dollar ? 1 : 0) + (f.point ? 1 + fraction.size() : 0) + (f.trailing_sign ? 1 : 0);
  if (around + whole.size() > f.width && zero_whole && f.point && !whole.empty() && around <= f.width) whole = {};
  const std::size_t length = around + whole.size();
  // The field is made in place: the fill, or "%" for a number too wide,
  // then the number.
  const bool too_wide = length > f.width;
  const std::size_t start = out.size();
  out.resize(start + (too_wide ? 1 + length : f.width), f.star_fill ? '*' : ' ');
  char* p = out.data() + out.size() - length;
  if (too_wide) out[start] = '%';
  if (f.leading_sign)
    *p++ = negative ? '-' : '+';
  else if (negative && !f.trailing_sign)
    *p++ = '-';
  if (f.dollar) *p++ = '$';
  p = std::copy(whole.begin(), whole.end(), p);
  if (f.point) {
    *p++ = '.';
    p = std::copy(fraction.begin(), fraction.end(), p);
  }
  if (f.trailing_sign) *p = negative ? '-' : (f.trailing_sign == '+' ? '+' : ' ');
}

// ---------------------------------------------------------------------------
// Texts: cut and padded by characters, not bytes.

std::size_t character_end(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

std::size_t character_count(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The text in its field, appended to `out`.
void append_text(std::string& out, const TextField& f, std::string_view text) {
  if (f.kind == TextKind::whole) {
    out += text;
    return;
  }
  std::size_t width = f.kind == TextKind::fixed ? f.width : 1;
  std::string_view shown = text.substr(0, character_end(text, width));
  out += shown;
  std::size_t count = character_count(shown);
  if (count < width) out.append(width - count, ' ');
}

void append_field(std::string& out, const Item& item, const PictureValue& value) {
  if (item.kind == Item::Kind::number) {
    if (!value.is_number()) throw RuntimeError(err::kTypeMismatch, "text for a numeric field");
    append_number(out, item.number, value.number());
    return;
  }
  if (value.is_number()) throw RuntimeError(err::kTypeMismatch, "number for a text field");
  append_text(out, item.text, value.text());
}

}  // namespace

struct Picture::Items {
  std::vector<Item> items;
  bool has_fields = false;
  std::size_t width = 0;  // of the picture, about that of a filled line
};

Picture::Picture(std::string_view picture) {
  auto parsed = std::make_shared<Items>();
  parsed->items = parse(picture);
  parsed->width = picture.size();
  for (const Item& item : parsed->items)
    if (item.kind != Item::Kind::literal) parsed->has_fields = true;
  parsed_ = std::move(parsed);
}

std::string Picture::format(std::span<const PictureValue> values) const {
  std::string out;
  out.reserve(parsed_->width);
  format_to(out, values);
  return out;
}

void Picture::format_to(std::string& out, std::span<const PictureValue> values) const {
  const std::vector<Item>& items = parsed_->items;
  if (!parsed_->has_fields) {
    for (const Item& item : items) out += item.literal;
    return;
  }
  std::size_t next = 0;
  for (;;) {
    for (const Item& item : items) {
      if (item.kind == Item::Kind::literal) {
        out += item.literal;
      } else {
        if (next == values.size()) return;
        append_field(out, item, values[next++]);
      }
    }
    if (next == values.size()) return;
  }
}

std::string format_picture(std::string_view picture, const std::vector<PictureValue>& values) {
  return Picture(picture).format(values);
}

long long printed_units(const PictureValue::Number& number, int decimals) {
  if (!std::isfinite(number.value)) throw RuntimeError(err::kOverflow, "number out of range");
  Scaled s = scaled(number.value, number.single ? 7 : 15, decimals);
  if (s.appended > 0) throw RuntimeError(err::kOverflow, "number out of range");
  return number.value < 0 ? -s.digits : s.digits;
}

}  // namespace pay91
