/*
 * Gathers a report's outputs in one vector in the order of the calls, each tagged with the kind
 * that decides whether a line end follows. Nothing is printed here; contents() joins the texts
 * afterwards.
 */
#include "quarter/printout.h"

namespace pay91 {

using Kind = PrintOutput::Kind;

void Printout::line(std::string_view text) { outputs_.push_back({Kind::line, std::string(text)}); }

void Printout::line(std::string_view picture, const std::vector<PictureValue>& values) {
  line(format_picture(picture, values));
}

void Printout::empty_lines(int count) {
  for (int i = 0; i < count; ++i) line();
}

void Printout::text(std::string_view text) { outputs_.push_back({Kind::text, std::string(text)}); }

void Printout::end_page() { outputs_.push_back({Kind::page_end, std::string(1, kFormFeed)}); }

void Printout::end_page_without_line_end() {
  outputs_.push_back({Kind::page_end_alone, std::string(1, kFormFeed)});
}

void Printout::setup_codes(std::string_view codes) { outputs_.push_back({Kind::setup_codes, std::string(codes)}); }

void Printout::reset_codes(std::string_view codes) { outputs_.push_back({Kind::reset_codes, std::string(codes)}); }

void Printout::drawn_form(DrawnForm form) {
  // The text stays empty, so contents() shows nothing of a drawn form; copies of this output share
  // the one const form.
  outputs_.push_back({Kind::drawn_form, {}, std::make_shared<const DrawnForm>(std::move(form))});
}

void Printout::append(const Printout& other) {
  outputs_.insert(outputs_.end(), other.outputs_.begin(), other.outputs_.end());
}

std::string Printout::contents() const {
  std::string all;
  for (const auto& o : outputs_) {
    all += o.text;
    // A line "AB" followed by end_page() gives "AB\n\f\n", while end_page_without_line_end()
    // leaves out the last "\n".
    if (o.ends_line()) all += '\n';
  }
  return all;
}

}  // namespace pay91
