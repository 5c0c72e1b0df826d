// Arbitrary bytes as an enciphered configuration file, opened with a fixed
// key: every input gives a result code, a failure leaves no text, and a
// deciphered text goes on through the configuration reader.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "crypto/CryptoFile.h"
#include "crypto/CryptoKey.h"
#include "format/ConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The seed file fuzz/seeds/fuzz.cry is enciphered with this key.
  static const std::string key = *orv::PrepareCryptoKey("fuzz");
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::string text = "not emptied";
  const orv::CryLoadResult rc = orv::LoadCryptoBytes(file, key, text);
  if (rc != orv::CryLoadResult::kOk && rc != orv::CryLoadResult::kBadSignature && rc != orv::CryLoadResult::kBadSize &&
      rc != orv::CryLoadResult::kBadCrc)
    std::abort();
  if (rc != orv::CryLoadResult::kOk && !text.empty()) std::abort();
  if (text.size() > size) std::abort();
  // The plain fields of the same bytes agree with the signature rule.
  if (rc != orv::CryLoadResult::kBadSignature && rc != orv::CryLoadResult::kBadSize && !orv::CryPlainFields(file))
    std::abort();
  if (rc == orv::CryLoadResult::kOk) {
    orv::T_Command_DEVICE device;
    orv::LoadConfigurationText(device, text);
  }
  return 0;
}
