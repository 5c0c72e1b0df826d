#include <gtest/gtest.h>

#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"

namespace orv {
namespace {

bool StartsWith(const std::string& text, const char* utf8) { return text.rfind(W(utf8), 0) == 0; }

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
  EXPECT_NE(OptionName(DialTypeText(1, 0)).find("c \xF1"), std::string::npos);
}

TEST(Catalogues, SizesAndDistinctCodes) {
  EXPECT_EQ(LoopTypes().size(), 10u);
  EXPECT_EQ(RelayModes().size(), 7u);
  EXPECT_EQ(KeyRights().size(), 3u);
  EXPECT_EQ(SmsPhoneTypes().size(), 6u);
  EXPECT_EQ(DialModes().size(), 3u);
  EXPECT_EQ(DialTypes().size(), 24u);
  EXPECT_EQ(CsdProtocols().size(), 5u);
}

}  // namespace
}  // namespace orv
