#pragma once
// A report as it goes to the report printer: its outputs in order, each a
// text sent with a line end or without one. The reports are built whole as
// a Printout and then sent output by output, so that a page can be
// compared whole with its expected printout and a failing printer loses
// only the output it failed on.
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"

namespace pay91 {

inline constexpr char kFormFeed = '\f';

struct PrintOutput {
  std::string text;
  bool line_end = true;
  bool operator==(const PrintOutput&) const = default;
};

class Printout {
 public:
  // A line: the text and a line end.
  void line(std::string_view text = {});
  // A picture filled with values, as a line.
  void line(std::string_view picture, const std::vector<PictureValue>& values);
  // `count` empty lines.
  void empty_lines(int count);
  // A text without a line end.
  void text(std::string_view text);
  // A form feed with its line end, as a page is ended.
  void form_feed() { line(std::string(1, kFormFeed)); }
  // A form feed without a line end.
  void form_feed_alone() { text(std::string(1, kFormFeed)); }
  void append(const Printout& other);

  const std::vector<PrintOutput>& outputs() const { return outputs_; }
  bool empty() const { return outputs_.empty(); }
  // Everything as one text, each line end written as "\n".
  std::string contents() const;

 private:
  std::vector<PrintOutput> outputs_;
};

}  // namespace pay91
