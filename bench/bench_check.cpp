// What orvcfg-cli check does for one file, in one process: read the file,
// load it as the window does, run every page check and format the failing
// lines. bench/many.sh compares the per-file cost of checking many files in
// one orvcfg-cli run with this median. Also check against normalize's work
// (read, load, write the bytes) on the same file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "BenchRepetitions.h"
#include "editor/rules/AllRules.h"
#include "files/LoadFormFromFile.h"
#include "files/ReadFile.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace {

std::string Path() {
  const char* given = std::getenv("ORV_BENCH_FILE");
  return given && *given ? given : ORV_SAMPLE;
}

void BM_ReadAndCheckFile(benchmark::State& state) {
  const std::string path = Path();
  for (auto _ : state) {
    orv::ReadResult file = orv::ReadPlainFile(path);
    if (!file.ok) state.SkipWithError("cannot read the file");
    orv::T_Command_DEVICE device;
    orv::LoadTextIntoConfiguration(device, device, file.bytes, {});
    std::string out;
    for (const orv::rules::Failure& f : orv::rules::FailingSubChecksOfAllPages(device))
      out += orv::Cp1251ToUtf8(orv::rules::PageCaption(f.Check.Page)) + '\t' + f.Check.Control + '\t' +
             orv::Cp1251ToUtf8(f.Message) + '\t' + orv::Cp1251ToUtf8(f.Recommendation) + '\n';
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReadAndCheckFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadAndNormalizeFile(benchmark::State& state) {
  const std::string path = Path();
  for (auto _ : state) {
    orv::ReadResult file = orv::ReadPlainFile(path);
    if (!file.ok) state.SkipWithError("cannot read the file");
    orv::T_Command_DEVICE device;
    orv::LoadTextIntoConfiguration(device, device, file.bytes, {});
    benchmark::DoNotOptimize(orv::ConfigurationBytes(device));
  }
}
BENCHMARK(BM_ReadAndNormalizeFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

class Capture : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = orv::bench::WithRepetitions(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  Capture capture;
  benchmark::RunSpecifiedBenchmarks(&capture);
  const auto& m = capture.medians;
  if (m.count("BM_ReadAndCheckFile"))
    std::printf("\nmedian read+check us per file: %.2f\n", m.at("BM_ReadAndCheckFile"));
  if (m.count("BM_ReadAndCheckFile") && m.count("BM_ReadAndNormalizeFile"))
    std::printf("read+check / read+normalize (ratio of medians): %.2f\n",
                m.at("BM_ReadAndCheckFile") / m.at("BM_ReadAndNormalizeFile"));
  benchmark::Shutdown();
  return 0;
}
