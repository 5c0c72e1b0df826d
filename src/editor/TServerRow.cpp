#include "editor/TServerRow.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/PageControls.h"
#include "editor/TInputFilter.h"
#include "editor/TIpField.h"
#include "editor/TPage.h"
#include "editor/rules/AddressForm.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

TServerRow TServerRow::Build(QGridLayout* grid, int row, const QString& page, const QString& number, int ipHint,
                             int dnsHint, int portHint) {
  TServerRow r;
  r.IpChoice = new QRadioButton("IP");
  r.IpChoice->setObjectName("RB_" + page + "_IP_Server" + number);
  r.Ip = new TIpField("E_" + page + "_IP_Server" + number);
  r.DnsChoice = new QRadioButton("DNS");
  r.DnsChoice->setObjectName("RB_" + page + "_DNS_Server" + number);
  r.Dns = new QLineEdit;
  r.Dns->setObjectName("E_" + page + "_DNS_Server" + number);
  TInputFilter::Attach(r.Dns, rules::InputClass::None)->SetLimit(255);
  RefuseValueEnds(r.Dns);
  r.Port = new QLineEdit;
  r.Port->setObjectName("E_" + page + "_Port" + number);
  r.Port->setFixedWidth(60);
  // Storing converts the port to a number: only digits are taken.
  TInputFilter::Attach(r.Port, rules::InputClass::Digits)->SetLimit(5);
  // No label of their own: named for a screen reader by server and kind.
  r.Ip->setAccessibleName(QStringLiteral("Сервер %1, IP-адрес").arg(number));
  r.Dns->setAccessibleName(QStringLiteral("Сервер %1, доменное имя").arg(number));
  ui::Set_Hint(r.IpChoice, ipHint);
  ui::Set_Hint(r.Ip, ipHint);
  ui::Set_Hint(r.DnsChoice, dnsHint);
  ui::Set_Hint(r.Dns, dnsHint);
  ui::Set_Hint(r.Port, portHint);
  grid->addWidget(r.IpChoice, row, 0);
  grid->addWidget(r.Ip, row, 1);
  grid->addWidget(r.DnsChoice, row, 2);
  grid->addWidget(r.Dns, row, 3);
  return r;
}

void TServerRow::Load(const std::string& address, int port) {
  if (rules::IsStoredIp(address)) {
    IpChoice->setChecked(true);
    Ip->SetStored(address);
    Dns->clear();
  } else {
    DnsChoice->setChecked(true);
    Dns->setText(ui::FromCp1251(rules::ShownName(address)));
    Ip->SetStored(rules::kZeroIpStored);
  }
  Port->setText(QString::number(port));
}

bool TServerRow::IsIp() const { return IpChoice->isChecked(); }

std::string TServerRow::Address() const {
  if (IsIp()) return Ip->Stored();
  const std::string name = rules::StoredName(ui::ToCp1251(Dns->text()));
  return name.empty() ? std::string(rules::kZeroIpStored) : name;
}

int TServerRow::PortNumber() const { return Port->text().toInt(); }

void TServerRow::EnableFields(bool allowed) const {
  Ip->setEnabled(allowed && IsIp());
  Dns->setEnabled(allowed && !IsIp());
}

}  // namespace orv
