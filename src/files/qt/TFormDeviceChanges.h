#pragma once
// What a write to the device would change: the drive's current config.ini
// against the configuration about to be written, one row per differing
// element (page, item, old value, new value) with their count. Read only;
// it writes nothing.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {

class T_Command_DEVICE;

class TFormDeviceChanges : public QDialog {
  Q_OBJECT
 public:
  // drive: the drive's root folder; device: the configuration to be written.
  TFormDeviceChanges(const QString& drive, const T_Command_DEVICE& device, QWidget* parent = nullptr);

  // The caption of the page that shows the item of a command table row
  // ("-" for the items no page shows).
  static QString PageOfItem(int row, int elementNumber);

 private:
  void ShowSummaryOnly();

  QLabel* L_Summary;
  QTableWidget* SG_Changes;
  QPushButton* BtnClose;
};

}  // namespace orv
