/*
 * Builds the "Общие" page in three blocks: the secret fields, the SIM phone numbers, and balance
 * control per SIM card. Each row is created by TPage::AddRow. Redraw_Common copies values from
 * T_Command_DEVICE into the fields, and UnLoad_Common writes them back, converting between QString
 * and cp1251. The device side numbers SIM cards 1..kSims, while the member arrays are indexed from
 * 0. Phone-class fields get a width measured from the font, and the other fields get fixed pixel
 * widths.
 */
#include "editor/CommonPage.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/PageHost.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

namespace {

// Wide enough for 16 characters of the phone class, each as wide as the
// widest of them, beside the field's frame and margins.
int PhoneFieldWidth(const QLineEdit* field) {
  // Example: if the widest of the 13 characters advances 9 pixels, the field gets 16 * 9 + 16 =
  // 160 pixels.
  const QFontMetrics fm(field->font());
  int widest = 0;
  for (QChar c : QStringLiteral("0123456789#*+")) widest = std::max(widest, fm.horizontalAdvance(c));
  return 16 * widest + 16;
}

}  // namespace

using rules::InputClass;

TCommonPage::TCommonPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Common, tab) { Create_Common(); }

void TCommonPage::Create_Common() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);
  // The host's status line sits at the top of the page, above all the groups.
  page->addWidget(Host().StatusLine());

  // The three secret fields: shown as "*" except while focused.
  auto* secrets = new QGridLayout;
  key_ = AddRow(secrets, 0, "E_Common_KEY", "Ключ шифрования файла", "", 32, InputClass::TextWithSpace, 101);
  keyOld_ = AddRow(secrets, 1, "E_Common_KEYOld", "\"Старый\" ключ (для смены ключа)", "", 32,
                   InputClass::TextWithSpace, 102);
  password_ = AddRow(secrets, 2, "E_Common_Password", "Пароль удаленного управления", "", 5, InputClass::Text, 103);
  for (const TFieldRow* r : {&key_, &keyOld_, &password_}) Watch(r->Field, true);
  key_.Field->setFixedWidth(260);
  keyOld_.Field->setFixedWidth(260);
  password_.Field->setFixedWidth(130);  // half as wide as the key fields
  // Column 4 is the last of the five a row spans and takes all spare width, so the fixed-width
  // fields stay packed to the left.
  secrets->setColumnStretch(4, 1);
  page->addLayout(secrets);

  auto* phones =
      new QGroupBox(QString::fromUtf8("Номера используемых SIM-карт (для справки, прибором в работе не используются)"));
  phones->setObjectName("G_PhonesNumber");
  ui::Set_Hint(phones, 104);
  auto* phonesGrid = new QGridLayout(phones);
  phone_[0] =
      AddRow(phonesGrid, 0, "E_Common_PhoneNumber1", "Номер телефона SIM-карты №1  ", "", 16, InputClass::Phone, 105);
  phone_[1] =
      AddRow(phonesGrid, 1, "E_Common_PhoneNumber2", "Номер телефона SIM-карты №2 ", "", 16, InputClass::Phone, 105);
  // Both phone fields are sized from their own font, so a font change keeps 16 characters visible.
  for (const TFieldRow& r : phone_) r.Field->setFixedWidth(PhoneFieldWidth(r.Field));
  phonesGrid->setColumnStretch(4, 1);
  page->addWidget(phones);

  auto* balance = new QGroupBox(QString::fromUtf8("Контроль баланса"));
  balance->setObjectName("G_Common_ParamBalance");
  ui::Set_Hint(balance, 106);
  auto* grid = new QGridLayout(balance);
  struct SimTexts {
    const char* code;
    const char* period;
    const char* threshold;
  };
  // Indexed by SIM card minus one. The threshold caption is the same for both cards.
  const SimTexts texts[kSims] = {
      {"Код запроса баланса SIM-карты №1 ", "Период опроса баланса SIM-карты №1 (0..48) ",
       "Порог оповещения о низком балансе счета "},
      {"Код запроса баланса SIM-карты №2 ", "Период опроса баланса SIM-карты №2 (0..48) ",
       "Порог оповещения о низком балансе счета "},
  };
  for (int i = 0; i < kSims; ++i) {
    const QString n = QString::number(i + 1);
    // Each SIM card takes four grid rows: code, period, threshold and a spare row. SIM 1 uses rows
    // 0..3 with the separator in row 3, and SIM 2 uses rows 4..6.
    const int row = i * 4;
    balancePhone_[i] = AddRow(grid, row, "E_Common_BalancePhone" + n, texts[i].code, "", 16, InputClass::Phone, 107);
    balanceDelay_[i] = AddRow(grid, row + 1, "E_Common_BalanceDelay" + n, texts[i].period, "  час.", 3,
                              InputClass::Digits, 108, "UD_Common_BalanceDelay" + n);
    balanceVal_[i] = AddRow(grid, row + 2, "E_Common_BalanceVal" + n, texts[i].threshold, "  единиц тарификации", 3,
                            InputClass::Digits, 109, "UD_Common_BalanceVal" + n);
    balanceDelay_[i].Field->setFixedWidth(50);
    balanceVal_[i].Field->setFixedWidth(50);
    balancePhone_[i].Field->setFixedWidth(PhoneFieldWidth(balancePhone_[i].Field));
    // Only one separator is drawn, between the two SIM blocks.
    if (i == 0) {
      auto* line = new QFrame;
      line->setObjectName("Bevel_Common_Balance");
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      grid->addWidget(line, row + 3, 0, 1, 5);
    }
  }
  grid->setColumnStretch(4, 1);
  page->addWidget(balance);
  page->addStretch(1);
}

void TCommonPage::Redraw_Common() {
  const T_Command_DEVICE& d = Device();
  // Index 1 feeds the file key field and index 2 the old-key field; UnLoad_Common writes each back
  // to the same index.
  key_.Field->setText(ui::FromCp1251(d.Get_ks(1)));
  keyOld_.Field->setText(ui::FromCp1251(d.Get_ks(2)));
  password_.Field->setText(ui::FromCp1251(d.Get_pw()));
  for (int sim = 1; sim <= kSims; ++sim) {
    const int i = sim - 1;
    phone_[i].Field->setText(ui::FromCp1251(d.Get_ph(sim)));
    balancePhone_[i].Field->setText(ui::FromCp1251(d.Get_cb2(sim)));
    // The numeric rows receive their bounds from the device class's Limit_cb and Limit_ct at each
    // redraw.
    balanceDelay_[i].SetNumber(d.Get_cb1(sim), T_Command_DEVICE::Limit_cb(0), T_Command_DEVICE::Limit_cb(2));
    balanceVal_[i].SetNumber(d.Get_ct(sim), T_Command_DEVICE::Limit_ct(0), T_Command_DEVICE::Limit_ct(2));
  }
}

void TCommonPage::UnLoad_Common() {
  T_Command_DEVICE& d = Device();
  d.Set_ks(1, ui::ToCp1251(key_.Field->text()));  // the real text, masked or not
  d.Set_ks(2, ui::ToCp1251(keyOld_.Field->text()));
  d.Set_pw(ui::ToCp1251(password_.Field->text()));
  // sim runs over the device numbering 1..kSims, and i = sim - 1 picks the array element: SIM 2 is
  // element 1.
  for (int sim = 1; sim <= kSims; ++sim) {
    const int i = sim - 1;
    d.Set_ph(sim, ui::ToCp1251(phone_[i].Field->text()));
    d.Set_cb2(sim, ui::ToCp1251(balancePhone_[i].Field->text()));
    // The numbers are read back from the rows rather than parsed from the field text here.
    d.Set_cb1(sim, balanceDelay_[i].Number());
    d.Set_ct(sim, balanceVal_[i].Number());
  }
}

}  // namespace orv
