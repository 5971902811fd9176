#pragma once
// The counters file ".KEY": four records of 12 bytes, each two fields of six
// characters holding a whole number as right-justified text (blank reads
// as 0). A new file is 48 blanks.
//
//   record 1: employee records | highest employee number used so far
//   record 2: entries in ".PAY" | blank
//   record 3: entries in ".PRE" | blank
//   record 4: check history records in ".CHK" | last check number printed
#include <filesystem>
#include <string_view>

namespace pay91 {

inline constexpr std::size_t kCountersRecordLength = 12;

namespace counters {
inline constexpr int kEmployees = 1;
inline constexpr int kPayEntries = 2;
inline constexpr int kPrepaidEntries = 3;
inline constexpr int kChecks = 4;
}  // namespace counters

struct CounterPair {
  long first = 0;
  long second = 0;
};

// The two numbers of a counters record.
CounterPair read_counters(const std::filesystem::path& key_file, int record);
// Both fields, each as the number's text right-justified in six characters.
void write_counters(const std::filesystem::path& key_file, int record, long first, long second);
// The first field as a number, the second field blank.
void write_counter(const std::filesystem::path& key_file, int record, long first);
// Both fields as texts, right-justified (a check number keeps its zeros).
void write_counter_texts(const std::filesystem::path& key_file, int record, std::string_view first,
                         std::string_view second);
// Creates the file as 48 blanks when it does not exist.
void create_counters_file(const std::filesystem::path& key_file);

}  // namespace pay91
