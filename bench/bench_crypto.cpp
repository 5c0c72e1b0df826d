// Deciphering throughput of our GOST 28147-89 against libgcrypt's on the same
// buffer and table, and the whole opening of a 64 KB enciphered file
// (read, decipher, check, parse) against reading and parsing the same text
// from a plain file. Prints the ratios after the runs.

#include <benchmark/benchmark.h>
#include <gcrypt.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchRepetitions.h"
#include "crypto/CryptoFile.h"
#include "crypto/CryptoKey.h"
#include "crypto/TGost28147.h"
#include "format/ConfigReader.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace {

// 64000 bytes is exactly 8000 blocks of 8 bytes, so DecryptBlocks over size / 8 covers the whole
// buffer and libgcrypt's ECB gets a length that is a multiple of its block size.
constexpr std::size_t kBufferBytes = 64000;
// id-Gost28147-89-CryptoPro-A-ParamSet, our layout (row r replaces bits 4r..4r+3).
constexpr const char* kOid = "1.2.643.2.2.31.1";
// The throughput ratio compares like with like only if both ciphers use the same substitution:
// ours takes it as this hex string, libgcrypt selects it by kOid.
constexpr const char* kTableHex =
    "96328B17A4EFC0D537E98AF0526CB4D1E462B3D8CF5A0719E7ACD13902B4F856"
    "B5198DF0E423C7A63ADC120B75948FE61D297A608C45F3BEBAF50CE8623917D4";

// A fixed seed yields the same bytes on every run, and each byte keeps the low 8 bits of a
// generator output; both decipher benchmarks pass seeds 1 and 2, so they start from identical key
// and data.
std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

void BM_DecipherOurs(benchmark::State& state) {
  orv::TGost28147 cipher(*orv::ReplacementTableFromHex(kTableHex));
  const auto key = RandomBytes(32, 1);
  auto buffer = RandomBytes(kBufferBytes, 2);
  cipher.SetKey(key.data());
  for (auto _ : state) {
    // Deciphers in place, so each iteration works on the previous one's output; ClobberMemory
    // keeps the compiler from dropping writes nobody reads.
    cipher.DecryptBlocks(buffer.data(), buffer.size() / 8);
    benchmark::ClobberMemory();
  }
  // Sets the bytes_per_second counter that RatioReporter reads: for example, 1000 iterations give
  // 64,000,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_DecipherOurs);

void BM_DecipherGcrypt(benchmark::State& state) {
  gcry_cipher_hd_t h;
  // ECB mode has no chaining, so each 8-byte block is handled on its own, as DecryptBlocks does.
  gcry_cipher_open(&h, GCRY_CIPHER_GOST28147, GCRY_CIPHER_MODE_ECB, 0);
  const auto key = RandomBytes(32, 1);
  auto buffer = RandomBytes(kBufferBytes, 2);
  gcry_cipher_setkey(h, key.data(), key.size());
  gcry_cipher_ctl(h, GCRYCTL_SET_SBOX, const_cast<char*>(kOid), 0);
  for (auto _ : state) {
    // A null input with length 0 makes libgcrypt decipher the buffer in place, matching our run.
    gcry_cipher_decrypt(h, buffer.data(), buffer.size(), nullptr, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
  gcry_cipher_close(h);
}
BENCHMARK(BM_DecipherGcrypt);

// A configuration text of just under 64 KB: the sample repeated.
std::string LargeText() {
  std::string sample = orv::test::ReadBytes(ORV_SAMPLE);
  std::string text;
  while (text.size() + sample.size() < 63800) text += sample;
  text += sample.substr(0, 63800 - text.size());
  return text;
}

struct Files {
  // Members are initialised in declaration order, so dir exists before the two paths are built
  // from it, and key is ready before the constructor body uses it.
  orv::test::TempFolder dir;
  std::string cry = dir / "big.cry";
  std::string ini = dir / "big.ini";
  std::string key = *orv::PrepareCryptoKey("benchmark");
  Files() {
    orv::test::CryFileLayout layout;
    layout.text = LargeText();
    layout.key = key;
    layout.filler.assign(orv::test::FillerLengthFor(layout.text.size(), 64), 'f');
    orv::test::WriteBytes(cry, orv::test::BuildCryFile(layout));
    // The .ini holds the same text that the .cry enciphers, so the plain and enciphered opens
    // parse identical content.
    orv::test::WriteBytes(ini, layout.text);
  }
};

Files& TheFiles() {
  // Built once, on the first call from any of the three file benchmarks, so writing the files
  // stays outside their timed loops.
  static Files files;
  return files;
}

void BM_OpenCry64K(benchmark::State& state) {
  Files& f = TheFiles();
  orv::T_Command_DEVICE device;
  std::string text;
  for (auto _ : state) {
    if (orv::LoadCryptoFile(f.cry, f.key, text) != orv::CryLoadResult::kOk) state.SkipWithError("not deciphered");
    orv::LoadConfigurationText(device, text);
    benchmark::DoNotOptimize(device);
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(f.cry)) + " bytes");
}
BENCHMARK(BM_OpenCry64K)->Unit(benchmark::kMicrosecond);

// The enciphered file's share alone: read, decipher, check.
void BM_DecipherFile64K(benchmark::State& state) {
  Files& f = TheFiles();
  std::string text;
  for (auto _ : state) {
    if (orv::LoadCryptoFile(f.cry, f.key, text) != orv::CryLoadResult::kOk) state.SkipWithError("not deciphered");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DecipherFile64K)->Unit(benchmark::kMicrosecond);

void BM_OpenPlain64K(benchmark::State& state) {
  Files& f = TheFiles();
  orv::T_Command_DEVICE device;
  for (auto _ : state) {
    // Reading the file on every iteration matches the enciphered path, which also reads its file,
    // so the ratio isolates deciphering and checking.
    const std::string text = orv::test::ReadBytes(f.ini);
    orv::LoadConfigurationText(device, text);
    benchmark::DoNotOptimize(device);
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(f.ini)) + " bytes");
}
BENCHMARK(BM_OpenPlain64K)->Unit(benchmark::kMicrosecond);

// Keeps the median of each benchmark's figures over the repetitions, so the
// ratios printed at the end are ratios of medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Only error-free median aggregates are kept; the single repetitions and the other
      // aggregates are passed on to the console unrecorded.
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median" || r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      const auto bps = r.counters.find("bytes_per_second");
      // Only the decipher benchmarks set bytes_per_second; for the others the rate is 0.
      rate[name] = bps != r.counters.end() ? double(bps->second) : 0.0;
      time[name] = r.GetAdjustedCPUTime();  // the machine may be shared
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rate, time;
};

}  // namespace

int main(int argc, char** argv) {
  // libgcrypt needs its version check and INITIALIZATION_FINISHED before any cipher handle is
  // opened, so both come before the benchmarks run.
  gcry_check_version(nullptr);
  gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
  gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  std::vector<char*> args = orv::bench::WithRepetitions(argc, argv);
  // The count excludes the terminating null pointer that WithRepetitions appends.
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios of the medians over the repetitions:\n");
  const auto& r = reporter.rate;
  // The > 0 test avoids dividing by zero when the libgcrypt run is missing, filtered out or
  // failed.
  if (r.count("BM_DecipherOurs") && r.count("BM_DecipherGcrypt") && r.at("BM_DecipherGcrypt") > 0)
    std::printf("deciphering throughput, ours / libgcrypt: %.2f\n",
                r.at("BM_DecipherOurs") / r.at("BM_DecipherGcrypt"));
  const auto& t = reporter.time;
  if (t.count("BM_OpenCry64K") && t.count("BM_OpenPlain64K") && t.at("BM_OpenPlain64K") > 0)
    std::printf("opening 64 KB, enciphered / plain CPU time: %.2f (enciphered: %.0f us per file)\n",
                t.at("BM_OpenCry64K") / t.at("BM_OpenPlain64K"), t.at("BM_OpenCry64K"));
  benchmark::Shutdown();
  return 0;
}
