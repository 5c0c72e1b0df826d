// The grid cell editors driven with keys and clicks: opening, placement,
// accepting and cancelling in every kind, clicks outside, the character
// filters, the number-set marks, editor lists and the cell colours.

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "editor/grid/GridEditors.h"
#include "support/MainWindowHarness.h"
#include "ui/HintDisplay.h"
#include "ui/HintTable.h"
#include "ui/THintWindow.h"
#include "ui/TextCodec.h"

using namespace orv::grid;

namespace {

// A page with one grid: column 1 a drop-down list, 2 digits, 3 text, 4 an
// editor list (check list and drop-down), 5 a phone. The save operations
// record what reached them and write the cells as a page does.
struct Page {
  // Top-level window; the page widget sits inside it so that the editors, which become children of
  // the page, can be measured in page coordinates.
  QWidget window;
  // Has no parent when created; adding it to the outer layout below reparents it to window, which
  // then deletes it.
  QWidget* page = new QWidget;
  QPushButton* other = nullptr;
  TStringGrid* grid = nullptr;
  TGridDropDown* types = nullptr;
  TGridMaskEdit* digits = nullptr;
  TGridMaskEdit* text = nullptr;
  TGridCheckList* marks = nullptr;
  TGridDropDown* single = nullptr;
  TGridMaskEdit* phone = nullptr;
  // Each entry is written by Save, so tests can check both what was accepted and in which order.
  std::vector<QString> saved;  // "row:col=value" in the order of the saves

  // Row 0 is the header and column 0 holds the row numbers, so the default of 5 rows gives data
  // rows 1 to 4. The accept callbacks capture this, and Page cannot be copied or moved because it
  // holds a QWidget by value.
  explicit Page(int rows = 5) {
    auto* outer = new QVBoxLayout(&window);
    outer->addWidget(page);
    auto* layout = new QVBoxLayout(page);
    grid = new TStringGrid(rows, 6);
    layout->addWidget(grid);
    other = new QPushButton("other");
    layout->addWidget(other);
    layout->addStretch();
    window.resize(600, 400);

    // Column 1 gets a drop-down with no editor list (nullptr), so it is that column's only editor.
    types = SG_Create_FormLB(grid, nullptr, 1);
    // Each item is "name|description"; the third has no description, which the description and
    // pointer checks rely on.
    types->SetItems({orv::ui::FromUtf8("первый|описание первого"), orv::ui::FromUtf8("второй|описание второго"),
                     orv::ui::FromUtf8("третий")});
    // pos is one-based, hence item(pos - 1): accepting the second row gives pos 2 and item(1).
    // Save stores the whole item text, including the part after "|".
    types->OnAccept = [this](int row, int pos) { Save(row, 1, types->List()->item(pos - 1)->text()); };
    digits = SG_Create_DigitEdit(grid, 2);
    // With three characters allowed, a cell such as "90" fits and the editor refuses a fourth
    // digit.
    digits->setMaxLength(3);
    // DigitValue turns the edited text into a number before it is stored, so an emptied editor
    // saves "0".
    digits->OnAccept = [this](int row, const QString& t) { Save(row, 2, QString::number(DigitValue(t))); };
    text = SG_Create_TextEdit(grid, 3);
    text->OnAccept = [this](int row, const QString& t) { Save(row, 3, t); };
    // Column 4 gets an editor list holding two editors, a check list and a drop-down. The kind
    // enabled for a cell picks which one opens.
    TGridEditorList* list = SG_Create_ObjectList(grid, 4);
    marks = SG_Create_CheckListBox(grid, list, 4);
    marks->SetItems({orv::ui::FromUtf8("Раздел 1"), orv::ui::FromUtf8("Раздел 2"), orv::ui::FromUtf8("Раздел 3"),
                     orv::ui::FromUtf8("Раздел 4")});
    // m holds the marked item numbers, one-based; {2, 3, 4} is saved as "2,3,4".
    marks->OnAccept = [this](int row, const std::vector<int>& m) {
      QStringList parts;
      for (int n : m) parts << QString::number(n);
      Save(row, 4, parts.join(','));
    };
    single = SG_Create_FormLB(grid, list, 4);
    single->SetItems({"1", "2", "3", "4"});
    // Stores the one-based position itself: accepting the second row saves "2".
    single->OnAccept = [this](int row, int pos) { Save(row, 4, QString::number(pos)); };
    phone = SG_Create_PhoneEdit(grid, 5);
    phone->OnAccept = [this](int row, const QString& t) { Save(row, 5, t); };
    // Data rows start at 1. MaskEdit is enabled in every column first. Columns with a single
    // editor use it whatever the kind. Column 4's list has no MaskEdit member, so the CheckList
    // call that follows is what gives those cells an editor.
    for (int r = 1; r < rows; ++r) {
      grid->SetCell(0, r, QString::number(r));
      for (int c = 1; c <= 5; ++c) SG_Edit_Enable(EditorKind::MaskEdit, grid, c, r);
      SG_Edit_Enable(EditorKind::CheckList, grid, 4, r);
    }
    // Fixed to the height of all rows so that every cell is on screen and CellRect points can be
    // clicked without scrolling.
    grid->setFixedHeight(grid->RowsHeight());
    window.show();
    // Key clicks and focus checks need an active window; the wait's result is ignored because the
    // grid takes focus either way.
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    grid->setFocus();
  }

  // Writes the cell as well as recording it, so a later opening starts from the stored value, as
  // the reopening checks expect.
  void Save(int row, int col, const QString& value) {
    saved.push_back(QString("%1:%2=%3").arg(row).arg(col).arg(value));
    grid->SetCell(col, row, value);
  }

  // setCurrentCell takes (row, col), while every helper here takes (col, row).
  void Select(int col, int row) { grid->setCurrentCell(row, col); }
  // Focus must be on the grid for Return to reach it; Return opens the current cell's editor.
  void OpenWithEnter(int col, int row) {
    Select(col, row);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
  }
  // CellRect is in viewport coordinates, so the result is meant for clicks on grid->viewport().
  QPoint CellCentre(int col, int row) const { return grid->CellRect(col, row).center(); }
};

}  // namespace

class GridEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // The editor opens holding the cell's text. Two backspaces empty "90", and Return passes an
  // empty text to OnAccept, which DigitValue turns into 0. The editor closes and focus goes back
  // to the grid.
  void emptyDigitTextAcceptedWithEnterStoresZero() {
    Page p;
    p.grid->SetCell(2, 1, "90");
    p.OpenWithEnter(2, 1);
    QVERIFY(p.digits->isVisible());
    QCOMPARE(p.digits->text(), QString("90"));
    QTest::keyClick(p.digits, Qt::Key_Backspace);
    QTest::keyClick(p.digits, Qt::Key_Backspace);
    QTest::keyClick(p.digits, Qt::Key_Return);
    QCOMPARE(p.saved, std::vector<QString>{"1:2=0"});
    QVERIFY(!p.digits->isVisible());
    QVERIFY(p.grid->hasFocus());
  }

  // Escape drops the typed "new": nothing reaches Save and the cell keeps "old".
  void escapeInTextEditorKeepsTheCell() {
    Page p;
    p.grid->SetCell(3, 2, "old");
    p.OpenWithEnter(3, 2);
    QTest::keyClicks(p.text, "new");
    QTest::keyClick(p.text, Qt::Key_Escape);
    QVERIFY(p.saved.empty());
    QCOMPARE(p.grid->Cell(3, 2), QString("old"));
    QVERIFY(!p.text->isVisible());
    QVERIFY(p.grid->hasFocus());
    // The next opening stores again.
    QTest::keyClick(p.grid, Qt::Key_Space);
    QCOMPARE(p.text->text(), QString("old"));
    QTest::keyClicks(p.text, "2");
    QTest::keyClick(p.text, Qt::Key_Return);
    QCOMPARE(p.grid->Cell(3, 2), QString("old2"));
  }

  // "1,3-4" is read as a number set, so items 1, 3 and 4 start marked. Unlike the text editor,
  // Escape here still saves.
  void escapeInCheckListStoresItsMarks() {
    Page p;
    p.grid->SetCell(4, 1, "1,3-4");
    p.OpenWithEnter(4, 1);
    QVERIFY(p.marks->isVisible());
    QCOMPARE(p.marks->Marked(), (std::vector<int>{1, 3, 4}));
    // Space toggles the current item (the first); a double click toggles the one clicked.
    QTest::keyClick(p.marks, Qt::Key_Space);
    const QRect second = p.marks->visualItemRect(p.marks->item(1));
    // Clicks a quarter of the item's width to the right of its centre.
    QTest::mouseDClick(p.marks->viewport(), Qt::LeftButton, {}, second.center() + QPoint(second.width() / 4, 0));
    QTest::keyClick(p.marks, Qt::Key_Escape);
    QCOMPARE(p.saved, std::vector<QString>{"1:4=2,3,4"});
    QVERIFY(!p.marks->isVisible());
  }

  // A reversed range ("3-2"), a number beyond the four items and an empty text all mark nothing.
  void numberSetTextsMarkTheListItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");
    QTest::newRow("1,3-4") << "1,3-4"
                           << "1,3,4";
    QTest::newRow("3-2") << "3-2"
                         << "";
    QTest::newRow("5 in four") << "5"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void numberSetTextsMarkTheListItems() {
    QFETCH(QString, text);
    QFETCH(QString, marked);
    Page p;
    p.grid->SetCell(4, 3, text);
    p.OpenWithEnter(4, 3);
    QStringList got;
    for (int n : p.marks->Marked()) got << QString::number(n);
    QCOMPARE(got.join(','), marked);
    // Closes the open list; whatever it saves is not checked here.
    QTest::keyClick(p.marks, Qt::Key_Return);
  }

  // The text is only typed, never confirmed with Return, so the click outside is what saves it.
  void clickOutsideTextEditorStores() {
    Page p;
    p.OpenWithEnter(3, 1);
    QTest::keyClicks(p.text, "abc");
    // A press on another cell of the grid: the value goes to the row that was edited.
    QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, p.CellCentre(3, 3));
    // The value is saved for row 1, where editing began, even though the click selected row 3.
    QCOMPARE(p.saved, std::vector<QString>{"1:3=abc"});
    QVERIFY(!p.text->isVisible());
    QCOMPARE(p.grid->currentRow(), 3);
    // A press on another control stores as well.
    p.OpenWithEnter(2, 2);
    QTest::keyClicks(p.digits, "12");
    // The press on the button also saves, this time the digits editor's value for row 2.
    QTest::mouseClick(p.other, Qt::LeftButton);
    QCOMPARE(p.saved.back(), QString("2:2=12"));
  }

  // Moving focus away, with no click at all, saves the phone editor's text and closes it.
  void focusLeavingEditorStores() {
    Page p;
    p.OpenWithEnter(5, 4);
    QTest::keyClicks(p.phone, "+7");
    p.other->setFocus();
    QCOMPARE(p.saved, std::vector<QString>{"4:5=+7"});
    QVERIFY(!p.phone->isVisible());
  }

  // The cell text equals the second item, so the list opens on row 1 and Down moves to row 2.
  // Hints stay suspended while the drop-down is open.
  void clickOutsideDropDownStoresNothing() {
    Page p;
    p.grid->SetCell(1, 2, orv::ui::FromUtf8("второй|описание второго"));
    p.OpenWithEnter(1, 2);
    QVERIFY(p.types->isVisible());
    QVERIFY(orv::ui::HintsSuspended());
    QTest::keyClick(p.types->List(), Qt::Key_Down);
    QCOMPARE(p.types->List()->currentRow(), 2);
    // Through the window system, as a real press reaches a window while a pop-up is open.
    QTest::mouseClick(p.window.windowHandle(), Qt::LeftButton, {}, QPoint(p.window.width() - 3, p.window.height() - 3));
    QTRY_VERIFY(!p.types->isVisible());
    QVERIFY(p.saved.empty());
    // Closing the list, even without saving, lifts the hint suspension.
    QVERIFY(!orv::ui::HintsSuspended());
  }

  // The empty cell matches no item, so the list opens on row 0. Escape closes it without saving
  // and gives focus back to the grid, which lets the next Return reopen it.
  void dropDownChoosesWithEnterAndDoubleClickButNotEscape() {
    Page p;
    p.OpenWithEnter(1, 1);
    QTest::keyClick(p.types->List(), Qt::Key_Down);
    QTest::keyClick(p.types->List(), Qt::Key_Escape);
    QVERIFY(p.saved.empty());
    QVERIFY(p.grid->hasFocus());
    QTest::keyClick(p.grid, Qt::Key_Return);
    QTest::keyClick(p.types->List(), Qt::Key_Down);
    QTest::keyClick(p.types->List(), Qt::Key_Return);
    // Down moved from row 0 to row 1, so the second item's whole text, description included, is
    // what gets saved.
    QCOMPARE(p.saved, std::vector<QString>{orv::ui::FromUtf8("1:1=второй|описание второго")});
    QTest::keyClick(p.grid, Qt::Key_Space);
    QCOMPARE(p.types->List()->currentRow(), 1);  // opens on the cell's item
    const QRect third = p.types->List()->visualItemRect(p.types->List()->item(2));
    // A double click saves at once, as Return does.
    QTest::mouseDClick(p.types->List()->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(p.saved.back(), orv::ui::FromUtf8("1:1=третий"));
    QVERIFY(!p.types->isVisible());
    // The grid shows the name only.
    QCOMPARE(p.grid->Cell(1, 1), orv::ui::FromUtf8("третий"));
  }

  // Hints are switched on first, since hidden hints also hide the description window.
  void dropDownDescriptionsAndPointer() {
    Page p;
    orv::ui::SetHintsHidden(false);
    p.OpenWithEnter(1, 3);
    orv::ui::THintWindow& hint = orv::ui::SharedHintWindow();
    // Unmatched cell text: the first item, its description beside the list.
    QCOMPARE(p.types->List()->currentRow(), 0);
    QVERIFY(hint.isVisible());
    QCOMPARE(hint.text(), orv::ui::FromUtf8("описание первого"));
    const QRect list = QRect(p.types->List()->mapToGlobal(QPoint(0, 0)), p.types->List()->size());
    // QRect::right() is left + width - 1, so the description window starts on the first pixel
    // right of the list.
    QCOMPARE(hint.geometry().left(), list.right() + 1);
    // A resting pointer keeps the selection; a moving one selects the item under it.
    QMouseEvent still(QEvent::MouseMove, QPointF(p.types->List()->RememberedPointer),
                      QPointF(p.types->List()->viewport()->mapToGlobal(p.types->List()->RememberedPointer)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The synthetic move goes to the position the list has remembered, which is treated as a
    // resting pointer and leaves row 0 selected.
    QApplication::sendEvent(p.types->List()->viewport(), &still);
    QCOMPARE(p.types->List()->currentRow(), 0);
    const QRect third = p.types->List()->visualItemRect(p.types->List()->item(2));
    // A real move to the third item's centre selects it; QTRY waits for the change.
    QTest::mouseMove(p.types->List()->viewport(), third.center());
    QTRY_COMPARE(p.types->List()->currentRow(), 2);
    QVERIFY(!hint.isVisible());  // the third item has no description
    QTest::keyClick(p.types->List(), Qt::Key_Escape);
    QVERIFY(!hint.isVisible());
  }

  // With 400 items the drop-down is cut to half the screen height. Its width is the cell's width
  // plus one pixel.
  void dropDownIsCutToHalfTheScreen() {
    Page p;
    QStringList many;
    for (int i = 0; i < 400; ++i) many << QString::number(i);
    p.types->SetItems(many);
    p.OpenWithEnter(1, 1);
    const QScreen* screen = p.grid->screen();
    QCOMPARE(p.types->height(), screen->geometry().height() / 2);
    QCOMPARE(p.types->width(), p.grid->CellRect(1, 1).width() + 1);
    QTest::keyClick(p.types->List(), Qt::Key_Escape);
    // A short list is as high as its items.
    p.types->SetItems({"a", "b"});
    // Escape gave focus back to the grid, so Return reopens the list with its new, shorter items.
    QTest::keyClick(p.grid, Qt::Key_Return);
    // Each item takes the cell height plus one, with 4 more for the frame: a 20-pixel cell gives 2
    // * 21 + 4 = 46.
    QCOMPARE(p.types->height(), 2 * (p.grid->CellRect(1, 1).height() + 1) + 4);
    // The drop-down is a pop-up placed in global coordinates, with its top-left on the cell's
    // top-left.
    QCOMPARE(p.types->geometry().topLeft(), p.grid->viewport()->mapToGlobal(p.grid->CellRect(1, 1).topLeft()));
    QTest::keyClick(p.types->List(), Qt::Key_Escape);
  }

  void editorsLieOverTheirCell() {
    Page p;
    p.OpenWithEnter(3, 2);
    const QRect cell = p.grid->CellRect(3, 2);
    const QPoint at = p.grid->viewport()->mapTo(p.page, cell.topLeft());
    // The editor is a child of page. It sits on the cell's top-left mapped from viewport to page,
    // and is one pixel wider and taller than the cell.
    QCOMPARE(p.text->geometry(), QRect(at, cell.size() + QSize(1, 1)));
    QCOMPARE(p.text->parentWidget(), p.page);
    QTest::keyClick(p.text, Qt::Key_Escape);
  }

  // With 12 rows, the last data row is 11. The page is made only 60 pixels taller than the rows,
  // so a list opened there has little room below.
  void checkListNearTheBottomOpensUpward() {
    Page p(12);
    p.marks->SetItems({"1", "2", "3", "4", "5", "6", "7", "8"});
    p.grid->setFixedHeight(p.grid->RowsHeight());
    p.page->setFixedHeight(p.grid->RowsHeight() + 60);
    // Lets the fixed heights take effect before the page height is read.
    QApplication::processEvents();
    const int parentHeight = p.page->height();
    const int cellHeight = p.grid->CellRect(4, 11).height();
    p.OpenWithEnter(4, 11);
    const QRect cell = p.grid->CellRect(4, 11);
    const int cellBottom = p.grid->viewport()->mapTo(p.page, cell.topLeft()).y() + cell.height();
    // The list may be at most half the page height left over by the cell. For example, a 300-pixel
    // page and a 20-pixel cell give (300 - 20) / 2 = 140.
    const int limit = (parentHeight - cellHeight) / 2;
    QCOMPARE(p.marks->height(), std::min(8 * p.marks->ItemHeight() + 4, limit));
    // The list's bottom edge meets the cell's bottom edge, so it grows upward from the cell.
    QCOMPARE(p.marks->geometry().top() + p.marks->height(), cellBottom);
    QTest::keyClick(p.marks, Qt::Key_Return);
    // Near the top it opens downward from the cell.
    p.OpenWithEnter(4, 1);
    // Near the top of the grid, the list's top matches the cell's top.
    QCOMPARE(p.marks->y(), p.grid->viewport()->mapTo(p.page, p.grid->CellRect(4, 1).topLeft()).y());
    QTest::keyClick(p.marks, Qt::Key_Return);
  }

  void pastedPhoneKeepsDigitsAndSigns() {
    Page p;
    p.OpenWithEnter(5, 1);
    // What Ctrl+V does with the clipboard's text (the offscreen platform has no clipboard).
    p.phone->insert("+7 (912) 345-67-89 *#");
    QCOMPARE(p.phone->text(), QString("+79123456789*#"));
    QCOMPARE(p.phone->cursorPosition(), 14);
    // Typed keys go through the same filter: "a" and "(" are refused and "1" is appended.
    QTest::keyClicks(p.phone, "a(1");
    QCOMPARE(p.phone->text(), QString("+79123456789*#1"));
    QTest::keyClick(p.phone, Qt::Key_Return);
    QCOMPARE(p.saved, std::vector<QString>{"1:5=+79123456789*#1"});
  }

  void readOnlyCellsAndTheHeaderIgnoreOpening() {
    Page p;
    // Makes cell (2, 1) read-only; neither Return nor a double click opens its editor.
    SG_Edit_Disable(p.grid, 2, 1);
    p.OpenWithEnter(2, 1);
    QVERIFY(!p.digits->isVisible());
    QTest::mouseDClick(p.grid->viewport(), Qt::LeftButton, {}, p.CellCentre(2, 1));
    QVERIFY(!p.digits->isVisible());
    // The header row and the number column never become the current cell.
    QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, p.CellCentre(3, 0));
    QCOMPARE(p.grid->currentRow(), 1);
    QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, p.CellCentre(0, 2));
    QCOMPARE(p.grid->currentRow(), 1);
    // A double click on an editable cell opens it.
    QTest::mouseDClick(p.grid->viewport(), Qt::LeftButton, {}, p.CellCentre(3, 4));
    QVERIFY(p.text->isVisible());
    // The editor records the row it was opened on.
    QCOMPARE(p.text->EditedRow(), 4);
    QTest::keyClick(p.text, Qt::Key_Escape);
  }

  // In a column with an editor list, the enabled kind picks the list member, and a kind the list
  // lacks leaves the cell with no editor. A column with one editor returns it for any kind.
  void editorListsGiveTheCellTheEditorOfItsKind() {
    Page p;
    SG_Edit_Enable(EditorKind::DropDown, p.grid, 4, 2);
    QCOMPARE(p.grid->CellEditor(4, 2), static_cast<TGridEditor*>(p.single));
    SG_Edit_Enable(EditorKind::MaskEdit, p.grid, 4, 2);  // no such kind in the list
    QCOMPARE(p.grid->CellEditor(4, 2), nullptr);
    SG_Edit_Enable(EditorKind::CheckList, p.grid, 2, 2);  // a single editor whatever the kind
    QCOMPARE(p.grid->CellEditor(2, 2), static_cast<TGridEditor*>(p.digits));
    // SG_Edit_Get looks up by kind and finds nothing for a single-editor column, even though
    // CellEditor above returned that column's editor for the cell.
    QCOMPARE(SG_Edit_Get(EditorKind::CheckList, p.grid, 2), nullptr);
    QCOMPARE(SG_Edit_Get(EditorKind::DropDown, p.grid, 4), static_cast<TGridEditor*>(p.single));
    QCOMPARE(SG_Edit_Get(EditorKind::CheckList, p.grid, 4), static_cast<TGridEditor*>(p.marks));
    // The list's single-choice editor opens over the same cell.
    SG_Edit_Enable(EditorKind::DropDown, p.grid, 4, 2);
    p.grid->SetCell(4, 2, "3");
    p.OpenWithEnter(4, 2);
    QVERIFY(p.single->isVisible());
    // Cell text "3" opens the list on row 2. Up moves to row 1, which is accepted as pos 2 and
    // saved as "2:4=2".
    QCOMPARE(p.single->List()->currentRow(), 2);
    QTest::keyClick(p.single->List(), Qt::Key_Up);
    QTest::keyClick(p.single->List(), Qt::Key_Return);
    QCOMPARE(p.saved, std::vector<QString>{"2:4=2"});
  }

  void filtersOfTheTextKinds() {
    Page p;
    p.OpenWithEnter(2, 1);
    // The digits editor keeps only "1", "2" and "3" out of "1a-2 3".
    QTest::keyClicks(p.digits, "1a-2 3");
    QCOMPARE(p.digits->text(), QString("123"));
    QTest::keyClick(p.digits, Qt::Key_Escape);
    p.OpenWithEnter(3, 1);
    p.text->clear();
    // The text filter keeps letters and digits but refuses the space and "!".
    orv::testing::TypeText(p.text, orv::ui::FromUtf8("Зона 1!"));
    QCOMPARE(p.text->text(), orv::ui::FromUtf8("Зона1"));  // no space, no "!"
    QTest::keyClick(p.text, Qt::Key_Escape);
    // A hex editor with no list, in column 0, shown on its own to check its filter.
    TGridMaskEdit* hex = SG_Create_HexEdit(p.grid, nullptr, 0);
    QCOMPARE(hex->InputClass(), orv::rules::InputClass::Hex);
    hex->show();
    hex->setFocus();
    // Lowercase hex letters are uppercased, and "*" and "g" are refused, leaving "0AF".
    QTest::keyClicks(hex, "0a*fg");
    QCOMPARE(hex->text(), QString("0AF"));
    // Switching to HexStar lets "*" through.
    hex->SetInputClass(orv::rules::InputClass::HexStar);
    QTest::keyClicks(hex, "*1");
    QCOMPARE(hex->text(), QString("0AF*1"));
  }

  void cellsAreDrawnInTheRowColourAndTheCurrentCellLightYellow() {
    Page p;
    // Row 2 is green, row 3 light blue, and every other row uses the window colour.
    p.grid->SetRowColor([](int row) { return row == 2 ? kGreen : row == 3 ? kLightBlue : WindowColor(); });
    p.grid->SetCell(1, 2, orv::ui::FromUtf8("имя|описание"));
    // A page may draw a cell's text itself, over the filled cell.
    p.grid->PaintCellText = [](QPainter& painter, const QRect& cell, int col, int row) {
      if (col != 5 || row != 2) return false;
      painter.fillRect(cell.adjusted(0, 0, 0, -cell.height() / 2), Qt::red);
      return true;
    };
    p.Select(3, 1);
    p.grid->setFocus();
    QApplication::processEvents();
    // The whole grid: the header row lies above the cells' area.
    const QImage image = p.grid->grab().toImage();
    auto at = [&](const QPoint& viewportPoint) {
      return QColor(image.pixel(p.grid->viewport()->mapTo(p.grid, viewportPoint)));
    };
    auto pixel = [&](int col, int row) {
      const QRect r = p.grid->CellRect(col, row);
      // Samples one pixel in from the cell's bottom-left corner, which lies below the red half
      // drawn in cell (5, 2).
      return at(QPoint(r.left() + 1, r.bottom() - 1));
    };
    QCOMPARE(pixel(1, 2), kGreen);
    // The number column takes the row colour as well.
    QCOMPARE(pixel(0, 2), kGreen);
    QCOMPARE(pixel(4, 3), kLightBlue);
    // The current cell's colour replaces its row's colour.
    QCOMPARE(pixel(3, 1), kCurrentCell);
    QCOMPARE(pixel(2, 1), WindowColor());
    // The header row is painted in the palette's button colour, not a row colour.
    QCOMPARE(pixel(2, 0), QApplication::palette().color(QPalette::Button));
    QCOMPARE(pixel(5, 2), kGreen);
    const QRect drawn = p.grid->CellRect(5, 2);
    QCOMPARE(at(QPoint(drawn.left() + 1, drawn.top() + 1)), QColor(Qt::red));
  }

  // Setting hints on the editors fills the grid's column-hints property, indexed by column. Column
  // 0 has no editor, so its entry is invalid. Column 4 gets 613 from its list editors.
  void columnHintsFollowTheEditors() {
    Page p;
    p.types->SetHint(511);
    p.digits->SetHint(512);
    p.marks->SetHint(613);
    p.single->SetHint(613);
    const QVariantList hints = p.grid->property(orv::ui::kColumnHintsProperty).toList();
    QVERIFY(hints.size() >= 5);
    QVERIFY(!hints[0].isValid());
    QCOMPARE(hints[1].toInt(), 511);
    QCOMPARE(hints[2].toInt(), 512);
    QCOMPARE(hints[4].toInt(), 613);
    // The drop-down list also takes the text of its hint as its own tool tip.
    QCOMPARE(p.types->List()->toolTip(), orv::ui::HintText(511));
  }

  // Each row pairs a colour function and a code with the colour it must return.
  void colourFunctions() {
    struct Case {
      QColor (*fn)(int);
      int code;
      QColor colour;
    };
    const Case cases[] = {
        {SHL_GetColorType, 1, kGreen},         {SHL_GetColorType, 16, kGreen},
        {SHL_GetColorType, 6, kGreen},         {SHL_GetColorType, 7, WindowColor()},
        {SHL_GetColorType, 14, kLightBlue},    {SHL_GetColorType, 15, kLightBlue},
        {RELE_GetColorType, 0, WindowColor()}, {RELE_GetColorType, 5, kGreen},
        {RELE_GetColorType, 10, kLightBlue},   {KEY_GetColorType, 0, kGreen},
        {KEY_GetColorType, 1, kLightRed},      {KEY_GetColorType, 2, kLightBlue},
        {SMS_GetColorType, 3, kGreen},         {SMS_GetColorType, 4, kLightRed},
        {SMS_GetColorType, 8, kLightBlue},     {SMS_GetColorType, 0, WindowColor()},
        {GSM_GetColorType, 6, kGreen},         {GSM_GetColorType, 1, kLightRed},
        {GSM_GetColorType, 7, kLightBlue},     {GSM_GetColorType, 8, WindowColor()},
    };
    for (const Case& c : cases) QCOMPARE(c.fn(c.code), c.colour);
  }
};

QTEST_MAIN(GridEditorsTest)
#include "grid_editors_test.moc"
