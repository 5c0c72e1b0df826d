// Reading and writing a full configuration against a naive baseline over the
// same bytes: splitting the text into blank-separated words held in
// std::string. Prints reader/baseline and writer/baseline at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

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

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

void BM_Baseline_SplitWords(benchmark::State& state) {
  const std::string& text = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(SplitWords(text));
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

BENCHMARK(BM_Baseline_SplitWords);
BENCHMARK(BM_Reader);
BENCHMARK(BM_Writer);
BENCHMARK(BM_WriterBytes);

class Capture : public benchmark::ConsoleReporter {
 public:
  // CPU time per iteration of each benchmark: the median when repetitions
  // are asked for, else the single run.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[name] = r.GetAdjustedCPUTime();
      else if (r.run_type == Run::RT_Iteration)
        times[name] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    if (auto m = medians.find(name); m != medians.end()) return m->second;
    auto t = times.find(name);
    return t == times.end() ? -1 : t->second;
  }
  std::map<std::string, double> medians;
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Capture capture;
  benchmark::RunSpecifiedBenchmarks(&capture);
  const double base = capture.Time("BM_Baseline_SplitWords");
  const auto ratio = [&](const char* name) { return base > 0 ? capture.Time(name) / base : -1.0; };
  std::printf("\nCPU time ratios against the baseline (splitting the same bytes into words):\n");
  std::printf("reader/baseline: %.2f (target at most 1.5)\n", ratio("BM_Reader"));
  std::printf("writer (config.ini bytes)/baseline: %.2f (target at most 1.0)\n", ratio("BM_WriterBytes"));
  std::printf("writer (list of line strings)/baseline: %.2f\n", ratio("BM_Writer"));
  benchmark::Shutdown();
  return 0;
}
