#pragma once
// The benchmarks print ratios of medians, so they run repetitions unless the
// command line asks for another count.

#include <cstring>
#include <vector>

namespace orv::bench {

// argv with "--benchmark_repetitions=9" added when no repetition count is
// given, ending in a null pointer as benchmark::Initialize expects.
inline std::vector<char*> WithRepetitions(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=9";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) args.push_back(repetitions);
  args.push_back(nullptr);
  return args;
}

}  // namespace orv::bench
