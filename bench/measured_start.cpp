// Starts a program and measures it as one process: the wall time from its
// start to its end, its CPU time and the largest memory it held (max RSS,
// the largest of its images). A program started straight from a large
// process is counted with that process's memory (the kernel charges the
// image it replaces at exec to the new one), so the benchmark starts each
// through this small program (it needs no library beyond the C library),
// which hands on its standard input, output
// and error, every other descriptor and its environment.
//
//   measured_start RESULT_FD TIMEOUT_SECONDS PROGRAM [ARGUMENT ...]
//
// writes "WALL CPU MAX_RSS_KB STATUS\n" to RESULT_FD (seconds, seconds,
// kilobytes, the exit status or 128 + the signal); a program still running
// after the timeout is killed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double seconds_now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Waits for the end of the program, killing it when it outlives `timeout`.
void wait_for_end(pid_t pid, double timeout, const sigset_t& child) {
  auto whole = static_cast<time_t>(timeout);
  timespec left{whole, static_cast<long>((timeout - static_cast<double>(whole)) * 1e9)};
  for (;;) {
    int got = sigtimedwait(&child, nullptr, &left);
    if (got == SIGCHLD) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    kill(pid, SIGKILL);
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: measured_start RESULT_FD TIMEOUT_SECONDS PROGRAM [ARGUMENT ...]\n");
    return 2;
  }
  int result_fd = std::atoi(argv[1]);
  double timeout = std::atof(argv[2]);
  fcntl(result_fd, F_SETFD, FD_CLOEXEC);
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child, nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  double start = seconds_now();
  int failed = posix_spawnp(&pid, argv[3], nullptr, &attributes, argv + 3, environ);
  if (failed != 0) {
    std::fprintf(stderr, "measured_start: %s cannot be started\n", argv[3]);
    return 2;
  }
  wait_for_end(pid, timeout, child);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  double wall = seconds_now() - start;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  dprintf(result_fd, "%.9f %.6f %ld %d\n", wall, seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss,
          code);
  return 0;
}
