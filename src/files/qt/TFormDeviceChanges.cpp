#include "files/qt/TFormDeviceChanges.h"

#include <QFile>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/rules/PageOrder.h"
#include "files/ReadFile.h"
#include "files/qt/PathBytes.h"
#include "files/qt/ReadFailureMessage.h"
#include "format/ConfigDiff.h"
#include "format/ConfigReader.h"
#include "model/T_Command_DEVICE.h"
#include "ui/TextCodec.h"

namespace orv {
namespace {

using rules::PageId;

// The page whose controls show each item.
PageId PageOfRow(int row, int elementNumber, bool& onPage) {
  onPage = true;
  switch (row) {
    case CMD_ks:
    case CMD_pw:
    case CMD_ph:
    case CMD_cb:
    case CMD_ct:
      return PageId::Common;
    case CMD_cm:
    case CMD_ca:
    case CMD_ci:
    case CMD_lf:
    case CMD_rc:
    case CMD_al:
    case CMD_es:
    case CMD_ms:
    case CMD_mc:
    case CMD_pr:
      return PageId::Mode;
    case CMD_bv:
    case CMD_im:
    case CMD_se:
    case CMD_sa:
    case CMD_sd:
    case CMD_sc:
    case CMD_sp:
    case CMD_om:
    case CMD_el:
    case CMD_ez:
      return PageId::Indic;
    case CMD_la:
    case CMD_lm:
    case CMD_xo:
    case CMD_lc:
    case CMD_em:
    case CMD_zn:
      return PageId::Shleifs;
    case CMD_rm:
    case CMD_rz:
    case CMD_br:
    case CMD_tb:
      return PageId::Rele;
    case CMD_ua:
    case CMD_uz:
      return PageId::Keys;
    case CMD_oa:
    case CMD_sk:
    case CMD_sn:
    case CMD_sg:
      return PageId::SMS;
    case CMD_su:
      return PageId::SMSK;
    case CMD_dn:
    case CMD_dp:
    case CMD_ds:
      return PageId::GSM;
    case CMD_gd:
    case CMD_gt:
    case CMD_gi:
    case CMD_gk:
      return PageId::PK4;
    case CMD_sm:
    case CMD_ga:
    case CMD_gl:
    case CMD_gp:
      return PageId::GPRS;
    case CMD_gs:
      return elementNumber <= 6 ? PageId::GPRS : PageId::LAN;  // 7..9: the servers over LAN
    case CMD_ie:
    case CMD_ip:
    case CMD_ma:
    case CMD_mb:
    case CMD_ws:
    case CMD_wk:
      return PageId::LAN;
    default:
      onPage = false;  // the version, the read permission, the radio channel
      return PageId::Common;
  }
}

}  // namespace

QString TFormDeviceChanges::PageOfItem(int row, int elementNumber) {
  bool onPage = false;
  const PageId page = PageOfRow(row, elementNumber, onPage);
  if (!onPage) return QStringLiteral("-");
  const std::string_view caption = rules::InfoOf(page).CaptionUtf8;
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
    ShowSummaryOnly();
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
