#include "quarter/printout.h"

namespace pay91 {

void Printout::line(std::string_view text) { outputs_.push_back({std::string(text), true}); }

void Printout::line(std::string_view picture, const std::vector<PictureValue>& values) {
  line(format_picture(picture, values));
}

void Printout::empty_lines(int count) {
  for (int i = 0; i < count; ++i) line();
}

void Printout::text(std::string_view text) { outputs_.push_back({std::string(text), false}); }

void Printout::append(const Printout& other) {
  outputs_.insert(outputs_.end(), other.outputs_.begin(), other.outputs_.end());
}

std::string Printout::contents() const {
  std::string all;
  for (const auto& o : outputs_) {
    all += o.text;
    if (o.line_end) all += '\n';
  }
  return all;
}

}  // namespace pay91
