#include "editor/TIpField.h"

#include "editor/rules/AddressForm.h"

namespace orv {

TIpField::TIpField(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  // "0" as the blank character shows empty positions as "0".
  setInputMask("999.999.999.999;0");
  setFixedWidth(fontMetrics().horizontalAdvance("000.000.000.000") + 16);
}

void TIpField::SetStored(const std::string& stored) { setText(QString::fromLatin1(rules::ShownIp(stored).c_str())); }

// text() drops the blank characters, and so every typed "0" as well: the
// displayed text keeps each position as the user sees it.
QString TIpField::Shown() const { return displayText(); }

std::string TIpField::Stored() const { return rules::StoredIp(Shown().toStdString()); }

}  // namespace orv
