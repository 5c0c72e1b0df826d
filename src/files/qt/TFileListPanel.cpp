/*
 * Shows a folder's configuration files as a four-column list (icon, alias, identifier, file) from
 * which the operator opens one. OpenFileList fills a TFileList and makes one tree row per entry;
 * ShowList shows the panel and starts a timer whose ticks let the list test entries a step at a
 * time, refilling the rows after each step. The position counter is red while testing runs and
 * takes the hot-track colour once a step comes back short. Opening goes through ConfigOpener; each
 * exit hides the panel, which stops the timer, and then emits Finished or OpenDirectlyRequested.
 */
#include "files/qt/TFileListPanel.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "files/TFileList.h"
#include "files/qt/ConfigOpener.h"
#include "files/qt/PathBytes.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {
namespace {
// Header-item data role holding each column's raw HeaderImage value, set alongside the arrow icon.
constexpr int kHeaderImageRole = Qt::UserRole + 1;
}  // namespace

QColor TFileListPanel::HotTrackColour() { return QColor(0, 102, 204); }

TFileListPanel::TFileListPanel(T_Command_DEVICE& scratch, ConfigOpener& opener, QWidget* parent)
    : QWidget(parent), list_(std::make_unique<TFileList>(scratch)), opener_(opener) {
  setObjectName("FileListPanel");
  ListFileConfig = new QTreeWidget(this);
  ListFileConfig->setObjectName("ListFileConfig");
  ListFileConfig->setColumnCount(4);
  ListFileConfig->setHeaderLabels(
      {QString(), QStringLiteral("Псевдоним"), QStringLiteral("Идентификатор"), QStringLiteral("Файл")});
  ListFileConfig->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  ListFileConfig->setRootIsDecorated(false);
  ListFileConfig->setUniformRowHeights(true);
  ListFileConfig->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListFileConfig->setSelectionMode(QAbstractItemView::SingleSelection);
  ListFileConfig->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListFileConfig->setAlternatingRowColors(true);  // in place of grid lines, which a tree view does not draw
  QHeaderView* header = ListFileConfig->header();
  header->setSectionsMovable(false);
  header->setSectionsClickable(true);
  header->setStretchLastSection(false);
  // The designed widths, widened where the list's font needs more for a
  // caption, a ten-letter device name or an identifier.
  const QFontMetrics fm(ListFileConfig->font());
  // Padding of two 'W' widths added to each measured text.
  const int pad = 2 * fm.horizontalAdvance('W');
  // Columns 1 and 2 take the largest of the designed width and the padded measurements: with a pad
  // of 20 and ten "Ш" measuring 150 pixels, column 1 becomes at least 170 instead of 140.
  const int widths[] = {25,
                        std::max({140, fm.horizontalAdvance(QStringLiteral("Псевдоним")) + pad,
                                  fm.horizontalAdvance(QString(10, QChar(0x0428))) + pad}),  // ten letters "Ш"
                        std::max({185, fm.horizontalAdvance(QStringLiteral("Идентификатор")) + pad,
                                  fm.horizontalAdvance(QStringLiteral("DDDD-DDDD-DDDD")) + pad}),
                        780};
  for (int c = 0; c < 4; ++c) {
    header->setSectionResizeMode(c, QHeaderView::Fixed);  // the columns cannot be resized
    ListFileConfig->setColumnWidth(c, widths[c]);
  }
  // The filter lets Enter and Return on the list open the selected file.
  ListFileConfig->installEventFilter(this);
  ui::Set_Hint(ListFileConfig, 16);

  LabelPozList = new QLabel(this);
  LabelPozList->setObjectName("LabelPozList");
  B_OpenLIst = new QPushButton(QStringLiteral("Открыть файл"), this);
  B_OpenLIst->setObjectName("B_OpenLIst");
  B_OpenLIst->setToolTip(QStringLiteral("Открыть выбранный файл"));
  B_OpenDirectly = new QPushButton(QStringLiteral("Выбрать файл \"вручную\""), this);
  B_OpenDirectly->setObjectName("B_OpenDirectly");
  B_OpenDirectly->setToolTip(QStringLiteral("Открыть файл конфигурации с использованием стандартного диалога выбора"));
  B_CancelOpenList = new QPushButton(QStringLiteral("Отменить"), this);
  B_CancelOpenList->setObjectName("B_CancelOpenList");
  B_CancelOpenList->setToolTip(QStringLiteral("отменить выбор файла"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LabelPozList);
  buttons->addStretch();
  buttons->addWidget(B_OpenLIst);
  buttons->addWidget(B_OpenDirectly);
  buttons->addWidget(B_CancelOpenList);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListFileConfig);
  layout->addLayout(buttons);

  timer_ = new QTimer(this);
  timer_->setObjectName("TimerTestListConfig");
  timer_->setInterval(kTimerInterval);

  connect(timer_, &QTimer::timeout, this, &TFileListPanel::TimerTestListConfigTimer);
  connect(ListFileConfig, &QTreeWidget::itemSelectionChanged, this, &TFileListPanel::ListFileConfigSelectItem);
  connect(ListFileConfig, &QTreeWidget::itemDoubleClicked, this, &TFileListPanel::ListFileConfigDblClick);
  connect(header, &QHeaderView::sectionClicked, this, &TFileListPanel::ListFileConfigColumnClick);
  // The open button shares the double-click handler; its argument-free slot ignores the signal's
  // arguments.
  connect(B_OpenLIst, &QPushButton::clicked, this, &TFileListPanel::ListFileConfigDblClick);
  connect(B_OpenDirectly, &QPushButton::clicked, this, [this] {
    // Hiding before the signal means its receivers already see the panel closed and the timer
    // stopped.
    hide();
    emit OpenDirectlyRequested();
  });
  connect(B_CancelOpenList, &QPushButton::clicked, this, [this] {
    hide();
    emit Finished();
  });
  // Esc anywhere in the panel cancels, as "Отменить" does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // WidgetWithChildrenShortcut makes Esc work while focus is on the list or on any of the panel's
  // buttons.
  connect(escape, &QShortcut::activated, B_CancelOpenList, &QPushButton::click);
  // The panel starts hidden; ShowList is what shows it.
  hide();
}

TFileListPanel::~TFileListPanel() = default;

void TFileListPanel::OpenFileList(const QString& folder) {
  list_->OpenFileList(PathBytes(folder));
  ListFileConfig->clear();
  // Rows are created empty, one per entry, so row i always stands for Items()[i]; FillRows then
  // gives them their content.
  for (std::size_t i = 0; i < list_->Items().size(); ++i) new QTreeWidgetItem(ListFileConfig);
  FillRows();
  ShowHeaderImages();
  ListFileConfigSelectItem();
  // Red marks a list whose entries have not been tested yet; the timer changes it once testing
  // ends.
  SetCounterColour(Qt::red);
}

void TFileListPanel::ShowList() {
  show();
  ListFileConfig->setFocus();
  // An empty list leaves no current row; the explicit ListFileConfigSelectItem call then still
  // writes "0 из 0" and disables the open button.
  if (ListFileConfig->topLevelItemCount() > 0) ListFileConfig->setCurrentItem(ListFileConfig->topLevelItem(0));
  ListFileConfigSelectItem();
  // Testing begins only once the panel is visible; hideEvent stops it again.
  timer_->start();
}

void TFileListPanel::FillRows() {
  static const QIcon plain = style()->standardIcon(QStyle::SP_FileIcon);
  static const QIcon enciphered = style()->standardIcon(QStyle::SP_FileDialogInfoView);
  const auto& items = list_->Items();
  for (int row = 0; row < ListFileConfig->topLevelItemCount(); ++row) {
    // Relies on the row count matching Items().size(), as OpenFileList arranges.
    const TFileListItem& item = items[static_cast<std::size_t>(row)];
    QTreeWidgetItem* line = ListFileConfig->topLevelItem(row);
    // An icon value of 1 picks the enciphered icon, any other the plain one; the raw value is also
    // kept in the item's UserRole.
    line->setIcon(0, item.icon == 1 ? enciphered : plain);
    line->setData(0, Qt::UserRole, item.icon);
    // Alias and identifier arrive as CP1251 bytes, the file name as path bytes, and each is
    // decoded accordingly.
    line->setText(1, ui::FromCp1251(item.deviceName));
    line->setText(2, ui::FromCp1251(item.identifier));
    line->setTextAlignment(2, Qt::AlignCenter);
    line->setText(3, PathFromBytes(item.fileName));
  }
}

void TFileListPanel::ShowHeaderImages() {
  static const QIcon ascending = style()->standardIcon(QStyle::SP_ArrowUp);
  static const QIcon descending = style()->standardIcon(QStyle::SP_ArrowDown);
  for (int c = 0; c < 4; ++c) {
    const int image = list_->HeaderImage(c);
    ListFileConfig->headerItem()->setData(c, kHeaderImageRole, image);
    // The arrow follows the sort direction TFileList reports for the column; any other value
    // clears the icon.
    ListFileConfig->headerItem()->setIcon(c, image == TFileList::kHeaderAscending    ? ascending
                                             : image == TFileList::kHeaderDescending ? descending
                                                                                     : QIcon());
  }
}

void TFileListPanel::ListFileConfigSelectItem() {
  const QList<QTreeWidgetItem*> selected = ListFileConfig->selectedItems();
  // The position is 1-based, e.g. the third of ten rows shows "3 из 10"; with nothing selected it
  // shows "0 из 10".
  const int position = selected.isEmpty() ? 0 : ListFileConfig->indexOfTopLevelItem(selected.first()) + 1;
  LabelPozList->setText(QStringLiteral("%1 из %2").arg(position).arg(ListFileConfig->topLevelItemCount()));
  B_OpenLIst->setEnabled(!selected.isEmpty());
}

void TFileListPanel::SetCounterColour(const QColor& colour) {
  QPalette palette = LabelPozList->palette();
  palette.setColor(QPalette::WindowText, colour);
  LabelPozList->setPalette(palette);
}

void TFileListPanel::TimerTestListConfigTimer() {
  // TestStep returns how many entries it tested on this tick; rows are refilled only when some
  // were.
  const int tested = list_->TestStep(TFileList::kTestedPerStep);
  if (tested > 0) FillRows();
  // A step shorter than kTestedPerStep means nothing is left to test, so the timer stops and the
  // counter changes colour.
  if (tested < TFileList::kTestedPerStep) {
    timer_->stop();
    SetCounterColour(HotTrackColour());
  }
}

void TFileListPanel::ListFileConfigColumnClick(int column) {
  // The selected file stays selected wherever the sort puts it.
  const QList<QTreeWidgetItem*> selected = ListFileConfig->selectedItems();
  // Name and icon are remembered before sorting, since the sort reorders rows and the old row
  // index would point elsewhere.
  std::string selectedName;
  int selectedIcon = -1;
  if (!selected.isEmpty()) {
    const auto& item = list_->Items()[static_cast<std::size_t>(ListFileConfig->indexOfTopLevelItem(selected.first()))];
    selectedName = item.fileName;
    selectedIcon = item.icon;
  }
  list_->SortByColumn(column);
  FillRows();
  ShowHeaderImages();
  // When two entries match both name and icon, the later one ends up current.
  for (std::size_t i = 0; i < list_->Items().size(); ++i)
    if (list_->Items()[i].fileName == selectedName && list_->Items()[i].icon == selectedIcon)
      ListFileConfig->setCurrentItem(ListFileConfig->topLevelItem(static_cast<int>(i)));
  ListFileConfigSelectItem();
}

void TFileListPanel::ListFileConfigDblClick() {
  const QList<QTreeWidgetItem*> selected = ListFileConfig->selectedItems();
  if (selected.isEmpty()) return;
  const int index = ListFileConfig->indexOfTopLevelItem(selected.first());
  // On failure the panel stays up with focus back on the list, so another file can be chosen.
  if (!opener_.OpenFromList(*list_, index)) {
    ListFileConfig->setFocus();
    return;
  }
  hide();
  emit Finished();
}

void TFileListPanel::hideEvent(QHideEvent* event) {
  // Stopping here covers every path that hides the panel, including Esc and the three buttons.
  timer_->stop();
  QWidget::hideEvent(event);
}

bool TFileListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListFileConfig && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter open the selected file and are consumed, so the tree does not also act on
    // them.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ListFileConfigDblClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orv

#include "moc_TFileListPanel.cpp"
