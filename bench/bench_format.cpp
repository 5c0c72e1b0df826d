// Reading and writing a full configuration against baselines that do the
// least such a step must do over the same bytes. Reader: cutting the text
// into the same lines and blank-separated words as std::string_view, with no
// allocation. Writer: joining the 616 finished lines of the configuration
// into one buffer. Runs each benchmark in repetitions (9 unless
// --benchmark_repetitions says otherwise) and prints, at the end, each ratio
// as the ratio of the medians of CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "BenchRepetitions.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace {

const std::string& Sample() {
  static const std::string text = [] {
    std::ifstream in(ORV_SAMPLE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

// The words of each line as views into the text; `words` keeps its capacity
// between runs, so a run allocates nothing. Returns the number of lines.
std::size_t SplitViews(std::string_view text, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t lines = 0, start = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (blank && inWord) words.emplace_back(text.data() + start, i - start);
    if (!blank && !inWord) start = i;
    inWord = !blank;
    lines += c == '\n';
  }
  if (inWord) words.emplace_back(text.data() + start, text.size() - start);
  return lines;
}

void BM_Baseline_SplitViews(benchmark::State& state) {
  const std::string& text = Sample();
  std::vector<std::string_view> words;
  words.reserve(text.size() / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SplitViews(text, words));
    benchmark::DoNotOptimize(words.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Reader(benchmark::State& state) {
  const std::string& text = Sample();
  orv::T_Command_DEVICE device;
  for (auto _ : state) {
    orv::LoadConfigurationText(device, text);
    benchmark::DoNotOptimize(device);
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Writer(benchmark::State& state) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, Sample());
  for (auto _ : state) {
    std::vector<std::string> lines;
    orv::WriteConfiguration(device, lines);
    benchmark::DoNotOptimize(lines);
  }
}

void BM_WriterBytes(benchmark::State& state) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, Sample());
  for (auto _ : state) benchmark::DoNotOptimize(orv::ConfigurationBytes(device));
}

// The writer's lines, finished beforehand, joined with CR LF into one buffer.
void BM_Baseline_JoinLines(benchmark::State& state) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, Sample());
  std::vector<std::string> lines;
  orv::WriteConfiguration(device, lines);
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size() + 2;
  for (auto _ : state) {
    std::string bytes;
    bytes.reserve(total);
    for (const std::string& l : lines) {
      bytes.append(l);
      bytes.append("\r\n", 2);
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetLabel(std::to_string(lines.size()) + " lines");
}

BENCHMARK(BM_Baseline_SplitViews);
BENCHMARK(BM_Reader);
BENCHMARK(BM_Baseline_JoinLines);
BENCHMARK(BM_Writer);
BENCHMARK(BM_WriterBytes);

class Capture : public benchmark::ConsoleReporter {
 public:
  // The median of CPU time per iteration over the repetitions.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    auto m = medians.find(name);
    return m == medians.end() ? -1 : m->second;
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = orv::bench::WithRepetitions(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  Capture capture;
  benchmark::RunSpecifiedBenchmarks(&capture);
  const auto ratio = [&](const char* name, const char* base) {
    const double b = capture.Time(base), t = capture.Time(name);
    return b > 0 && t > 0 ? t / b : -1.0;
  };
  std::printf("\nRatios of the medians of CPU time (-1: not measured, e.g. a filter left one out):\n");
  std::printf("reader/string_view splitter: %.2f (target at most 2.0)\n", ratio("BM_Reader", "BM_Baseline_SplitViews"));
  std::printf("writer (config.ini bytes)/joining the finished lines: %.2f (target at most 1.5)\n",
              ratio("BM_WriterBytes", "BM_Baseline_JoinLines"));
  std::printf("writer (list of line strings)/joining the finished lines: %.2f\n",
              ratio("BM_Writer", "BM_Baseline_JoinLines"));
  benchmark::Shutdown();
  return 0;
}
