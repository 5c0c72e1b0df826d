// The rules of the Indication, IP/UDP, GPRS and LAN pages, and the stored
// and shown address forms they examine.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/rules/AddressForm.h"
#include "editor/rules/AllRules.h"
#include "editor/rules/GPRSRules.h"
#include "editor/rules/LANRules.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/RuleCases.h"

namespace orv::rules {
namespace {

using test::PassingDevice;

TEST(AddressForm, IpAddressesAreRegroupedWhateverSeparatesTheirGroups) {
  // A dotted address is regrouped into comma-separated, zero-padded groups of three digits. A text
  // already in stored form is returned unchanged, 300 included, so storing does no range check.
  EXPECT_EQ(StoredIp("192.168.1.5"), "192,168,001,005");
  EXPECT_EQ(StoredIp("192,168,001,300"), "192,168,001,300");
  EXPECT_EQ(ShownIp("192,168,001,005"), "192.168.001.005");
  // The shown form pads each group to three digits and joins the groups with dots. An empty text
  // shows as all zeros.
  EXPECT_EQ(ShownIp("10.0.0.1"), "010.000.000.001");
  EXPECT_EQ(ShownIp(""), "000.000.000.000");
}

TEST(AddressForm, GroupsAreExaminedOnlyInStoredIpAddresses) {
  // Groups are range-checked only in comma-separated stored addresses, so 300 or 256 in any group
  // fails there.
  EXPECT_TRUE(IpGroupsValid("255,255,255,255"));
  EXPECT_FALSE(IpGroupsValid("192,168,001,300"));
  EXPECT_FALSE(IpGroupsValid("256,000,000,000"));
  EXPECT_TRUE(IpGroupsValid(""));
  EXPECT_TRUE(IpGroupsValid("pult,999,ru"));      // a name is not examined
  EXPECT_TRUE(IpGroupsValid("192.168.001.300"));  // neither is a dotted text
  EXPECT_TRUE(IpGroupsValid("1,2"));              // a short text is read without failing
}

TEST(AddressForm, NamesAreStoredWithCommasAndTrimmed) {
  // Surrounding blanks are trimmed and dots become commas. A text made only of blanks is stored as
  // an empty text.
  EXPECT_EQ(StoredName("  pult.example.net "), "pult,example,net");
  EXPECT_EQ(StoredName("   "), "");
  EXPECT_EQ(ShownName("pult,example,net"), "pult.example.net");
}

TEST(AddressForm, StoredFormsSurviveTheConfigurationFile) {
  T_Command_DEVICE d = PassingDevice();
  d.SetServerAddress(1, 1, kZeroIpStored);
  d.SetServerPort(1, 1, 10002);
  d.SetServerAddress(1, 2, StoredName("pult.example.net"));
  d.SetServerPort(1, 2, 10003);
  // The group 300 is stored as it is. It survives the file round trip and is shown padded.
  d.Set_sa(StoredIp("192.168.1.300"));
  T_Command_DEVICE back;
  // The device is written to configuration bytes and read back into a fresh device. Both address
  // forms and both ports must come back unchanged.
  LoadConfigurationText(back, ConfigurationBytes(d));
  EXPECT_EQ(back.ServerAddress(1, 1), kZeroIpStored);
  EXPECT_EQ(back.ServerPort(1, 1), 10002);
  EXPECT_EQ(ShownName(back.ServerAddress(1, 2)), "pult.example.net");
  EXPECT_EQ(back.ServerPort(1, 2), 10003);
  EXPECT_EQ(ShownIp(back.Get_sa()), "192.168.001.300");
}

using FailureCase = test::RuleFailureCase;

const char* kServerIpMsg = "Недопустимый IP-адрес сервера для приема сообщений.";
const char* kIpRec = "Элементы IP-адреса должны находится в диапазоне 0..255";
const char* kServerPortMsg = "Недопустимый номер порта сервера для приема сообщений.";
const char* kIdentMsg = "Недопустимое значение идентификатора прибора.";
const char* kIdentRec = "Идентификатор должен состоять из 12 шестнадцатеричных цифр (0..9, A..F)";
const char* kKeyRec = "Каждая часть ключа шифрации должна состоять из 16 шестнадцатеричных цифр (0..9, A..F)";

TEST(NetworkPageRules, EachBrokenItemFailsExactlyItsSubCheckWithItsTexts) {
  const std::vector<FailureCase> cases = {
      {"om 49", [](T_Command_DEVICE& d) { d.Set_om(49); }, PageId::Indic, 1, "E_Indic_DutyDelay",
       "Недопустимая величина периода формирования сообщений \"Дежурный режим\"",
       "Период формирования сообщений должен находится в диапазоне 1..48 часов", true},
      {"el 0", [](T_Command_DEVICE& d) { d.Set_el(0); }, PageId::Indic, 2, "E_Indic_ExtIndic",
       "Недопустимая величина времени работы выносного индикатора",
       "Время работы выносного индикатора должно находится в диапазоне 1..999сек.", true},
      {"sd 65536", [](T_Command_DEVICE& d) { d.Set_sd(65536); }, PageId::Indic, 3, "E_SNMP_trap_loop",
       "Недопустимая величина периода формирования TRAP-сообщекний",
       "Период формирования TRAP-сообщекний должно находится в диапазоне 1..65535мин.", true},
      {"sa 192.168.1.300", [](T_Command_DEVICE& d) { d.Set_sa("192,168,001,300"); }, PageId::Indic, 4,
       "E_SNMP_addr_mng", "Недопустимый IP-адрес сервера для приема TRAP-сообщений.", kIpRec, false},
      {"sa port 70000", [](T_Command_DEVICE& d) { d.Set_sa2(70000); }, PageId::Indic, 5, "E_SNMP_port_mng",
       "Недопустимый номер порта сервера для приема TRAP-сообщений.", "Порт может быть задан в диапазоне 1..65535",
       true},
      {"sp -2", [](T_Command_DEVICE& d) { d.Set_sp(-2); }, PageId::Indic, 6, "E_SNMP_port_agent",
       "Недопустимый номер порта для приема SNMP-запросов.", "Порт может быть задан в диапазоне 0..65535", true},
      {"gd1 9", [](T_Command_DEVICE& d) { d.Set_gd1(9); }, PageId::PK4, 1, "E_PK4_Duty1",
       "Недопустимая величина периода отправки сообщений дежурного режим первого типа (без подтверждения пульта).",
       "Период отправки сообщений может быть задан в диапазоне 10..900 секунд", true},
      {"gd2 901", [](T_Command_DEVICE& d) { d.Set_gd2(901); }, PageId::PK4, 2, "E_PK4_Duty2",
       "Недопустимая величина периода отправки сообщений дежурного режим второго типа (с подтверждением от пульта).",
       "Период отправки сообщений может быть задан в диапазоне 10..900 секунд", true},
      {"gt1 1", [](T_Command_DEVICE& d) { d.Set_gt1(1); }, PageId::PK4, 3, "E_PK4_Answer",
       "Недопустимая величина времени ожидания ответа на переданное сообщение.",
       "Время ожидания может быть задано в диапазоне 2..60 секунд", true},
      {"gt2 101", [](T_Command_DEVICE& d) { d.Set_gt2(101); }, PageId::PK4, 4, "E_PK4_NoAnswer",
       "Недопустимая величина числа неответов на переданное сообщение, после которого происходит снижение темпа "
       "повторов сообщения.",
       "Допустимое число неответов может быть задано в диапазоне 1..100", true},
      // A hand-edited identifier or key part that is neither empty nor of its
      // exact count of hexadecimal digits.
      {"gi of 44 digits", [](T_Command_DEVICE& d) { d.Set_gi("0001000000020000000000030000004D00050000006F"); },
       PageId::PK4, 5, "E_PK4_Ident", kIdentMsg, kIdentRec, false},
      {"gi of 11 digits", [](T_Command_DEVICE& d) { d.Set_gi("12AB0000000"); }, PageId::PK4, 5, "E_PK4_Ident",
       kIdentMsg, kIdentRec, false},
      {"gi with a G", [](T_Command_DEVICE& d) { d.Set_gi("12G400000000"); }, PageId::PK4, 5, "E_PK4_Ident", kIdentMsg,
       kIdentRec, false},
      {"gi grouped", [](T_Command_DEVICE& d) { d.Set_gi("12AB-0000-00"); }, PageId::PK4, 5, "E_PK4_Ident", kIdentMsg,
       kIdentRec, false},
      {"gk1 of 22 digits", [](T_Command_DEVICE& d) { d.Set_gk(1, "0000000000000000000001"); }, PageId::PK4, 6,
       "E_PK4_Key1", "Недопустимое значение первой части ключа шифрации.", kKeyRec, false},
      {"gk2 of 15 digits", [](T_Command_DEVICE& d) { d.Set_gk(2, "102A00000B00000"); }, PageId::PK4, 7, "E_PK4_Key2",
       "Недопустимое значение второй части ключа шифрации.", kKeyRec, false},
      {"gk3 with a blank", [](T_Command_DEVICE& d) { d.Set_gk(3, "102A0000 B000000"); }, PageId::PK4, 8, "E_PK4_Key3",
       "Недопустимое значение третьей части ключа шифрации.", kKeyRec, false},
      {"gk4 with a Cyrillic letter", [](T_Command_DEVICE& d) { d.Set_gk(4, Utf8ToCp1251("102A00Ж00B000000")); },
       PageId::PK4, 9, "E_PK4_Key4", "Недопустимое значение четвертой части ключа шифрации.", kKeyRec, false},
      {"GPRS on, server 5 at 256",
       [](T_Command_DEVICE& d) {
         // GPRS servers are examined only while sm is true. The passing case with sm false and
         // address 999 shows that.
         d.Set_sm(true);
         d.SetServerAddress(2, 2, "256,001,001,001");
       },
       PageId::GPRS, 5, "E_GPRS_IP_Server5", kServerIpMsg, kIpRec, false},
      {"GPRS on, port 3 at 0",
       [](T_Command_DEVICE& d) {
         d.Set_sm(true);
         d.SetServerPort(1, 3, 0);
       },
       PageId::GPRS, 9, "E_GPRS_Port3", kServerPortMsg, "Порт может быть задан в диапазоне 1..65535", true},
      {"Ethernet, address 300",
       [](T_Command_DEVICE& d) {
         // Set_ie(1) selects Ethernet, where Set_ip value 1 is the address, 3 the mask and 2 the
         // gateway. Under Set_ie(2), Wi-Fi, these are not examined but a network name is required.
         d.Set_ie(1);
         d.Set_ip(1, "300,000,000,001");
       },
       PageId::LAN, 1, "E_LAN_IP", "Недопустимый IP-адрес устройства.", kIpRec, false},
      {"Ethernet, mask 256",
       [](T_Command_DEVICE& d) {
         d.Set_ie(1);
         d.Set_ip(3, "255,255,256,000");
       },
       PageId::LAN, 2, "E_LAN_Mask", "Недопустимая маска устройства.",
       "Элементы маски должны находится в диапазоне 0..255", false},
      {"Ethernet, gateway 999",
       [](T_Command_DEVICE& d) {
         d.Set_ie(1);
         d.Set_ip(2, "192,168,001,999");
       },
       PageId::LAN, 3, "E_LAN_GateWay", "Недопустимый IP-адрес шлюза.", kIpRec, false},
      {"Wi-Fi without a name", [](T_Command_DEVICE& d) { d.Set_ie(2); }, PageId::LAN, 1, "E_LAN_WiFi_Name",
       "Необходимо указать имя используемой WiFi-сети.", "Укажите имя используемой WiFi-сети.", false},
      {"LAN off, server 2 at 400", [](T_Command_DEVICE& d) { d.SetLanServerAddress(2, "400,000,000,000"); },
       PageId::LAN, 5, "E_LAN_IP_Server2", kServerIpMsg, kIpRec, false},
      {"LAN off, DNS 8.8.8.300", [](T_Command_DEVICE& d) { d.Set_ip(4, "008,008,008,300"); }, PageId::LAN, 7,
       "E_LAN_DNS", "Недопустимый адрес DNS-сервера.", kIpRec, false},
      {"LAN off, port 3 at 0", [](T_Command_DEVICE& d) { d.SetLanServerPort(3, 0); }, PageId::LAN, 10, "E_LAN_Port3",
       kServerPortMsg, "Порт не может принимать нулевое значение и быть больше 65535", true},
  };
  // The LAN server, DNS and port cases leave ie as the passing device has it and still fail. So
  // those sub-checks run whatever the interface mode is, unlike the address, mask and gateway.
  for (const FailureCase& c : cases) test::ExpectOnlyThisFailure(c, PassingDevice());
}

TEST(NetworkPageRules, SwitchedOffAndBoundaryValuesPass) {
  const std::vector<std::pair<const char*, std::function<void(T_Command_DEVICE&)>>> cases = {
      {"om 0 and -1 are off", [](T_Command_DEVICE& d) { d.Set_om(-1); }},
      {"sd 0, sp -1",
       [](T_Command_DEVICE& d) {
         d.Set_sd(0);
         d.Set_sp(-1);
       }},
      {"sa as a name", [](T_Command_DEVICE& d) { d.Set_sa("trap,example,net"); }},
      {"identifier and keys empty, or of their exact hex digits in either case",
       [](T_Command_DEVICE& d) {
         // A 12-digit identifier and 16-digit key parts pass in upper, lower or mixed case, and an
         // empty key part passes.
         d.Set_gi("12ab34CD56eF");
         d.Set_gk(1, "");
         d.Set_gk(2, "0123456789abcdef");
         d.Set_gk(3, "FEDCBA9876543210");
       }},
      {"GPRS off ignores its servers",
       [](T_Command_DEVICE& d) {
         // With sm false, an invalid server address and a zero port both pass.
         d.Set_sm(false);
         d.SetServerAddress(1, 1, "999,999,999,999");
         d.SetServerPort(2, 3, 0);
       }},
      {"Ethernet addresses are not examined in Wi-Fi mode",
       [](T_Command_DEVICE& d) {
         d.Set_ie(2);
         // A Wi-Fi name is given so that the Ethernet address 999 is the only thing this case
         // could fail on.
         d.Set_ws("net");
         d.Set_ip(1, "999,000,000,000");
       }},
      {"Wi-Fi name is not needed over Ethernet",
       [](T_Command_DEVICE& d) {
         d.Set_ie(1);
         d.Set_ws("");
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    T_Command_DEVICE d = PassingDevice();
    change(d);
    EXPECT_TRUE(FailingSubChecksOfAllPages(d).empty());
  }
}

// Every LAN item is broken at once to show the order of the failures. The address, mask and
// gateway come first, in that order even though their Set_ip values are 1, 3 and 2. Then come
// servers 1..3, DNS, and ports 1..3.
TEST(NetworkPageRules, LanChecksRunInTheirOrder) {
  T_Command_DEVICE d = PassingDevice();
  d.Set_ie(1);
  d.Set_ip(1, "300,000,000,000");
  d.Set_ip(2, "300,000,000,000");
  d.Set_ip(3, "300,000,000,000");
  d.Set_ip(4, "300,000,000,000");
  for (int k = 1; k <= 3; ++k) {
    d.SetLanServerAddress(k, "300,000,000,000");
    d.SetLanServerPort(k, 0);
  }
  std::vector<std::string> controls;
  for (const Failure& f : FailingSubChecks(LANRules(), d)) controls.push_back(f.Check.Control);
  const std::vector<std::string> want = {"E_LAN_IP",         "E_LAN_Mask",       "E_LAN_GateWay", "E_LAN_IP_Server1",
                                         "E_LAN_IP_Server2", "E_LAN_IP_Server3", "E_LAN_DNS",     "E_LAN_Port1",
                                         "E_LAN_Port2",      "E_LAN_Port3"};
  EXPECT_EQ(controls, want);
}

TEST(NetworkPageRules, GprsPortDefaultGoesToBothSimsOnlyWhileTheirServersAreEqual) {
  // SIM 1's port of server 2 is 0. SIM 2's port is either the same 0 or 555.
  for (bool equal : {true, false}) {
    SCOPED_TRACE(equal ? "equal servers" : "different servers");
    T_Command_DEVICE d = PassingDevice();
    d.Set_sm(true);
    d.SetServerPort(1, 2, 0);
    d.SetServerPort(2, 2, equal ? 0 : 555);
    const SubChecks& checks = GPRSRules();
    // checks[7] is the eighth entry. The assertion guards that this index is sub-check 8.
    const SubCheck& port2 = checks[7];  // sub-check 8: the port of server value 2
    ASSERT_EQ(port2.Number, 8);
    // The default is applied directly, outside the protocol. SIM 1 gets 10001, and SIM 2 gets
    // 10001 too only when its port matched SIM 1's; otherwise it keeps 555.
    port2.SetDefault(d);
    EXPECT_EQ(d.ServerPort(1, 2), 10001);
    EXPECT_EQ(d.ServerPort(2, 2), equal ? 10001 : 555);
  }
}

}  // namespace
}  // namespace orv::rules
