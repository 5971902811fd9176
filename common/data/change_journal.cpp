#include "common/data/change_journal.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace pay91 {

namespace {

constexpr std::string_view kMagic = "PAY91 CHANGE 1\n";

constexpr std::uint64_t kChecksumStart = 1469598103934665603ull;

// FNV-1a over the journal's bytes, going on from `h` (the checksum of the
// bytes before them).
std::uint64_t checksum(std::string_view bytes, std::uint64_t h = kChecksumStart) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

void add_operation(std::string& out, const JournalOperation& op) {
  switch (op.kind) {
    case JournalOperation::Kind::remove: out += "D " + op.name + "\n"; break;
    case JournalOperation::Kind::resize: out += "T " + op.name + " " + std::to_string(op.offset) + "\n"; break;
    case JournalOperation::Kind::write:
      out += "W " + op.name + " " + std::to_string(op.offset) + " " + std::to_string(op.bytes.size()) + "\n";
      out += op.bytes;
      out += "\n";
      break;
  }
}

[[noreturn]] void damaged(const std::string& why) {
  throw RuntimeError(err::kBadRecordNumber, "the journal of a change is damaged: " + why);
}

// A file of the data folder, or of one of its subfolders: no deeper, no
// way out of it.
bool journal_file_name(std::string_view name) {
  std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) return plain_file_name(name);
  return plain_file_name(name.substr(0, slash)) && plain_file_name(name.substr(slash + 1));
}

class JournalReader {
 public:
  explicit JournalReader(std::string_view text) : text_(text) {}
  std::string line() {
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) damaged("a line is cut short");
    std::string out(text_.substr(at_, end - at_));
    at_ = end + 1;
    return out;
  }
  std::string bytes(std::size_t n) {
    if (at_ + n + 1 > text_.size() || text_[at_ + n] != '\n') damaged("written bytes are cut short");
    std::string out(text_.substr(at_, n));
    at_ += n + 1;
    return out;
  }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::uintmax_t number_of(const std::string& word) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) damaged("a number is not one");
  return std::stoull(word);
}

}  // namespace

bool plain_file_name(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::string journal_bytes(const Journal& journal) {
  std::size_t size = kMagic.size() + journal.note.size() + 64;
  for (const JournalOperation& op : journal.operations) size += op.name.size() + op.bytes.size() + 48;
  std::string out(kMagic);
  out.reserve(size);
  out += "N " + std::to_string(journal.note.size()) + "\n";
  out += journal.note;
  out += "\n";
  for (const JournalOperation& op : journal.operations) add_operation(out, op);
  out += "E " + std::to_string(journal.operations.size()) + " ";
  out += hex(checksum(out)) + "\n";
  return out;
}

Journal parse_journal(std::string_view text) {
  if (!text.starts_with(kMagic)) damaged("it does not start as one");
  JournalReader in(text.substr(kMagic.size()));
  Journal journal;
  std::vector<std::string> note = split(in.line(), ' ');
  if (note.size() != 2 || note[0] != "N") damaged("no note");
  journal.note = in.bytes(static_cast<std::size_t>(number_of(note[1])));
  for (;;) {
    std::size_t line_start = kMagic.size() + in.position();
    std::vector<std::string> w = split(in.line(), ' ');
    if (w[0] == "E") {
      if (w.size() != 3 || number_of(w[1]) != journal.operations.size()) damaged("the operations do not add up");
      std::string end = "E " + w[1] + " ";
      if (hex(checksum(end, checksum(text.substr(0, line_start)))) != w[2]) damaged("the checksum differs");
      if (kMagic.size() + in.position() != text.size()) damaged("bytes after its end");
      return journal;
    }
    JournalOperation op;
    if (w.size() < 2 || !journal_file_name(w[1])) damaged("an operation without a file");
    op.name = w[1];
    if (w[0] == "D" && w.size() == 2) {
      op.kind = JournalOperation::Kind::remove;
    } else if (w[0] == "T" && w.size() == 3) {
      op.kind = JournalOperation::Kind::resize;
      op.offset = number_of(w[2]);
    } else if (w[0] == "W" && w.size() == 4) {
      op.kind = JournalOperation::Kind::write;
      op.offset = number_of(w[2]);
      op.bytes = in.bytes(static_cast<std::size_t>(number_of(w[3])));
    } else {
      damaged("an operation it does not know");
    }
    journal.operations.push_back(std::move(op));
  }
}

void apply_journal(const Journal& journal, const std::filesystem::path& folder) {
  // Each file is opened once, written, and flushed at the end; so are the
  // subfolders written into.
  std::map<std::string, std::unique_ptr<DataFile>> written;
  std::set<std::filesystem::path> subfolders;
  auto file = [&](const std::string& name) -> DataFile& {
    auto& open = written[name];
    if (!open) {
      std::filesystem::path path = folder / name;
      if (name.find('/') != std::string::npos && subfolders.insert(path.parent_path()).second)
        make_directory(path.parent_path());
      open = std::make_unique<DataFile>(path);
    }
    return *open;
  };
  for (const JournalOperation& op : journal.operations) {
    switch (op.kind) {
      case JournalOperation::Kind::remove:
        written.erase(op.name);
        delete_file_if_exists(folder / op.name);
        break;
      case JournalOperation::Kind::resize: file(op.name).resize(op.offset); break;
      case JournalOperation::Kind::write: file(op.name).write_at(op.offset, op.bytes); break;
    }
  }
  for (auto& [name, open] : written) open->sync();
  for (const std::filesystem::path& subfolder : subfolders) sync_folder(subfolder);
  sync_folder(folder);
}

}  // namespace pay91
