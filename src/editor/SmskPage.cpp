/*
 * Builds and drives the SMS-control page: the shared phone grid, whose second column holds a set
 * of keys for each phone, chosen in a check list. Phone and key edits are stored as soon as they
 * are accepted. The grid's Tune hook re-fits the key list each time it is tuned for its column,
 * and FitKeyList lays the key captions out in four sized columns.
 */
#include "editor/SmskPage.h"

#include <QFontMetrics>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/PageHost.h"
#include "editor/PhoneGrid.h"
#include "editor/grid/GridEditors.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Enable;

namespace {
constexpr int kListColumns = 4;
}  // namespace

TSmskPage::TSmskPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::SMSK, tab) { Create_SMSK(); }

void TSmskPage::Create_SMSK() {
  ui::Set_Hint(Tab(), 900);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);
  grid_ = MakePhoneGrid(Tab(), "SG_SMSK", "Набор ключей (не более 5-и)", 910);
  Watch(grid_);
  // Rows here have no type, so every row takes the window colour.
  grid_->SetRowColor([](int) { return grid::WindowColor(); });
  page->addWidget(grid_);
  page->addStretch(1);

  phoneEdit_ = grid::SG_Create_PhoneEdit(grid_, 1);
  phoneEdit_->SetLimit(16);
  phoneEdit_->SetHint(911);
  phoneEdit_->OnAccept = [this](int r, const QString& text) { SMSK_SavePhone(r, ui::ToCp1251(text)); };

  keyList_ = grid::SG_Create_CheckListBox(grid_, nullptr, 2);
  keyList_->setObjectName("CLB_SMSK_Keys");
  QStringList captions;
  // Item k-1 holds the caption of key k, and SMSK_Redraw_KeyName relies on that order.
  for (int k = 1; k <= kKeys; ++k) captions << ui::FromCp1251(Device().KeyLabel(k));
  keyList_->SetItems(captions);
  // The captions run across four columns.
  keyList_->setFlow(QListView::LeftToRight);
  keyList_->setWrapping(true);
  keyList_->setResizeMode(QListView::Adjust);
  keyList_->setTextElideMode(Qt::ElideRight);
  keyList_->SetHint(912);
  // Marked numbers outside 1..kKeys are dropped; key k sets bit k.
  keyList_->OnAccept = [this](int r, const std::vector<int>& marked) {
    KeySet keys;
    for (int k : marked)
      if (k >= 1 && k <= kKeys) keys.set(static_cast<std::size_t>(k));
    SMSK_SaveKeys(r, keys);
  };
  // The hook re-fits only the key list, for the column it opens in, and returns an empty string
  // for every editor.
  grid_->Tune = [this](grid::TGridEditor* editor, int col, int) -> QString {
    if (editor == keyList_) FitKeyList(col);
    return {};
  };
}

// Always four columns of key captions beside the list's scroll bar, each as
// wide as the longest caption when the page has the room (the list then
// reaches past its cell); a caption still cut shows whole in its tooltip.
void TSmskPage::FitKeyList(int col) {
  const QFontMetrics fm(keyList_->font());
  // This is the width a check box and its focus margins take beside a caption, plus 8 pixels.
  const int check = keyList_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, keyList_) +
                    2 * keyList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, keyList_) + 8;
  int widest = 0;
  for (int i = 0; i < keyList_->count(); ++i)
    widest = std::max(widest, fm.horizontalAdvance(keyList_->item(i)->text()));
  const int chrome =
      2 * keyList_->frameWidth() + keyList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, keyList_) + 2;
  const int cellInner = grid_->columnWidth(col) + 1 - chrome;
  const int room = Tab()->width() - chrome;
  // Example: a widest caption of 100 and a check width of 20 give 120. With a cell interior of
  // 400, each column takes max(120, 100) = 120, unless a tab room of 400 caps it at 100; long
  // captions are then cut.
  const int column = std::min(std::max(widest + check, cellInner / kListColumns), room / kListColumns);
  const QSize cell(column, keyList_->ItemHeight());
  keyList_->setGridSize(cell);
  // The open list is four columns plus the frame, the scroll bar and the margin, so it may be
  // wider than its cell.
  keyList_->SetOpenWidth(kListColumns * column + chrome);
  for (int i = 0; i < keyList_->count(); ++i) {
    QListWidgetItem* item = keyList_->item(i);
    item->setSizeHint(cell);
    const bool cut = fm.horizontalAdvance(item->text()) + check > column;
    // The tooltip is cleared for a caption that fits, so no tooltip from an earlier width remains.
    item->setToolTip(cut ? item->text() : QString());
  }
}

void TSmskPage::Redraw_SMSK() {
  const T_Command_DEVICE& d = Device();
  for (int r = 1; r <= kPhones; ++r) {
    grid_->SetCell(1, r, ui::FromCp1251(d.Get_su2(r)));
    grid_->SetCell(2, r, ui::FromCp1251(KeySetText(d.SmsKeySet(r))));
    SG_Edit_Enable(EditorKind::MaskEdit, grid_, 1, r);
    SG_Edit_Enable(EditorKind::CheckList, grid_, 2, r);
  }
  // Key captions are refreshed as well, since the key names can change between redraws.
  for (int k = 1; k <= kKeys; ++k) SMSK_Redraw_KeyName(k);
}

void TSmskPage::SMSK_SavePhone(int r, const std::string& text) {
  Device().Set_su2(r, text);
  grid_->SetCell(1, r, ui::FromCp1251(Device().Get_su2(r)));
}

void TSmskPage::SMSK_SaveKeys(int r, const KeySet& keys) {
  Device().SetSmsKeySet(r, keys);
  grid_->SetCell(2, r, ui::FromCp1251(KeySetText(Device().SmsKeySet(r))));
}

void TSmskPage::SMSK_Redraw_KeyName(int k) {
  // An index outside the list gives no item, and then the call does nothing.
  if (QListWidgetItem* item = keyList_->item(k - 1)) item->setText(ui::FromCp1251(Device().KeyLabel(k)));
}

}  // namespace orv
