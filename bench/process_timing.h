#pragma once
// Programs timed as the operator waits for them: each a whole process,
// started with its folder, environment, typed keys and handed-over block,
// timed from its start to its end, with the kernel's accounting of its CPU
// time and of the largest memory it held (max RSS, the largest of its
// images and of the processes it waited for), as measured_start takes
// them. A work and its floor run in turn, A B A B ..., after a warm-up of
// each, and the ratio is taken pair by pair, so that it holds while the
// machine's speed drifts.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pay91::bench {

struct ProcessCommand {
  std::vector<std::string> argv;  // argv[0]: a path, or a name found on PATH
  std::filesystem::path folder;   // the working folder
  std::map<std::string, std::string> environment;  // set over this process's own
  std::string keys;                                // the standard input, closed after them
  std::optional<std::filesystem::path> shared_block;  // handed over as descriptor 3 (PAY91_SHARED_FD)
  double timeout_seconds = 120;                        // then it is killed
  // Standard output (the terminal's bytes) goes to /dev/null.
};

struct ProcessFigures {
  double wall = 0;  // seconds
  double cpu = 0;   // user + system seconds
  long max_rss_kb = 0;
  int status = -1;  // the exit status, 128 + signal when killed
};

// Runs the command once and waits for it.
ProcessFigures run_process(const ProcessCommand& command);

// A command with what must be done before each of its runs (untimed): a
// printer file removed, the company's files put back.
struct TimedCommand {
  ProcessCommand command;
  std::function<void()> before;
  std::function<void()> after;  // untimed too: what it printed looked at
  int expected_status = 0;
};

struct Comparison {
  double work_median = 0, floor_median = 0;  // wall seconds
  double work_cpu_median = 0;                // user + system seconds
  double ratio_median = 0, ratio_min = 0, ratio_max = 0;
  long work_max_rss_kb = 0, floor_max_rss_kb = 0;
  int work_status = 0;  // the first exit status that was not the expected one, else the expected
};

// One warm-up of each (`after_warm_up` runs between the work's and the
// floor's, to prepare what the floor needs), then `runs` pairs.
Comparison compare(const TimedCommand& work, const TimedCommand& floor, int runs,
                   const std::function<void()>& after_warm_up = {});

}  // namespace pay91::bench
