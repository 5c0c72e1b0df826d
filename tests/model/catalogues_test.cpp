/*
 * Checks the option catalogues from several sides: position lookups and the values they give
 * outside the list, text lookups, catalogue sizes and unique codes, and that every group predicate
 * agrees with the names of the rows it covers. Expected texts are written as UTF-8 literals and
 * passed through W, so they compare byte for byte with the catalogue strings. Names and
 * descriptions are split out of a row's text by OptionName and OptionDescription. Each group test
 * walks a whole catalogue, so a row added or moved without updating its predicate fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv {
namespace {

// rfind starting at position 0 can only match at the very start, so this is a prefix test; an
// empty text with a non-empty prefix gives false.
bool StartsWith(const std::string& text, const char* utf8) { return text.rfind(W(utf8), 0) == 0; }

// Positions are 1-based: ten loop types answer up to 10 and give 0 at 11, seven relay modes answer
// 7 and give 255 at 0 and 8, three key rights give 255 at 4, six SMS phone types give 0 at 7. Dial
// lookups give -1 both past the list (position 9, or dial mode 4) and for dial mode 3.
TEST(Catalogues, PositionLookupsAndTheirOutsideValues) {
  EXPECT_EQ(LoopTypeAt(1), 7);
  EXPECT_EQ(LoopTypeAt(3), 16);
  EXPECT_EQ(LoopTypeAt(10), 15);
  EXPECT_EQ(LoopTypeAt(11), 0);
  EXPECT_EQ(RelayModeAt(7), 10);
  EXPECT_EQ(RelayModeAt(8), 255);
  EXPECT_EQ(RelayModeAt(0), 255);
  EXPECT_EQ(KeyRightAt(3), 2);
  EXPECT_EQ(KeyRightAt(4), 255);
  EXPECT_EQ(SmsPhoneTypeAt(5), 8);
  EXPECT_EQ(SmsPhoneTypeAt(6), 4);
  EXPECT_EQ(SmsPhoneTypeAt(7), 0);
  EXPECT_EQ(DialTypeAt(3, 1), 2);
  EXPECT_EQ(DialTypeAt(9, 0), -1);
  EXPECT_EQ(DialTypeAt(1, 3), -1);
  EXPECT_EQ(DialModeAt(3), 2);
  EXPECT_EQ(DialModeAt(4), -1);
}

// An unknown code, or a dial mode past 2, gives an empty text rather than a failure.
TEST(Catalogues, TextLookups) {
  EXPECT_TRUE(StartsWith(LoopTypeText(7), "не используется|"));
  EXPECT_EQ(LoopTypeText(8), "");
  EXPECT_EQ(OptionName(RelayModeText(10)), W("ЗАМОК"));
  EXPECT_TRUE(StartsWith(DialTypeText(1, 1), "ТРЕВОЖНЫЕ (сначала - ГОЛОС, затем CSD"));
  EXPECT_EQ(DialTypeText(1, 3), "");
  EXPECT_EQ(KeyRightShortName(0), W("Управление"));
  EXPECT_EQ(KeyRightShortName(5), "");
  EXPECT_EQ(CsdProtocolText(3), "v.120");
  EXPECT_EQ(DialModeText(1), W("Звонок без соединения (ГОЛОС), затем с соединением (CSD)"));
  // Descriptions are separated from names by "|" and their lines by CR.
  EXPECT_EQ(OptionDescription(SmsPhoneTypeText(1)),
            W("Передается сообщение при возникновении всех типов тревожных событий:\r"
              "(ТРЕВОГА, ВЗЛОМ, НЕИСПРАВНОСТЬ, ПОЖАР, ПОДБОР и т.п.)"));
  // The first row of every dial group has no description.
  EXPECT_EQ(DialTypeText(0, 2), W("ТЕЛЕФОН НЕ ИСПОЛЬЗУЕТСЯ"));
  // Codes 5..7 read the same in every dial mode; the "c" of "дозвон c соединением" is Latin.
  EXPECT_EQ(DialTypeText(7, 0), DialTypeText(7, 2));
  // The expected text is searched as raw bytes, without W, so the Latin letter must stand next to
  // that exact byte.
  EXPECT_NE(OptionName(DialTypeText(1, 0)).find("c \xF1"), std::string::npos);
}

// These sizes pin the catalogues, so the position tests above stay at the real ends of each list.
TEST(Catalogues, SizesAndDistinctCodes) {
  EXPECT_EQ(LoopTypes().size(), 10u);
  EXPECT_EQ(RelayModes().size(), 7u);
  EXPECT_EQ(KeyRights().size(), 3u);
  EXPECT_EQ(SmsPhoneTypes().size(), 6u);
  EXPECT_EQ(DialModes().size(), 3u);
  EXPECT_EQ(DialTypes().size(), 24u);
  EXPECT_EQ(CsdProtocols().size(), 5u);
  // A code stands for one row: within a catalogue, and within each dial mode's rows.
  const auto distinct = [](const std::vector<CatalogueRow>& rows, std::int32_t mode, bool byMode) {
    std::set<std::int32_t> codes;
    std::size_t count = 0;
    for (const CatalogueRow& r : rows)
      if (!byMode || r.Mode == mode) {
        codes.insert(r.Code);
        ++count;
      }
    return codes.size() == count;
  };
  for (const auto* rows : {&LoopTypes(), &RelayModes(), &KeyRights(), &SmsPhoneTypes(), &DialModes(), &CsdProtocols()})
    EXPECT_TRUE(distinct(*rows, 0, false)) << OptionName(rows->front().Text);
  // The same dial-type code appears in several dial modes (code 7 in modes 0 and 2 above), so
  // uniqueness is checked within each of modes 0 to 2 only.
  for (std::int32_t mode = 0; mode <= 2; ++mode) EXPECT_TRUE(distinct(DialTypes(), mode, true)) << mode;
}

// The groups are checked against fixed code lists over 0..17, which also covers codes outside the
// catalogues.
TEST(Catalogues, TypeGroups) {
  for (int t = 0; t <= 17; ++t) {
    EXPECT_EQ(IsDelayLoopType(t), t == 1 || t == 16) << t;
    EXPECT_EQ(IsLoopTypeWithoutPartition(t), t == 7 || t == 14) << t;
    EXPECT_EQ(IsTimedRelayMode(t), t >= 1 && t <= 5) << t;
  }
}

bool Contains(const std::string& text, const char* utf8) { return text.find(W(utf8)) != std::string::npos; }

// Each group is what the names of its rows say, so a code moved or added in a
// catalogue without its group shows here.
TEST(Catalogues, LoopTypeGroupsFollowTheNames) {
  for (const CatalogueRow& row : LoopTypes()) {
    const std::string name = OptionName(row.Text);
    // SCOPED_TRACE adds the row's code to any failure inside the loop, so the failing row can be
    // found.
    SCOPED_TRACE(row.Code);
    EXPECT_EQ(IsGuardLoopType(row.Code), StartsWith(name, "охранный"));
    EXPECT_EQ(IsDelayLoopType(row.Code), Contains(name, "задержкой"));
    EXPECT_EQ(IsPatrolLoopType(row.Code), name == W("ПАТРУЛЬ"));
    EXPECT_EQ(IsControlLoopType(row.Code), name == W("УПРАВЛЕНИЕ"));
    EXPECT_EQ(IsLoopTypeWithoutPartition(row.Code), name == W("ПАТРУЛЬ") || name == W("не используется"));
  }
}

TEST(Catalogues, RelayModeGroupsFollowTheNames) {
  for (const CatalogueRow& row : RelayModes()) {
    const std::string name = OptionName(row.Text);
    SCOPED_TRACE(row.Code);
    EXPECT_EQ(IsTimedRelayMode(row.Code), Contains(name, "(охрана)"));
    EXPECT_EQ(IsLockRelayMode(row.Code), name == W("ЗАМОК"));
    EXPECT_EQ(IsSmsRelayMode(row.Code), name == W("управление SMS"));
  }
}

TEST(Catalogues, KeyRightGroupsFollowTheTexts) {
  for (const CatalogueRow& row : KeyRights()) {
    const std::string name = OptionName(row.Text);
    SCOPED_TRACE(row.Code);
    // Arming and disarming: "постановку и снятие", "о взятии/снятии под принуждением".
    EXPECT_EQ(IsArmingKeyRight(row.Code), Contains(LowerCase1251(row.Text), "снят"));
    EXPECT_EQ(IsDuressKeyRight(row.Code), name == W("Принуждение"));
    EXPECT_EQ(IsPatrolKeyRight(row.Code), name == W("Патруль"));
  }
}

TEST(Catalogues, DialTypeGroupsFollowTheNamesInEveryDialMode) {
  for (const CatalogueRow& row : DialTypes()) {
    const std::string name = OptionName(row.Text);
    SCOPED_TRACE(testing::Message() << row.Mode << "/" << row.Code);
    // A row whose name starts with "ВСЕ" belongs to the alarm, arming, disarming and duty groups
    // at once.
    const bool all = StartsWith(name, "ВСЕ");
    EXPECT_EQ(IsAlarmDialType(row.Code), StartsWith(name, "ТРЕВ") || all);
    EXPECT_EQ(IsArmingDialType(row.Code), Contains(name, "ВЗЯТИЯ") || all);
    EXPECT_EQ(IsDisarmingDialType(row.Code), Contains(name, "СНЯТИЯ") || all);
    EXPECT_EQ(IsDutyDialType(row.Code), Contains(name, "СЛУЖЕБНЫЕ") || Contains(name, "ДЕЖУРНЫЙ") || all);
    // Everything that is neither an alarm row nor the unused row counts as "without alarms".
    EXPECT_EQ(IsDialTypeWithoutAlarms(row.Code), !IsAlarmDialType(row.Code) && !Contains(name, "НЕ ИСПОЛЬЗУЕТСЯ"));
  }
}

// The same predicate is checked against both SMS phone codes and dial-type codes in every mode,
// matching the full row text.
TEST(Catalogues, OnlyTheUnusedPhoneTypeIsNotUsed) {
  for (const CatalogueRow& row : SmsPhoneTypes()) {
    SCOPED_TRACE(row.Code);
    EXPECT_EQ(IsUsedPhoneType(row.Code), !Contains(row.Text, "НЕ ИСПОЛЬЗУЕТСЯ"));
  }
  for (const CatalogueRow& row : DialTypes()) {
    SCOPED_TRACE(testing::Message() << row.Mode << "/" << row.Code);
    EXPECT_EQ(IsUsedPhoneType(row.Code), !Contains(row.Text, "НЕ ИСПОЛЬЗУЕТСЯ"));
  }
}

// Each named SMS constant must select the row with that exact name, so a renumbered catalogue
// breaks these constants here.
TEST(Catalogues, SmsPhoneTypeCodesFollowTheNames) {
  EXPECT_EQ(OptionName(SmsPhoneTypeText(kSmsAlarms)), W("ТРЕВОЖНЫЕ"));
  EXPECT_EQ(OptionName(SmsPhoneTypeText(kSmsAlarmsAndService)), W("ТРЕВОЖНЫЕ+СЛУЖЕБНЫЕ"));
  EXPECT_EQ(OptionName(SmsPhoneTypeText(kSmsAlarmsAndArming)), W("ТРЕВОЖНЫЕ+ВЗЯТИЯ/СНЯТИЯ"));
  EXPECT_EQ(OptionName(SmsPhoneTypeText(kSmsAll)), W("ВСЕ"));
  EXPECT_EQ(OptionName(SmsPhoneTypeText(kSmsLowBalance)), W("НИЗКИЙ БАЛАНС"));
}

// For every code from -1 to 20 that has no text in a catalogue, none of that catalogue's group
// predicates may hold. Dial types are looked up in mode 0 only.
TEST(Catalogues, CodesOutsideTheCataloguesBelongToNoGroup) {
  for (int code = -1; code <= 20; ++code) {
    SCOPED_TRACE(code);
    if (LoopTypeText(code).empty()) {
      EXPECT_FALSE(IsGuardLoopType(code) || IsDelayLoopType(code) || IsPatrolLoopType(code) ||
                   IsControlLoopType(code) || IsLoopTypeWithoutPartition(code));
    }
    if (RelayModeText(code).empty()) {
      EXPECT_FALSE(IsTimedRelayMode(code) || IsLockRelayMode(code) || IsSmsRelayMode(code));
    }
    if (KeyRightText(code).empty()) {
      EXPECT_FALSE(IsArmingKeyRight(code) || IsDuressKeyRight(code) || IsPatrolKeyRight(code));
    }
    if (DialTypeText(code, 0).empty()) {
      EXPECT_FALSE(IsAlarmDialType(code) || IsArmingDialType(code) || IsDisarmingDialType(code) ||
                   IsDutyDialType(code) || IsDialTypeWithoutAlarms(code));
    }
  }
}

}  // namespace
}  // namespace orv
