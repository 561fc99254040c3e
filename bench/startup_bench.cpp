// Start-up benchmark: the program's start to its first painted main window,
// and its resident memory at that moment, against a minimal Qt Widgets
// window started the same way in the same run (same platform plugin).
//
//   startup_bench [rounds]      (default 15; QT_QPA_PLATFORM picks the
//                                platform, offscreen when there is no display)
//
// Each round starts the probes (startup_probe form1 / minimal / label, in a
// rotating order) as new processes and times from spawning to the probe's
// "painted" line, so process start, library loading, Qt's start-up, window
// creation and the first paint are all counted. Prints medians and the
// ratios program / minimal (the goal is at most 1.3 for both) and, for
// comparison, program / label: the empty minimal window never loads the
// font system, a window with one line of text does.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double milliseconds;
  long resident_kb;
};

std::string ProbePath() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "startup_probe";
  std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + "startup_probe";
}

bool RunProbe(const std::string& probe, const char* mode, Sample& sample) {
  int out[2];
  if (::pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return false;
  }
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const auto painted = std::chrono::steady_clock::now();
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);

  long kb = -1;
  if (std::sscanf(line.c_str(), "painted %ld", &kb) != 1) return false;
  sample.milliseconds = std::chrono::duration<double, std::milli>(painted - start).count();
  sample.resident_kb = kb;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string probe = ProbePath();

  constexpr int kModes = 3;
  const char* modes[kModes] = {"form1", "minimal", "label"};
  std::vector<double> ms[kModes];
  std::vector<long> kb[kModes];
  // One unmeasured start of each warms the file cache.
  for (const char* mode : modes) {
    Sample ignored;
    if (!RunProbe(probe, mode, ignored)) {
      std::fprintf(stderr, "probe %s %s failed\n", probe.c_str(), mode);
      return 1;
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < kModes; ++k) {
      const int m = (round + k) % kModes;
      Sample sample{};
      if (!RunProbe(probe, modes[m], sample)) {
        std::fprintf(stderr, "probe %s failed\n", modes[m]);
        return 1;
      }
      ms[m].push_back(sample.milliseconds);
      kb[m].push_back(sample.resident_kb);
    }
  }

  std::printf("platform: %s, rounds: %d\n", platform ? platform : "(default: xcb)", rounds);
  std::printf("%-22s %14s %10s %16s\n", "window", "median ms", "min ms", "median RSS MiB");
  const char* names[kModes] = {"power-angle (TForm1)", "minimal QWidget", "QWidget + QLabel"};
  for (int m = 0; m < kModes; ++m) {
    std::printf("%-22s %14.1f %10.1f %16.1f\n", names[m], Median(ms[m]),
                *std::min_element(ms[m].begin(), ms[m].end()),
                static_cast<double>(Median(kb[m])) / 1024.0);
  }
  const auto ratios = [&](int base, const char* what) {
    std::printf("power-angle / %-16s start-up time %.2f, resident memory %.2f\n", what,
                Median(ms[0]) / Median(ms[base]),
                static_cast<double>(Median(kb[0])) / static_cast<double>(Median(kb[base])));
  };
  ratios(1, "minimal:");
  ratios(2, "label:");
  std::printf("goal: both ratios to the minimal window <= 1.30\n");
  return 0;
}
