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
  const int rc = orv::LoadCryptoBytes(file, key, text);
  if (rc != orv::kCryOk && rc != orv::kCryBadSignature && rc != orv::kCryBadSize && rc != orv::kCryBadCrc) std::abort();
  if (rc != orv::kCryOk && !text.empty()) std::abort();
  if (text.size() > size) std::abort();
  // The plain fields of the same bytes agree with the signature rule.
  if (rc != orv::kCryBadSignature && rc != orv::kCryBadSize && !orv::CryPlainFields(file)) std::abort();
  if (rc == orv::kCryOk) {
    orv::T_Command_DEVICE device;
    orv::LoadConfigurationText(device, text);
  }
  return 0;
}
