#include "files/qt/TFormDeviceChanges.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/rules/FieldTable.h"
#include "editor/rules/PageOrder.h"
#include "files/ReadFile.h"
#include "files/qt/PathBytes.h"
#include "files/qt/ReadFailureMessage.h"
#include "format/ConfigDiff.h"
#include "format/ConfigReader.h"
#include "model/T_Command_DEVICE.h"
#include "ui/TextCodec.h"

namespace orv {
// The page of the field that shows the element, from the table of fields;
// "-" for what no page shows (the version, the read permission, the radio channel).
QString TFormDeviceChanges::PageOfItem(int row, int elementNumber) {
  const rules::Field* field = rules::FieldOfElement(row, elementNumber);
  if (!field) return QStringLiteral("-");
  const std::string_view caption = rules::InfoOf(field->Page).CaptionUtf8;
  return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

TFormDeviceChanges::TFormDeviceChanges(const QString& drive, const T_Command_DEVICE& device, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFormDeviceChanges");
  setWindowTitle(QStringLiteral("Изменения при записи в устройство"));
  L_Summary = new QLabel(this);
  L_Summary->setObjectName("L_Summary");
  L_Summary->setWordWrap(true);
  SG_Changes = new QTableWidget(0, 4, this);
  SG_Changes->setObjectName("SG_Changes");
  SG_Changes->setHorizontalHeaderLabels(
      {QStringLiteral("Страница"), QStringLiteral("Параметр"), QStringLiteral("Было"), QStringLiteral("Станет")});
  SG_Changes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SG_Changes->setSelectionBehavior(QAbstractItemView::SelectRows);
  SG_Changes->verticalHeader()->setVisible(false);
  SG_Changes->setWordWrap(false);
  BtnClose = new QPushButton(QStringLiteral("Закрыть"), this);
  BtnClose->setObjectName("BtnClose");
  BtnClose->setDefault(true);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Summary);
  layout->addWidget(SG_Changes);
  layout->addLayout(buttons);
  resize(900, 420);

  const QString path = drive + QStringLiteral("/config.ini");
  const ReadResult file = ReadPlainFile(PathBytes(path));
  if (!file.ok) {
    L_Summary->setText(IsMissingFile(file.error)
                           ? QStringLiteral("На диске нет файла config.ini: запись создаст его")
                           : QStringLiteral("Файл config.ini на диске не читается: ") + ReadFailureText(file.error));
    SG_Changes->setVisible(false);
    return;
  }
  T_Command_DEVICE current;
  LoadConfigurationText(current, file.bytes);
  const std::vector<ElementChange> changes = CompareConfigurations(current, device);
  if (changes.empty()) {
    L_Summary->setText(QStringLiteral("нет изменений"));
    SG_Changes->setVisible(false);
    return;
  }
  L_Summary->setText(QStringLiteral("Изменений: %1").arg(changes.size()));
  SG_Changes->setRowCount(static_cast<int>(changes.size()));
  for (int i = 0; i < static_cast<int>(changes.size()); ++i) {
    const ElementChange& c = changes[static_cast<std::size_t>(i)];
    const QString item = QString::fromStdString(ItemDescription(c.Row)) + QStringLiteral(" (") +
                         QString::fromStdString(ElementName(c.Row, c.ElementNumber)) + QStringLiteral(")");
    const QString cells[4] = {PageOfItem(c.Row, c.ElementNumber), item, ui::FromCp1251(c.OldValue),
                              ui::FromCp1251(c.NewValue)};
    for (int col = 0; col < 4; ++col) {
      auto* cell = new QTableWidgetItem(cells[col]);
      cell->setToolTip(cells[col]);  // a value wider than the window shows whole
      SG_Changes->setItem(i, col, cell);
    }
  }
  SG_Changes->resizeColumnsToContents();
}

}  // namespace orv

#include "moc_TFormDeviceChanges.cpp"
