// The cipher against libgcrypt's GOST 28147-89 on random keys and blocks,
// both directions, plus a published known-answer vector. A build without
// libgcrypt (the Windows one) keeps the known answer and the table tests.

#ifndef ORV_NO_GCRYPT
#include <gcrypt.h>
#endif
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "crypto/TGost28147.h"

namespace orv {
namespace {

struct PublishedTable {
  const char* oid;  // libgcrypt's name of the parameter set
  const char* hex;  // the same table, row 0 first (row r replaces bits 4r..4r+3)
};

const PublishedTable kTables[] = {
    {"1.2.643.2.2.31.1",  // id-Gost28147-89-CryptoPro-A-ParamSet
     "96328B17A4EFC0D537E98AF0526CB4D1E462B3D8CF5A0719E7ACD13902B4F856"
     "B5198DF0E423C7A63ADC120B75948FE61D297A608C45F3BEBAF50CE8623917D4"},
    {"1.2.643.7.1.2.5.1.1",  // id-tc26-gost-28147-param-Z
     "C462A5B9E8D703F168239A5C1E47BD0FB3582FADE174C960C821D4F670A53E9B"
     "7F5A816D093EB42C5DF692CAB78143E08E25691CF4B0DA3717ED05834FA69CB2"},
};

#ifndef ORV_NO_GCRYPT
class GcryptGost {
 public:
  explicit GcryptGost(const char* oid) : oid_(oid) {
    static const bool ready = [] {
      gcry_check_version(nullptr);
      gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
      return true;
    }();
    (void)ready;
    EXPECT_EQ(gcry_cipher_open(&h_, GCRY_CIPHER_GOST28147, GCRY_CIPHER_MODE_ECB, 0), 0u);
  }
  ~GcryptGost() { gcry_cipher_close(h_); }
  GcryptGost(const GcryptGost&) = delete;
  GcryptGost& operator=(const GcryptGost&) = delete;

  void SetKey(const std::uint8_t* key) {
    ASSERT_EQ(gcry_cipher_setkey(h_, key, 32), 0u);
    // gcry_cipher_set_sbox, without the semicolon its macro carries.
    ASSERT_EQ(gcry_cipher_ctl(h_, GCRYCTL_SET_SBOX, const_cast<char*>(oid_), 0), 0u);
  }
  void Encrypt(std::uint8_t* data, std::size_t size) { ASSERT_EQ(gcry_cipher_encrypt(h_, data, size, nullptr, 0), 0u); }
  void Decrypt(std::uint8_t* data, std::size_t size) { ASSERT_EQ(gcry_cipher_decrypt(h_, data, size, nullptr, 0), 0u); }

 private:
  const char* oid_;
  gcry_cipher_hd_t h_{};
};

class GostAgainstGcrypt : public ::testing::TestWithParam<PublishedTable> {};

TEST_P(GostAgainstGcrypt, SingleBlocksAgreeInBothDirections) {
  const auto table = ReplacementTableFromHex(GetParam().hex);
  ASSERT_TRUE(table);
  TGost28147 ours(*table);
  GcryptGost theirs(GetParam().oid);
  std::mt19937 rng(2889);
  std::array<std::uint8_t, 32> key{};
  for (int k = 0; k < 200; ++k) {
    for (auto& b : key) b = static_cast<std::uint8_t>(rng());
    ours.SetKey(key.data());
    theirs.SetKey(key.data());
    for (int n = 0; n < 20; ++n) {
      std::array<std::uint8_t, 8> in{}, a{}, b{};
      for (auto& x : in) x = static_cast<std::uint8_t>(rng());
      ours.EncryptBlock(in.data(), a.data());
      b = in;
      theirs.Encrypt(b.data(), b.size());
      ASSERT_EQ(a, b) << "encrypt, key " << k << " block " << n;
      ours.DecryptBlock(in.data(), a.data());
      b = in;
      theirs.Decrypt(b.data(), b.size());
      ASSERT_EQ(a, b) << "decrypt, key " << k << " block " << n;
    }
  }
}

TEST_P(GostAgainstGcrypt, BuffersOfManyBlocksAgreeAndRoundTrip) {
  TGost28147 ours(*ReplacementTableFromHex(GetParam().hex));
  GcryptGost theirs(GetParam().oid);
  std::mt19937 rng(7);
  std::array<std::uint8_t, 32> key{};
  for (auto& b : key) b = static_cast<std::uint8_t>(rng());
  ours.SetKey(key.data());
  theirs.SetKey(key.data());
  std::vector<std::uint8_t> plain(8 * 1003);  // lanes of four blocks and a remainder
  for (auto& x : plain) x = static_cast<std::uint8_t>(rng());

  std::vector<std::uint8_t> a = plain, b = plain;
  ours.EncryptBlocks(a.data(), a.size() / 8);
  theirs.Encrypt(b.data(), b.size());
  ASSERT_EQ(a, b);
  ours.DecryptBlocks(a.data(), a.size() / 8);
  EXPECT_EQ(a, plain);
  theirs.Decrypt(b.data(), b.size());
  ours.DecryptBlocks(b.data(), 0);  // no blocks: nothing touched
  EXPECT_EQ(b, plain);
}

INSTANTIATE_TEST_SUITE_P(PublishedTables, GostAgainstGcrypt, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return info.index == 0 ? std::string("CryptoProA") : std::string("Tc26Z"); });

#endif  // ORV_NO_GCRYPT

// The 64-bit cipher of GOST R 34.12-2015 is GOST 28147-89 with table Z, its
// words written most significant byte first: key ffeeddcc...fcfdfeff,
// plain text fedcba9876543210, cipher text 4ee901e5c2d8ca3d. Here the key
// words and the block appear in the little-endian order of GOST 28147-89.
TEST(Gost28147, PublishedKnownAnswer) {
  TGost28147 cipher(*ReplacementTableFromHex(kTables[1].hex));
  const std::uint8_t key[32] = {0xcc, 0xdd, 0xee, 0xff, 0x88, 0x99, 0xaa, 0xbb, 0x44, 0x55, 0x66,
                                0x77, 0x00, 0x11, 0x22, 0x33, 0xf3, 0xf2, 0xf1, 0xf0, 0xf7, 0xf6,
                                0xf5, 0xf4, 0xfb, 0xfa, 0xf9, 0xf8, 0xff, 0xfe, 0xfd, 0xfc};
  const std::array<std::uint8_t, 8> plain = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
  const std::array<std::uint8_t, 8> expected = {0x3d, 0xca, 0xd8, 0xc2, 0xe5, 0x01, 0xe9, 0x4e};
  cipher.SetKey(key);
  std::array<std::uint8_t, 8> out{};
  cipher.EncryptBlock(plain.data(), out.data());
  EXPECT_EQ(out, expected);
  cipher.DecryptBlock(expected.data(), out.data());
  EXPECT_EQ(out, plain);
}

TEST(ReplacementTable, FileTableReadsAsWritten) {
  const TReplacementTable& t = CryReplacementTable();
  // First and last entries of the table as written: 9 D 1 E ... 8 5 3 F.
  EXPECT_EQ(t[0][0], 0x9);
  EXPECT_EQ(t[0][1], 0xD);
  EXPECT_EQ(t[7][14], 0x3);
  EXPECT_EQ(t[7][15], 0xF);
}

TEST(ReplacementTable, RejectsMalformedText) {
  const std::string good = kTables[0].hex;
  std::string lower = good;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(ReplacementTableFromHex(lower), ReplacementTableFromHex(good));
  std::string repeated = good;
  repeated[1] = repeated[0];  // a row that is not a permutation
  std::string notHex = good;
  notHex[127] = 'G';
  for (const std::string& bad : {good.substr(0, 127), good + "0", repeated, notHex, std::string()})
    EXPECT_FALSE(ReplacementTableFromHex(bad)) << bad;
}

}  // namespace
}  // namespace orv
