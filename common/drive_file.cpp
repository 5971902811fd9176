/*
 * Reads the eight-item configuration text into a DriveFile, copies most of it to the shared block
 * and turns it back into lines for writing. Reading runs from read_drive_file through read_items
 * to line_items, which cuts up one line at a time and appends to a common list. An item is known
 * by its place in that list alone, so drive_file_lines has to keep the order in which
 * read_drive_file fills the struct.
 */
#include "common/drive_file.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace pay91 {

namespace {

// The items of one line.
void line_items(const std::string& line, std::vector<std::string>& items) {
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string item;
    if (i < line.size() && line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      // The line "LPT1:,X",COL gives LPT1:,X and then COL. A quote that is not closed takes the
      // rest of the line.
      item = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? line.size() : close + 1;
      std::size_t comma = line.find(',', i);
      i = comma == std::string::npos ? line.size() : comma;
    } else {
      std::size_t comma = line.find(',', i);
      item = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
      while (!item.empty() && item.back() == ' ') item.pop_back();
      i = comma == std::string::npos ? line.size() : comma;
    }
    // Stored before the test for the end of the line, so an empty line still adds one empty item
    // and later items keep their places.
    items.push_back(std::move(item));
    if (i >= line.size()) return;
    ++i;  // past the comma
    if (i >= line.size()) return;  // a comma at the end of the line ends the item
  }
}

}  // namespace

std::vector<std::string> read_items(const std::string& text) {
  std::vector<std::string> items;
  for (const std::string& line : split_lines(text)) line_items(line, items);
  return items;
}

DriveFile read_drive_file(const std::filesystem::path& path) {
  std::vector<std::string> items = read_items(read_file(path));
  if (items.size() < 8) throw RuntimeError(err::kInputPastEnd, path.string() + " has fewer than eight items");
  return DriveFile{items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7]};
}

void apply_drive_file(SharedBlock& shared, const DriveFile& file) {
  shared.program_path = file.program_path;
  shared.data_path = file.data_path;
  shared.display_type = file.display_type;
  shared.report_printer = file.report_printer;
  shared.check_printer = file.check_printer;
  shared.drive_file_reserved = file.reserved;
}

std::vector<std::string> drive_file_lines(const DriveFile& file) {
  auto device = [](const std::string& text) {
    // Without the quotes line_items would split the text at its commas.
    return text.find(',') != std::string::npos ? "\"" + text + "\"" : text;
  };
  return {file.program_path, file.data_path, file.display_type, device(file.report_printer),
          device(file.check_printer), file.edition, file.password, file.reserved};
}

void write_drive_file(const std::filesystem::path& path, const DriveFile& file) {
  replace_lines(path, drive_file_lines(file));
}

}  // namespace pay91
