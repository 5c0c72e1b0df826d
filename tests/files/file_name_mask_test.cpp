/*
 * Checks how ComposeFileName joins up to four texts into a file name, how ProposedSaveName builds
 * a name from Settings and a T_Command_DEVICE, and how SafeFileName cuts and extends a text. The
 * parameterized cases fix the joining rule. Each of the four slots picks a text by its kind: 1
 * prefix, 2 alias, 3 identifier, 4 suffix and 0 nothing, while a kind such as 7, -1, 5 or 100
 * falls back to the slot's own number. After a non-empty text in slot k of the first three,
 * delimiter k waits and is written only before the next non-empty text, and ".ini" always ends the
 * name.
 */
#include "files/FileNameMask.h"

#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {
namespace {

// One row: what names the case in failure output, kinds fill the four slots in order, and
// delimiters[0] to delimiters[2] are the ones that may follow slots 1 to 3.
struct MaskCase {
  const char* what;
  std::array<int, 4> kinds;
  const char* prefix;
  const char* suffix;
  std::array<std::string, 3> delimiters;
  const char* alias;
  const char* identifier;
  const char* expected;
};

class ComposeFileNameTest : public ::testing::TestWithParam<MaskCase> {};

// The mask is built from the row alone; alias and identifier are not part of it and are passed to
// ComposeFileName beside it.
TEST_P(ComposeFileNameTest, Composes) {
  const MaskCase& c = GetParam();
  FileNameMask mask;
  mask.kinds = c.kinds;
  mask.prefix = c.prefix;
  mask.suffix = c.suffix;
  mask.delimiters = c.delimiters;
  EXPECT_EQ(ComposeFileName(mask, c.alias, c.identifier), c.expected) << c.what;
}

// Traced: in "element 2 empty", PRE fills slot 1 and leaves "-" waiting, slot 2 is empty so "+" is
// never set, 0123 is written after "-" and leaves "=", and SUF follows, giving PRE-0123=SUF.ini.
// In "a kind may repeat", {1,1,0,1}, the third P takes "+" from slot 2 because slot 3 is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeFileNameTest,
    ::testing::Values(
        MaskCase{"defaults",
                 {1, 2, 3, 4},
                 "KTR7",
                 "",
                 {"_", "_", "_"},
                 "ПСЕВДОНИМN",
                 "AAAABBBBCCCC",
                 "KTR7_ПСЕВДОНИМN_AAAABBBBCCCC.ini"},
        MaskCase{"element 1 empty: no leading delimiter",
                 {0, 2, 3, 4},
                 "KTR7",
                 "",
                 {"-", "+", "="},
                 "Alias",
                 "0123",
                 "Alias+0123.ini"},
        MaskCase{"element 2 empty: delimiter 1 waits, then delimiter 3 after the identifier",
                 {1, 0, 3, 4},
                 "PRE",
                 "SUF",
                 {"-", "+", "="},
                 "Alias",
                 "0123",
                 "PRE-0123=SUF.ini"},
        MaskCase{"every element empty", {0, 0, 0, 0}, "KTR7", "S", {"_", "_", "_"}, "A", "I", ".ini"},
        MaskCase{"an empty alias is passed over with its delimiter",
                 {1, 2, 3, 4},
                 "P",
                 "",
                 {"-", "+", "="},
                 "",
                 "0123",
                 "P-0123.ini"},
        MaskCase{
            "all four present, three delimiters", {1, 2, 3, 4}, "P", "S", {"-", "+", "="}, "A", "I", "P-A+I=S.ini"},
        MaskCase{"kinds out of range take each element's default",
                 {7, -1, 5, 100},
                 "P",
                 "S",
                 {"-", "+", "="},
                 "A",
                 "I",
                 "P-A+I=S.ini"},
        MaskCase{"element 4 sets no delimiter; the order of kinds is free",
                 {4, 3, 2, 1},
                 "P",
                 "S",
                 {"-", "+", "="},
                 "A",
                 "I",
                 "S-I+A=P.ini"},
        MaskCase{"a kind may repeat", {1, 1, 0, 1}, "P", "", {"-", "+", "="}, "A", "I", "P-P+P.ini"},
        MaskCase{"empty delimiters join the texts", {1, 2, 3, 4}, "P", "S", {"", "", ""}, "A", "I", "PAIS.ini"},
        MaskCase{"only the suffix", {0, 0, 0, 4}, "P", "S", {"-", "+", "="}, "A", "I", "S.ini"}));

// Default Settings give the prefix KTR7 with "_" between it and the values set by Set_oa and
// Set_gi; with MaskMode false the mask is not used and the fixed name config.ini is proposed.
TEST(ProposedSaveName, MaskOnUsesAliasAndIdentifierOfTheConfiguration) {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa(W("Склад"));
  device.Set_gi("0001A2B3C4D5");
  Settings settings;
  EXPECT_EQ(ProposedSaveName(settings, device), "KTR7_Склад_0001A2B3C4D5.ini");
  settings.MaskMode = false;
  EXPECT_EQ(ProposedSaveName(settings, device), "config.ini");
}

// Both "/" and "\\" become "_", so the value from Set_oa cannot add a folder level to the saved
// name.
TEST(ProposedSaveName, ASlashInTheAliasDoesNotMakeAPath) {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa("1/2\\3");
  device.Set_gi("AB");
  EXPECT_EQ(ProposedSaveName(Settings{}, device), "KTR7_1_2_3_AB.ini");
}

// Traced: slot 1 kind 3 writes ABC and leaves MaskDelim1 "#", slot 2 kind 9 falls back to kind 2
// and writes Obj, leaving MaskDelim2 "~", slot 3 is empty, and slot 4 writes MaskSuff v2 after
// "~"; the third delimiter is never written.
TEST(ProposedSaveName, FollowsTheSettingsMask) {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa("Obj");
  device.Set_gi("ABC");
  Settings settings;
  settings.MaskIdent = {3, 9, 0, 4};  // 9 reads as element 2's default, the alias
  settings.MaskSuff = "v2";
  settings.MaskDelim1 = "#";
  settings.MaskDelim2 = "~";
  EXPECT_EQ(ProposedSaveName(settings, device), "ABC#Obj~v2.ini");
}

// Each of : * ? " < > |, tab, CR, LF, NUL and DEL becomes one "_", so CR LF gives two. In
// "del\x7F" with an empty identifier, the "_" after del is the replaced DEL, since an empty text
// brings in no delimiter.
TEST(ProposedSaveName, CharactersNoFileNameTakesBecomeUnderscores) {
  struct Case {
    std::string alias, identifier, expected;
  };
  const Case cases[] = {
      {"a:b*c?d", "1\"2<3>4|5", "KTR7_a_b_c_d_1_2_3_4_5.ini"},
      {"tab\there", "new\r\nline", "KTR7_tab_here_new__line.ini"},
      {std::string("ab\0cd", 5), "AB", "KTR7_ab_cd_AB.ini"},  // a NUL byte would end the name early
      {"del\x7F", "", "KTR7_del_.ini"},
      {W("Пост №1. Склад"), "0001", "KTR7_Пост №1. Склад_0001.ini"},  // dots, blanks and Cyrillic stay
  };
  for (const Case& c : cases) {
    T_Command_DEVICE device;
    device.ResetToDefaults();
    device.Set_oa(c.alias);
    device.Set_gi(c.identifier);
    const std::string name = ProposedSaveName(Settings{}, device);
    EXPECT_EQ(name, c.expected) << c.alias;
    EXPECT_EQ(name.find('\0'), std::string::npos);
  }
  // Settings edited by hand are cleaned the same way.
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa("A");
  device.Set_gi("B");
  // The prefix and delimiters from Settings are cleaned too: "../up" keeps its dots but loses the
  // slash, and the ":" delimiter becomes "_".
  Settings settings;
  settings.MaskPref = "../up";
  settings.MaskDelim1 = ":";
  EXPECT_EQ(ProposedSaveName(settings, device), ".._up_A_B.ini");
}

// The whole name, ".ini" included, is held to 255 bytes: 251 letters plus the 4-byte extension fit
// exactly, and 300 letters are cut back to 251.
TEST(SafeFileName, LongTextIsCutToFitTheExtensionWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    std::size_t expectedBytes;
  };
  const std::string cyrillic = "Ж";  // two bytes in UTF-8
  std::string many;
  for (int i = 0; i < 200; ++i) many += cyrillic;
  const Case cases[] = {
      {std::string(251, 'a'), 255},  // fits exactly
      {std::string(300, 'a'), 255},
      {many, 254},        // 125 letters: a 126th would need 256 bytes
      {"a" + many, 255},  // odd start: 1 + 2 * 125
  };
  for (const Case& c : cases) {
    const std::string name = SafeFileName(c.text, ".ini");
    EXPECT_EQ(name.size(), c.expectedBytes);
    EXPECT_EQ(name.substr(name.size() - 4), ".ini");
    // Every character is whole: the cut never leaves a lead byte without its continuation.
    const std::string stem = name.substr(0, name.size() - 4);
    if (!stem.empty()) {
      // A byte whose top three bits are 110 starts a two-byte UTF-8 character, so a stem ending in
      // one would have lost that character's second byte in the cut.
      EXPECT_NE(static_cast<unsigned char>(stem.back()) & 0xE0, 0xC0u) << stem.size();
    }
  }
  // An empty text still yields the extension alone, not an empty name.
  EXPECT_EQ(SafeFileName("", ".ini"), ".ini");
}

}  // namespace
}  // namespace orv
