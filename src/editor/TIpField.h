#pragma once
// A masked IP address field: four three-digit groups separated by "."
// (mask "999.999.999.999", empty positions shown as "0"). It loads a stored
// address whatever separates its digit groups and gives it back in the stored
// form, groups joined by ",".

#include <QLineEdit>
#include <string>

namespace orv {

class TIpField : public QLineEdit {
  Q_OBJECT

 public:
  explicit TIpField(const QString& name, QWidget* parent = nullptr);

  void SetStored(const std::string& stored);
  std::string Stored() const;
  // What the user sees: the four groups with "." between them.
  QString Shown() const;
};

}  // namespace orv
