/*
 * Turns a change to a folder of data files into one checksummed text and back, and carries it out.
 * JournalPieces lays the operations out as lines, views the written bytes in between and ends with
 * a checksum. parse_journal takes such a text apart with JournalReader and returns a journal only
 * once the count, the checksum and the end of the text agree; apply_journal then runs the
 * operations in order. Writer and reader share Checksum, so a change to the format has to be made
 * on both sides.
 */
#include "common/data/change_journal.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace pay91 {

namespace {

constexpr std::string_view kMagic = "PAY91 CHANGE 2\n";
// The journal of an earlier release, read still.
constexpr std::string_view kBytewiseMagic = "PAY91 CHANGE 1\n";
// parse_journal skips kMagic.size() bytes whichever of the two lines it found, so both must have
// one length.
static_assert(kMagic.size() == kBytewiseMagic.size());

// FNV-1a, over the bytes taken eight at a time as little-endian words (the
// last few one by one), or over each byte.
class Checksum {
 public:
  explicit Checksum(bool by_words) : by_words_(by_words) {}

  // Summing by words gives the same result however the bytes are split into calls, as the writer
  // adds pieces and the reader nearly the whole text. Up to seven bytes wait in word_: with 3
  // held, a piece of 10 gives 5 to fill the word and leaves 5 held.
  void add(std::string_view bytes) {
    if (!by_words_) {
      for (unsigned char c : bytes) step(c);
      return;
    }
    std::size_t at = 0;
    if (held_ > 0) {
      at = std::min(bytes.size(), sizeof word_ - held_);
      bytes.copy(word_ + held_, at);
      held_ += at;
      if (held_ < sizeof word_) return;
      step(word(word_));
      held_ = 0;
    }
    for (; at + sizeof word_ <= bytes.size(); at += sizeof word_) step(word(bytes.data() + at));
    held_ = bytes.copy(word_, sizeof word_, at);
  }

  // Mixes the held bytes in singly on a copy of the state, so more can be added afterwards.
  std::uint64_t value() const {
    std::uint64_t h = h_;
    for (std::size_t i = 0; i < held_; ++i) h = (h ^ static_cast<unsigned char>(word_[i])) * kPrime;
    return h;
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  static std::uint64_t word(const char* bytes) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
  }
  void step(std::uint64_t w) { h_ = (h_ ^ w) * kPrime; }

  bool by_words_;
  std::uint64_t h_ = 1469598103934665603ull;
  char word_[8] = {};
  std::size_t held_ = 0;
};

std::string hex(std::uint64_t v) {
  // Sixteen digits and the closing null; leading zeros are kept because parse_journal compares the
  // checksum as text.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

[[noreturn]] void damaged(const std::string& why) {
  throw RuntimeError(err::kBadRecordNumber, "the journal of a change is damaged: " + why);
}

// A file of the data folder, or of one of its subfolders: no deeper, no
// way out of it.
bool journal_file_name(std::string_view name) {
  // "1991/000001.YTD" passes; "a/b/c" fails because its second part still holds a slash, and
  // "../x" and "/x" fail on their first part.
  std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) return plain_file_name(name);
  return plain_file_name(name.substr(0, slash)) && plain_file_name(name.substr(slash + 1));
}

class JournalReader {
 public:
  explicit JournalReader(std::string_view text) : text_(text) {}
  std::string_view line() {
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) damaged("a line is cut short");
    std::string_view out = text_.substr(at_, end - at_);
    at_ = end + 1;
    return out;
  }
  // Takes n bytes by count, so they may hold line feeds themselves, then steps over the LF that
  // must follow them.
  std::string_view bytes(std::size_t n) {
    if (at_ + n + 1 > text_.size() || text_[at_ + n] != '\n') damaged("written bytes are cut short");
    std::string_view out = text_.substr(at_, n);
    at_ += n + 1;
    return out;
  }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::uintmax_t number_of(const std::string& word) {
  // Digits only, as stoull would also take leading spaces and a sign, and would wrap "-1" round to
  // a huge number.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) damaged("a number is not one");
  return std::stoull(word);
}

}  // namespace

bool plain_file_name(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

JournalPieces::JournalPieces(const Journal& journal) {
  std::size_t lines = kMagic.size() + journal.note.size() + 64;
  for (const JournalOperation& op : journal.operations) lines += op.name.size() + 48;
  lines_.reserve(lines);
  // Where the lines between the written bytes end.
  std::vector<std::size_t> line_ends;
  std::vector<std::string_view> written;
  lines_ += kMagic;
  lines_ += "N " + std::to_string(journal.note.size()) + "\n";
  lines_ += journal.note;
  lines_ += "\n";
  for (const JournalOperation& op : journal.operations) {
    switch (op.kind) {
      case JournalOperation::Kind::remove: lines_ += "D " + op.name + "\n"; break;
      case JournalOperation::Kind::resize: lines_ += "T " + op.name + " " + std::to_string(op.offset) + "\n"; break;
      case JournalOperation::Kind::write:
        lines_ += "W " + op.name + " " + std::to_string(op.offset) + " " + std::to_string(op.bytes.size()) + "\n";
        // Marked before the line feed that follows the written bytes, so that it opens the next
        // piece: one write of "xyz" gives the lines up to its W line, then "xyz", then a line feed
        // and "E 1 ".
        line_ends.push_back(lines_.size());
        written.push_back(op.bytes);
        lines_ += "\n";
        break;
    }
  }
  lines_ += "E " + std::to_string(journal.operations.size()) + " ";
  line_ends.push_back(lines_.size());
  pieces_.reserve(2 * line_ends.size() + 1);
  // Views are taken only now that lines_ is finished; growing it later could leave them dangling.
  const std::string_view all(lines_);
  std::size_t from = 0;
  for (std::size_t i = 0; i < line_ends.size(); ++i) {
    pieces_.push_back(all.substr(from, line_ends[i] - from));
    from = line_ends[i];
    if (i < written.size()) pieces_.push_back(written[i]);
  }
  Checksum sum(true);
  for (std::string_view piece : pieces_) sum.add(piece);
  checksum_ = hex(sum.value()) + "\n";
  pieces_.push_back(checksum_);
}

std::string JournalPieces::bytes() const {
  std::size_t size = 0;
  for (std::string_view piece : pieces_) size += piece.size();
  std::string out;
  out.reserve(size);
  for (std::string_view piece : pieces_) out += piece;
  return out;
}

std::string journal_bytes(const Journal& journal) { return JournalPieces(journal).bytes(); }

Journal parse_journal(std::string bytes) {
  // Shared so that the views in the operations hold good when the Journal is copied or moved, as
  // each copy keeps the same text alive.
  auto text = std::make_shared<const std::string>(std::move(bytes));
  const std::string_view all(*text);
  const bool by_words = all.starts_with(kMagic);
  if (!by_words && !all.starts_with(kBytewiseMagic)) damaged("it does not start as one");
  JournalReader in(all.substr(kMagic.size()));
  Journal journal;
  journal.text = text;
  std::vector<std::string> note = split(in.line(), ' ');
  if (note.size() != 2 || note[0] != "N") damaged("no note");
  journal.note = in.bytes(static_cast<std::size_t>(number_of(note[1])));
  for (;;) {
    // The reader starts behind the first line, so its position is shifted to one in the whole
    // text.
    std::size_t line_start = kMagic.size() + in.position();
    std::vector<std::string> w = split(in.line(), ' ');
    if (w[0] == "E") {
      if (w.size() != 3 || number_of(w[1]) != journal.operations.size()) damaged("the operations do not add up");
      Checksum sum(by_words);
      sum.add(all.substr(0, line_start));
      // The end line as far as the checksum, put together again from its words, since
      // JournalPieces summed that part too.
      sum.add("E " + w[1] + " ");
      if (hex(sum.value()) != w[2]) damaged("the checksum differs");
      if (kMagic.size() + in.position() != all.size()) damaged("bytes after its end");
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
  // Offsets and sizes are absolute and no step depends on what a file held before, so a second run
  // from the start ends the same. The order counts: a resize after a write can cut off what was
  // written.
  for (const JournalOperation& op : journal.operations) {
    switch (op.kind) {
      case JournalOperation::Kind::remove:
        // Drops the open file before deleting it; a later write to the same name then opens a new
        // one instead of reaching the deleted file.
        written.erase(op.name);
        delete_file_if_exists(folder / op.name);
        break;
      case JournalOperation::Kind::resize: file(op.name).resize(op.offset); break;
      case JournalOperation::Kind::write: file(op.name).write_at(op.offset, op.bytes); break;
    }
  }
  for (auto& [name, open] : written) open->start_writing_out();
  for (auto& [name, open] : written) open->sync();
  for (const std::filesystem::path& subfolder : subfolders) sync_folder(subfolder);
  sync_folder(folder);
}

}  // namespace pay91
