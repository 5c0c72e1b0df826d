#include "files/qt/TFormDeviceChanges.h"

#include <QFile>
#include <algorithm>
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
#include "format/TextEncoding.h"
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
  ReadResult file = ReadPlainFile(PathBytes(path));
  if (!file.ok) {
    L_Summary->setText(IsMissingFile(file.error)
                           ? QStringLiteral("На диске нет файла config.ini: запись создаст его")
                           : QStringLiteral("Файл config.ini на диске не читается: ") + ReadFailureText(file.error));
    ShowSummaryOnly();
    return;
  }
  // A config.ini that a text editor saved as UTF-8 or UTF-16 is compared as
  // the opening reads it.
  const TextDecoding decoding = DecodeConfigurationText(file.bytes);
  if (!decoding.ok) {
    L_Summary->setText(QStringLiteral("Файл config.ini на диске не читается: в строке %1 %2")
                           .arg(decoding.line)
                           .arg(decoding.broken ? QStringLiteral("байты, которые не являются символом")
                                                : QStringLiteral("символ %1, которого нет в кодировке Windows-1251")
                                                      .arg(QString::fromUcs4(&decoding.character, 1))));
    SG_Changes->setVisible(false);
    return;
  }
  T_Command_DEVICE current;
  LoadConfigurationText(current, file.bytes);
  const std::vector<ElementChange> changes = CompareConfigurations(current, device);
  if (changes.empty()) {
    L_Summary->setText(QStringLiteral("нет изменений"));
    ShowSummaryOnly();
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
  // The page and the item take what they need (the item at most a third of
  // the window); the old and the new value share the rest, each elided where
  // it is longer (whole in its tooltip), so "Станет" is always in view.
  QHeaderView* header = SG_Changes->horizontalHeader();
  header->setMinimumSectionSize(60);
  SG_Changes->resizeColumnToContents(0);
  SG_Changes->resizeColumnToContents(1);
  SG_Changes->setColumnWidth(1, std::min(SG_Changes->columnWidth(1), width() / 3));
  header->setSectionResizeMode(2, QHeaderView::Stretch);
  header->setSectionResizeMode(3, QHeaderView::Stretch);
  SG_Changes->setTextElideMode(Qt::ElideRight);
}

// A message without the table: the window is as large as its text needs.
void TFormDeviceChanges::ShowSummaryOnly() {
  SG_Changes->setVisible(false);
  L_Summary->setWordWrap(false);
  L_Summary->setAlignment(Qt::AlignCenter);
  setMinimumSize(0, 0);
  layout()->activate();
  resize(std::max(layout()->sizeHint().width(), 280), layout()->sizeHint().height());
}

}  // namespace orv

#include "moc_TFormDeviceChanges.cpp"
