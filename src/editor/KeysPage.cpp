/*
 * Builds the keys page: a grid of kKeys rows with name, mode, code and partition columns, each
 * column having its own in-cell editor whose OnAccept stores straight into the device and rewrites
 * the cell, which is why UnLoad does nothing. A dedicated delegate paints the code column, masking
 * codes while hideCodes_ is set except in the focused current cell. Typed codes are padded to
 * twelve characters and checked against the other keys before storing; a duplicate is refused, and
 * a red label is shown over the cell for two seconds. Under the grid, a checkbox toggles masking,
 * and a pair of buttons opens a check list that removes the marked partitions from every key.
 */
#include "editor/KeysPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "editor/PageHost.h"
#include "editor/TOneWireReader.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/KeysRules.h"
#include "model/OptionCatalogues.h"
#include "ui/ButtonFace.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Enable;

namespace {

// Column 0 holds the row number; these name the editable columns.
constexpr int kColName = 1;
constexpr int kColMode = 2;
constexpr int kColCode = 3;
constexpr int kColParts = 4;
constexpr int kGridLine = 1;  // Qt draws one-pixel grid lines
// A stored code of twelve zeros counts as no code when masked and is drawn as nothing.
const QString kMaskedCode(12, QLatin1Char('*'));
const QString kNoCode(12, QLatin1Char('0'));

// Partition p sets bit p, so bit 0 stays unused; numbers outside 1..kPartitions are ignored and
// repeats are harmless. For example, {1, 3} gives 0b1010 = 10.
PartitionSet SetOf(const std::vector<int>& marked) {
  PartitionSet set = 0;
  for (int p : marked)
    if (p >= 1 && p <= kPartitions) set = static_cast<PartitionSet>(set | (1u << p));
  return set;
}

// For example, "1A2000000000" gives "1A2", and a code of all zeros gives an empty string.
QString WithoutTrailingZeros(const QString& code) {
  qsizetype end = code.size();
  while (end > 0 && code[end - 1] == QLatin1Char('0')) --end;
  return code.left(end);
}

// Event handling given as a function (for widgets whose class the page does not own).
class TEventHook : public QObject {
 public:
  // The hook is a child of the watched object, so it is deleted together with it.
  TEventHook(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A true result from the handler swallows the event; otherwise normal filtering goes on.
    return handler_(event) || QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QEvent*)> handler_;
};

}  // namespace

// The code column: the stored code in "Courier New" two points larger,
// placed as the whole code would be centred; its trailing zeros (the padding
// of a keypad code) in red. With codes hidden, and outside the focused
// current cell, any code shows as twelve "*" and no code as nothing.
class TKeyCodeDelegate : public QStyledItemDelegate {
 public:
  // The grid owns the delegate as its parent.
  explicit TKeyCodeDelegate(TKeysPage& page) : QStyledItemDelegate(page.Grid()), page_(page) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    grid::TStringGrid* g = page_.Grid();
    const QRect r = option.rect;
    const int row = index.row();
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setClipRect(r);
    // The background comes from the grid, so the row keeps its mode colour under the custom
    // drawing.
    painter->fillRect(r, g->CellBrush(index.column(), row));
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    painter->setPen(ink);
    // Row 0 is the column title: it is centred in the grid font, 2 px below the cell top.
    if (row == 0) {
      const QFontMetrics fm(g->font());
      painter->setFont(g->font());
      painter->drawText(QPoint(r.left() + (r.width() - fm.horizontalAdvance(text)) / 2, r.top() + 2 + fm.ascent()),
                        text);
      painter->restore();
      return;
    }
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(g->font().pointSizeF() + 2);
    painter->setFont(f);
    const QFontMetrics fm(f);
    const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    // A code is shown in clear only in the current cell, and only while the grid has the focus.
    const bool current = g->hasFocus() && row == g->currentRow() && index.column() == g->currentColumn();
    if (current || !page_.HideCodes()) {
      // x is taken from the width of the whole code, so the black part and the red zeros together
      // stand where the centred full code would.
      const int x = r.left() + (r.width() - fm.horizontalAdvance(text)) / 2;
      const QString shown = WithoutTrailingZeros(text);
      painter->drawText(QPoint(x, baseline), shown);
      painter->setPen(QColor(255, 0, 0));
      // For example, "1A2000000000" draws "1A2" in the ink colour and then nine red zeros.
      painter->drawText(QPoint(x + fm.horizontalAdvance(shown), baseline), text.mid(shown.size()));
    } else if (!text.isEmpty() && text != kNoCode) {
      painter->drawText(QPoint(r.left() + (r.width() - fm.horizontalAdvance(kMaskedCode)) / 2, baseline), kMaskedCode);
    }
    painter->restore();
  }

 private:
  TKeysPage& page_;
};

TKeysPage::TKeysPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Keys, tab) { Create_Keys(); }

void TKeysPage::Create_Keys() {
  ui::Set_Hint(Tab(), 700);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(0);

  // kKeys rows plus the title row, in five columns.
  grid_ = new grid::TStringGrid(1 + kKeys, 5, Tab());
  grid_->setObjectName("SG_Keys");
  grid_->Tag = 1;
  // While "Скрывать коды" is ticked a code is drawn as stars: nor may a screen reader read it.
  grid_->CellMasked = [this](int col, int row) { return col == kColCode && row > 0 && HideCodes(); };
  ui::Set_Hint(grid_, 710);
  Watch(grid_);
  // Each row is coloured after its key's mode.
  grid_->SetRowColor([this](int r) { return grid::KEY_GetColorType(Device().KeyType(r)); });
  const char* titles[] = {"№", "Пользователь", "Режим работы", "Код управления", "Разделы"};
  for (int c = 0; c < 5; ++c) grid_->SetCell(c, 0, ui::FromUtf8(titles[c]));
  for (int r = 1; r <= kKeys; ++r) grid_->SetCell(0, r, QString::number(r));
  grid_->setItemDelegateForColumn(kColCode, new TKeyCodeDelegate(*this));

  QHeaderView* columns = grid_->horizontalHeader();
  // Lowers Qt's minimum section size so the narrow widths below are applied as set.
  columns->setMinimumSectionSize(1);
  // Room for three digits plus the two one-pixel grid lines.
  grid_->setColumnWidth(0, grid_->LetterWidth(3) + 2 * kGridLine);
  grid_->setColumnWidth(kColName, grid_->LetterWidth(static_cast<int>(ui::FromUtf8(titles[kColName]).size())));
  // Sized to the display name of mode 0.
  grid_->setColumnWidth(kColMode,
                        grid_->LetterWidth(static_cast<int>(ui::FromCp1251(OptionName(KeyRightText(0))).size())));
  // Four letters wider than the column title.
  grid_->setColumnWidth(kColCode, grid_->LetterWidth(static_cast<int>(ui::FromUtf8(titles[kColCode]).size()) + 4));
  // The partition column takes whatever width is left.
  columns->setSectionResizeMode(kColParts, QHeaderView::Stretch);
  page->addWidget(grid_, 1);

  nameEdit_ = grid::SG_Create_TextEdit(grid_, kColName);
  // Tune changes this limit per row when the editor opens.
  nameEdit_->SetLimit(10);
  nameEdit_->SetHint(711);
  nameEdit_->OnAccept = [this](int r, const QString& text) { Keys_SaveName(r, ui::ToCp1251(text)); };

  typeList_ = grid::SG_Create_FormLB(grid_, nullptr, kColMode);
  QStringList modes;
  for (const CatalogueRow& row : KeyRights()) modes << ui::FromCp1251(row.Text);
  typeList_->SetItems(modes);
  typeList_->SetHint(712);
  // The drop-down position is turned into a mode code by KeyRightAt before saving.
  typeList_->OnAccept = [this](int r, int position) { Keys_SaveType(r, KeyRightAt(position)); };

  grid::TGridEditorList* codes = grid::SG_Create_ObjectList(grid_, kColCode);
  codeEdit_ = grid::SG_Create_HexEdit(grid_, codes, kColCode);
  codeEdit_->setObjectName("ME_Keys_Code");
  // Hex digits or "*" only, with at most twelve characters, matching the padded stored length.
  codeEdit_->SetInputClass(rules::InputClass::HexStar);
  codeEdit_->SetLimit(12);
  QFont codeFont(QStringLiteral("Courier New"));
  codeFont.setStyleHint(QFont::Monospace);
  codeFont.setPointSizeF(grid_->font().pointSizeF() + 2);
  codeEdit_->setFont(codeFont);
  codeEdit_->SetHint(713);
  // While the code editor has the focus, a fob at the reader is typed into it.
  codeEdit_->OnEnter = [this] { Host().OneWireReader().SetTarget(codeEdit_); };
  // Clearing the target when the editor is left stops the reader from typing into a closed editor.
  codeEdit_->OnLeave = [this] { Host().OneWireReader().SetTarget(nullptr); };
  codeEdit_->OnAccept = [this](int r, const QString& text) { Keys_SaveCode(r, ui::ToCp1251(text)); };

  partChecks_ = grid::SG_Create_CheckListBox(grid_, nullptr, kColParts);
  QStringList partitions;
  for (int p = 1; p <= kPartitions; ++p) partitions << ui::FromUtf8("Раздел ") + QString::number(p);
  partChecks_->SetItems(partitions);
  partChecks_->SetHint(716);
  partChecks_->OnAccept = [this](int r, const std::vector<int>& marked) { Keys_SaveParts(r, SetOf(marked)); };

  // Opening any editor removes a duplicate notice that is still showing.
  grid_->BeforeOpen = [this] { HideDoubleMessage(); };
  // Applies only to the name and code editors; the returned text, if any, becomes the editor's
  // starting text.
  grid_->Tune = [this](grid::TGridEditor* editor, int col, int row) -> QString {
    if (editor != nameEdit_ && editor != codeEdit_) return {};
    // Names of mode 0 take 10 characters; names of any other mode take 9.
    if (col == kColName) nameEdit_->SetLimit(Device().KeyType(row) == 0 ? 10 : 9);
    // The code editor opens on the code without its padding, so "1A2000000000" opens as "1A2".
    if (col == kColCode) return WithoutTrailingZeros(ui::FromCp1251(Device().KeyCode(row)));
    return {};
  };

  // Under the grid: the hide-codes box under the code column, the
  // clear-partitions buttons under the partition column.
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  // The sum of the frame and the first three column widths puts the checkbox under the code
  // column; the widths are read once, at construction.
  bottom->addSpacing(grid_->frameWidth() + grid_->columnWidth(0) + grid_->columnWidth(kColName) +
                     grid_->columnWidth(kColMode));
  hideBox_ = new QCheckBox(ui::FromUtf8("Скрывать коды"));
  hideBox_->setObjectName("CB_HideKeyCodes");
  hideBox_->setFixedWidth(grid_->columnWidth(kColCode));
  ui::Set_Hint(hideBox_, 714);
  Watch(hideBox_);
  QObject::connect(hideBox_, &QCheckBox::clicked, hideBox_, [this] { CB_HideKeyCodesClick(); });
  bottom->addWidget(hideBox_);
  clearButton_ = new QPushButton;
  clearButton_->setObjectName("B_KeyPartClear");
  ui::SetButtonFace(clearButton_, -13);
  ui::Set_Hint(clearButton_, 717);
  QObject::connect(clearButton_, &QPushButton::clicked, clearButton_, [this] { B_KeyPartClearClick(); });
  clearNowButton_ = new QPushButton;
  clearNowButton_->setObjectName("B_KeyPartClearNow");
  ui::SetButtonFace(clearNowButton_, -14);
  ui::Set_Hint(clearNowButton_, 717);
  // Equal sizes let the two buttons swap places without moving the layout.
  for (QPushButton* b : {clearButton_, clearNowButton_}) b->setFixedSize(200, 30);
  clearNowButton_->setFocusPolicy(Qt::NoFocus);  // pressing it must not take the focus from the list first
  // Shown only while the clear list is open, in place of the normal button.
  clearNowButton_->hide();
  // Acting on press rather than click, together with NoFocus, clears before the list can lose the
  // focus and post its Escape.
  QObject::connect(clearNowButton_, &QPushButton::pressed, clearNowButton_, [this] { B_KeyPartClearNowMouseDown(); });
  bottom->addWidget(clearButton_);
  bottom->addWidget(clearNowButton_);
  bottom->addStretch(1);
  page->addLayout(bottom);

  // A free-floating child of the tab, positioned over the layout when opened.
  clearList_ = grid::SG_Create_CheckListBox(nullptr, nullptr, 0, Tab());
  clearList_->setObjectName("CLB_KEY_PartClear");
  clearList_->SetItems(partitions);
  ui::Set_Hint(clearList_, 717);
  clearList_->hide();
  new TEventHook(clearList_, [this](QEvent* event) {
    // Return and Enter close the list and clear the marked partitions, Escape closes it without
    // clearing, and all three keys are swallowed.
    if (event->type() == QEvent::KeyPress) {  // KEY_CLB_PartClearKeyPress
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // The posted Escape can arrive after the list has already closed; the visibility check
        // then makes it do nothing.
        if (clearList_->isVisible()) CLB_Key_ClearPart_Hide(key != Qt::Key_Escape);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && clearList_->isVisible()) {  // CLB_KEY_PartClearExit
      // Leaving the list any other way clears nothing: it closes as Escape would, once the event that
      // took the focus (a press on "Очистить разделы") has been handled.
      QCoreApplication::postEvent(clearList_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    // Every other event continues to the list.
    return false;
  });

  messText_ = new QLabel(Tab());
  messText_->setObjectName("ST_MessText");
  messText_->setAlignment(Qt::AlignCenter);
  messText_->setAutoFillBackground(true);
  QPalette mp = messText_->palette();
  mp.setColor(QPalette::Window, QColor(255, 0, 0));
  mp.setColor(QPalette::WindowText, QColor(255, 255, 255));
  messText_->setPalette(mp);
  QFont mf = grid_->font();
  // The notice font is one point smaller than the grid's, and never below 1.
  mf.setPointSizeF(std::max(1.0, mf.pointSizeF() - 1));
  messText_->setFont(mf);
  messText_->hide();
  hideTimer_ = new QTimer(Tab());
  hideTimer_->setObjectName("T_HideToolTip");
  // HideDoubleMessage stops the timer, so it fires once for each notice.
  hideTimer_->setInterval(2000);
  QObject::connect(hideTimer_, &QTimer::timeout, hideTimer_, [this] { HideDoubleMessage(); });  // T_HideToolTipTimer
}

// Rewrites every column of row r from the device and re-enables its editors.
void TKeysPage::WriteRow(int r) {
  const T_Command_DEVICE& d = Device();
  grid_->SetCell(0, r, QString::number(r));
  grid_->SetCell(kColName, r, ui::FromCp1251(d.KeyName(r)));
  grid_->SetCell(kColMode, r, ui::FromCp1251(KeyRightText(d.KeyType(r))));
  grid_->SetCell(kColCode, r, ui::FromCp1251(d.KeyCode(r)));
  grid_->SetCell(kColParts, r, ui::FromCp1251(PartitionSetText(d.KeyPartitions(r))));
  SG_Edit_Enable(EditorKind::MaskEdit, grid_, kColName, r);
  SG_Edit_Enable(EditorKind::DropDown, grid_, kColMode, r);
  SG_Edit_Enable(EditorKind::MaskEdit, grid_, kColCode, r);
  SG_Edit_Enable(EditorKind::CheckList, grid_, kColParts, r);
}

void TKeysPage::Redraw_Keys() {
  // Masking is a setting of the page, not of the device; it starts on.
  hideBox_->setChecked(hideCodes_);
  for (int r = 1; r <= kKeys; ++r) WriteRow(r);
}

void TKeysPage::CB_HideKeyCodesClick() {
  hideCodes_ = hideBox_->isChecked();
  // Repainting the viewport makes the delegate redraw every code in the new mode.
  grid_->viewport()->update();
}

void TKeysPage::Keys_SaveName(int r, const std::string& text) {
  Device().SetKeyName(r, text);
  grid_->SetCell(kColName, r, ui::FromCp1251(Device().KeyName(r)));  // the name as stored, after its mode marker
  // The host is told so that other views of the key's caption can follow.
  Host().NotifyKeyCaptionChanged(r);
}

void TKeysPage::Keys_SaveType(int r, int mode) {
  T_Command_DEVICE& d = Device();
  d.SetKeyType(r, mode);
  WriteRow(r);  // the name may be shorter now, and the row takes the mode's colour
  Host().NotifyKeyCaptionChanged(r);
}

void TKeysPage::Keys_SaveCode(int r, const std::string& typed) {
  std::string code = typed;
  // Any "*" turns the whole code into twelve stars; otherwise a non-empty shorter code is padded
  // with zeros, so "1A2" becomes "1A2000000000". An empty code stays empty.
  if (code.find('*') != std::string::npos)
    code = std::string(12, '*');
  else if (!code.empty() && code.size() < 12)
    code.append(12 - code.size(), '0');
  // The result names the key already holding this code; 0, or r itself, lets the code through.
  const int other = rules::Check_Code_Double(Device(), 0, code);
  if (other != 0 && other != r) {
    ShowDoubleMessage(r, other);  // refused: the key keeps its code
    return;
  }
  Device().SetKeyCode(r, code);
  grid_->SetCell(kColCode, r, ui::FromCp1251(Device().KeyCode(r)));
}

void TKeysPage::Keys_SaveParts(int r, PartitionSet set) {
  Device().SetKeyPartitions(r, set);
  grid_->SetCell(kColParts, r, ui::FromCp1251(PartitionSetText(Device().KeyPartitions(r))));
}

void TKeysPage::ShowDoubleMessage(int r, int other) {
  const QRect cell = grid_->CellRect(kColCode, r);
  // The cell is mapped into tab coordinates and moved 1 px past the grid line.
  const QPoint topLeft = grid_->viewport()->mapTo(Tab(), cell.topLeft()) + QPoint(1, 1);
  messText_->setGeometry(QRect(topLeft, cell.size()));
  messText_->setText(ui::FromUtf8("Повтор (ключ №") + QString::number(other) + ")");
  messText_->show();
  messText_->raise();
  // Each new notice restarts the two-second countdown.
  hideTimer_->start();
}

void TKeysPage::HideDoubleMessage() {
  hideTimer_->stop();
  messText_->hide();
}

void TKeysPage::B_KeyPartClearClick() {
  // A second press on the button while the list is open acts like Return: it closes the list and
  // clears.
  if (clearList_->isVisible()) {
    CLB_Key_ClearPart_Hide(true);
    return;
  }
  // Every opening starts with no partition marked.
  for (int p = 1; p <= kPartitions; ++p) clearList_->SetMarked(p, false);
  // As wide as the button, left-aligned with it, its bottom one pixel below the button's top.
  const int height = 4 * (grid_->rowHeight(1) - 2 * kGridLine) + 4;
  const QPoint buttonTop = clearButton_->mapTo(Tab(), QPoint(0, 0));
  clearList_->setGeometry(buttonTop.x(), buttonTop.y() + 1 - height, clearButton_->width(), height);
  clearList_->show();
  clearList_->raise();
  // Ensures a current row, so keyboard marking works at once.
  if (clearList_->currentRow() < 0) clearList_->setCurrentRow(0);
  clearList_->setFocus(Qt::OtherFocusReason);
  clearNowButton_->show();
  clearButton_->hide();
}

void TKeysPage::B_KeyPartClearNowMouseDown() {
  if (clearList_->isVisible()) CLB_Key_ClearPart_Hide(true);
}

void TKeysPage::CLB_Key_ClearPart_Hide(bool clear) {
  // The list is hidden first, so the FocusOut that follows finds it invisible and posts no Escape.
  clearList_->hide();
  clearNowButton_->hide();
  if (clear) KEY_ClearParts();
  clearButton_->show();
  // The focus returns to the button that opened the list.
  clearButton_->setFocus(Qt::OtherFocusReason);
}

void TKeysPage::KEY_ClearParts() {
  const PartitionSet marked = SetOf(clearList_->Marked());
  T_Command_DEVICE& d = Device();
  for (int r = 1; r <= kKeys; ++r) {
    // For example, a key with partitions {1, 2, 3} (mask 14) and partition 2 marked (mask 4) keeps
    // 10, which is {1, 3}.
    d.SetKeyPartitions(r, static_cast<PartitionSet>(d.KeyPartitions(r) & ~marked));
    grid_->SetCell(kColParts, r, ui::FromCp1251(PartitionSetText(d.KeyPartitions(r))));
  }
}

}  // namespace orv
