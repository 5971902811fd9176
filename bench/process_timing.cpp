/*
 * Runs a command as a separate process through the measured_start helper and sets its figures
 * against those of a floor command. run_process builds arguments, environment and descriptors,
 * spawns the helper, feeds it the keys, then reads one line of figures until end of file. compare
 * repeats that in pairs, one run after another, and reduces the figures to medians, ratios and
 * peaks. The clock runs inside the helper, so spawning it and the before and after hooks are not
 * in the times.
 */
#include "bench/process_timing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pay91::bench {

namespace {

std::vector<std::string> environment_of(const ProcessCommand& command) {
  // Keyed by name, so a later value replaces an earlier one: inherited first, then the command's
  // own, then the descriptor number of the block.
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::size_t eq = entry.find('=');
    if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : command.environment) all[name] = value;
  if (command.shared_block) all["PAY91_SHARED_FD"] = "3";
  std::vector<std::string> out;
  for (const auto& [name, value] : all) out.push_back(name + "=" + value);
  return out;
}

// The pointers lead into the strings of `texts`, which must outlive the spawn unchanged; the
// closing null ends the list as exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// The posix_spawn family returns the error number instead of setting errno, so the result itself
// is turned into text.
void check(int result, const char* what) {
  if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

constexpr const char* kMeasuredStart = PAY91_BENCH_DIR "/measured_start";
// Both passed to the helper as its first argument and used as the target of the dup2, so the two
// agree; 3 is taken by the block.
constexpr int kResultFd = 4;

struct Pipe {
  int read_end = -1, write_end = -1;
  Pipe() {
    int ends[2];
    // Close-on-exec keeps the pipe ends out of the child; only the copies dup2 makes on 0 and 4
    // survive. A stray copy of the keys' write end would keep the program from seeing the end of
    // its input.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    read_end = ends[0];
    write_end = ends[1];
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void close_read() { close_end(read_end); }
  void close_write() { close_end(write_end); }

 private:
  static void close_end(int& fd) {
    if (fd >= 0) ::close(fd);
    // Marks the end as closed, so that the destructor does not close a number that may since
    // belong to another file.
    fd = -1;
  }
};

// The file actions of the measured start: the keys' pipe as standard
// input, /dev/null as its output (the terminal's bytes), the handed-over
// block on descriptor 3, the pipe of its figures on descriptor 4, the
// working folder; and SIGPIPE as a program finds it (this one ignores it,
// for a program that ends without reading its keys).
struct Actions {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  std::string block, folder;

  Actions(const ProcessCommand& c, const Pipe& keys, const Pipe& result)
      : block(c.shared_block ? c.shared_block->string() : ""), folder(c.folder.string()) {
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    // Actions run in the order added. With only the standard descriptors open the pipes get 3, 4
    // and 5, 6, so the keys' read end (3) must be copied to 0 before the block is opened on 3.
    posix_spawn_file_actions_adddup2(&actions, keys.read_end, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, result.write_end, kResultFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!block.empty()) posix_spawn_file_actions_addopen(&actions, 3, block.c_str(), O_RDONLY, 0);
    // Comes after the opening of the block, so a relative block path is still resolved from the
    // caller's folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // An ignored signal stays ignored across exec; without this flag the set of defaults above has
    // no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }
  ~Actions() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;
};

std::string read_all(int fd) {
  std::string out;
  char buffer[256];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

void write_keys(int fd, const std::string& keys) {
  std::size_t done = 0;
  while (done < keys.size()) {
    ssize_t n = ::write(fd, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the program ended without reading them
    done += static_cast<std::size_t>(n);
  }
}

// Takes a copy because it sorts: 4, 1, 3, 2 gives 2.5, the mean of the middle two.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

ProcessFigures run_timed(const TimedCommand& timed) {
  if (timed.before) timed.before();
  ProcessFigures figures = run_process(timed.command);
  if (timed.after) timed.after();
  return figures;
}

}  // namespace

ProcessFigures run_process(const ProcessCommand& command) {
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments = {kMeasuredStart, std::to_string(kResultFd),
                                        std::to_string(command.timeout_seconds)};
  arguments.insert(arguments.end(), command.argv.begin(), command.argv.end());
  std::vector<std::string> environment = environment_of(command);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  Pipe keys, result;
  pid_t pid = 0;
  {
    Actions actions(command, keys, result);
    check(posix_spawn(&pid, argv[0], &actions.actions, &actions.attributes, argv.data(), envp.data()), argv[0]);
  }
  // The parent's copies must go: while it held the read end, writing to an ended program would not
  // fail, and while it held the result's write end, read_all would never see the end.
  keys.close_read();
  result.close_write();
  write_keys(keys.write_end, command.keys);
  // After the last key the program reads end of file instead of waiting for more.
  keys.close_write();
  std::string figures_text = read_all(result.read_end);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ProcessFigures figures;
  // A helper that could not start the program writes no figures, so the scan falls short of four
  // and this throws.
  if (std::sscanf(figures_text.c_str(), "%lf %lf %ld %d", &figures.wall, &figures.cpu, &figures.max_rss_kb,
                  &figures.status) != 4)
    throw std::runtime_error(command.argv[0] + " was not measured");
  return figures;
}

Comparison compare(const TimedCommand& work, const TimedCommand& floor, int runs,
                   const std::function<void()>& after_warm_up) {
  Comparison c;
  c.work_status = work.expected_status;
  // Keeps the first unexpected status, the warm-up's included: with 0 expected, 0, 137, 1 leaves
  // 137 (128 + SIGKILL, as after a timeout).
  auto note_status = [&](const ProcessFigures& f) {
    if (f.status != work.expected_status && c.work_status == work.expected_status) c.work_status = f.status;
  };
  note_status(run_timed(work));
  if (after_warm_up) after_warm_up();
  run_timed(floor);
  std::vector<double> work_walls, work_cpus, floor_walls, ratios;
  for (int i = 0; i < runs; ++i) {
    ProcessFigures a = run_timed(work);
    ProcessFigures b = run_timed(floor);
    note_status(a);
    work_walls.push_back(a.wall);
    work_cpus.push_back(a.cpu);
    floor_walls.push_back(b.wall);
    // Each ratio is taken within a pair, so its median can differ from the ratio of the medians:
    // works 2, 4, 9 over floors 1, 4, 3 give 2, 1, 3 and a median of 2, where 4 / 3 is 1.33.
    ratios.push_back(b.wall > 0 ? a.wall / b.wall : 0);
    c.work_max_rss_kb = std::max(c.work_max_rss_kb, a.max_rss_kb);
    c.floor_max_rss_kb = std::max(c.floor_max_rss_kb, b.max_rss_kb);
  }
  c.work_median = median(work_walls);
  c.work_cpu_median = median(work_cpus);
  c.floor_median = median(floor_walls);
  c.ratio_median = median(ratios);
  c.ratio_min = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  c.ratio_max = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
  return c;
}

}  // namespace pay91::bench
