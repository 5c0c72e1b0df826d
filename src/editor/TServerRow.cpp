#include "editor/TServerRow.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/PageControls.h"
#include "editor/TInputFilter.h"
#include "editor/TIpField.h"
#include "editor/TPage.h"
#include "editor/rules/AddressForm.h"
#include "editor/rules/FieldTable.h"
#include "model/CommandTable.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

namespace {

QString Name(const rules::Field& field, int element) { return QString::fromStdString(rules::ControlName(field, element)); }

// The radio button choosing a field: its name is the field's with "RB_" for "E_".
QString ChoiceName(const rules::Field& field, int element) { return "RB_" + Name(field, element).mid(2); }

}  // namespace

TServerRow TServerRow::Build(QGridLayout* grid, int row, int element) {
  // The table holds the row's three fields: the address as IP (the first
  // field of the address) and as a name (the next), and the port.
  const rules::Field* ip = rules::FieldOf(CMD_gs, element, rules::RecordField::Text1);
  const rules::Field* dns = nullptr;
  for (const rules::Field& f : rules::Fields())
    if (&f != ip && f.Shows(CMD_gs, element, rules::RecordField::Text1)) dns = &f;
  const rules::Field* port = rules::FieldOf(CMD_gs, element, rules::RecordField::Number2);
  Q_ASSERT(ip && dns && port);
  const QString number = QString::number(element - ip->NumberBase);
  TServerRow r;
  r.IpChoice = new QRadioButton("IP");
  r.IpChoice->setObjectName(ChoiceName(*ip, element));
  r.Ip = new TIpField(Name(*ip, element));
  r.DnsChoice = new QRadioButton("DNS");
  r.DnsChoice->setObjectName(ChoiceName(*dns, element));
  r.Dns = new QLineEdit;
  r.Dns->setObjectName(Name(*dns, element));
  TInputFilter::Attach(r.Dns, dns->Filter)->SetLimit(dns->MaxLength);
  RefuseValueEnds(r.Dns);
  r.Port = new QLineEdit;
  r.Port->setObjectName(Name(*port, element));
  r.Port->setFixedWidth(60);
  // Storing converts the port to a number: only digits are taken.
  TInputFilter::Attach(r.Port, port->Filter)->SetLimit(port->MaxLength);
  // No label of their own: named for a screen reader by server and kind.
  r.Ip->setAccessibleName(QStringLiteral("Сервер %1, IP-адрес").arg(number));
  r.Dns->setAccessibleName(QStringLiteral("Сервер %1, доменное имя").arg(number));
  ui::Set_Hint(r.IpChoice, ip->Hint);
  ui::Set_Hint(r.Ip, ip->Hint);
  ui::Set_Hint(r.DnsChoice, dns->Hint);
  ui::Set_Hint(r.Dns, dns->Hint);
  ui::Set_Hint(r.Port, port->Hint);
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
