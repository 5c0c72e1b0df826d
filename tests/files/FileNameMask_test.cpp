/*
 * Tests ComposeFileName, which joins up to four mask elements and three delimiters into a name
 * ending in .ini, and ProposedSaveName, which takes that mask from Settings and the text for each
 * element from a configuration. As the cases show, kind 1 is the prefix, 2 the alias, 3 the
 * identifier, 4 the suffix and 0 an empty element. Delimiter i follows element i only when some
 * later element is non-empty, so an empty element never leaves a doubled or trailing delimiter.
 * ProposedSaveName gives a fixed name when the mask mode is off.
 */
#include "files/FileNameMask.h"

#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {
namespace {

struct MaskCase {
  const char* what;
  // One kind per element position; a kind outside 0 to 4 takes the position's default, position i
  // giving kind i+1, so {7, -1, 5, 100} acts as {1, 2, 3, 4}.
  std::array<int, 4> kinds;
  const char* prefix;
  const char* suffix;
  std::array<std::string, 3> delimiters;
  const char* alias;
  const char* identifier;
  const char* expected;
};

class ComposeFileNameTest : public ::testing::TestWithParam<MaskCase> {};

// Only the four mask fields are copied from the case; every other FileNameMask field keeps its
// default.
TEST_P(ComposeFileNameTest, Composes) {
  const MaskCase& c = GetParam();
  FileNameMask mask;
  mask.kinds = c.kinds;
  mask.prefix = c.prefix;
  mask.suffix = c.suffix;
  mask.delimiters = c.delimiters;
  EXPECT_EQ(ComposeFileName(mask, c.alias, c.identifier), c.expected) << c.what;
}

// Trace of the third case: PRE is written, '-' waits through the empty alias and comes before
// 0123, then '=' comes before SUF, giving PRE-0123=SUF.ini. In {1, 1, 0, 1}, '+' likewise waits
// across the empty third element, giving P-P+P. An empty alias text drops out just as kind 0 does.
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

TEST(ProposedSaveName, MaskOnUsesAliasAndIdentifierOfTheConfiguration) {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa(W("Склад"));
  device.Set_gi("0001A2B3C4D5");
  Settings settings;
  EXPECT_EQ(ProposedSaveName(settings, device), "KTR7_Склад_0001A2B3C4D5.ini");
  // With the mask mode off the alias and identifier play no part in the name.
  settings.MaskMode = false;
  EXPECT_EQ(ProposedSaveName(settings, device), "config.ini");
}

// Both the slash and the backslash in the alias become an underscore, so 1/2\3 gives 1_2_3 and the
// name stays a single path component.
TEST(ProposedSaveName, ASlashInTheAliasDoesNotMakeAPath) {
  T_Command_DEVICE device;
  device.ResetToDefaults();
  device.Set_oa("1/2\\3");
  device.Set_gi("AB");
  EXPECT_EQ(ProposedSaveName(Settings{}, device), "KTR7_1_2_3_AB.ini");
}

// Delimiter 2 waits across the empty third element and comes before the suffix; MaskDelim3 keeps
// its default and no element needs it.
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

}  // namespace
}  // namespace orv
