// The keys page and the three phone pages through the real window: code
// storing, drawing and masking, the duplicate notice, the clear-partitions
// tool, name lengths by mode, the SMS-К key list kept in step with key names,
// the five-key limit, the dialling wording per way, the page checks going to
// their cells, and a simulated iButton read into the open code editor.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include "editor/GsmPage.h"
#include "editor/KeysPage.h"
#include "editor/SmsPage.h"
#include "editor/SmskPage.h"
#include "editor/TOneWireReader.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/KeysRules.h"
#include "model/Cp1251.h"
#include "model/OptionCatalogues.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::rules::PageId;
using orv::testing::MainWindowHarness;
using orv::testing::TypeText;

namespace {

// Casts the widget the window returns for id to the page class P with static_cast, which does no
// runtime check, so P must be the class of the page that id names.
template <class P>
P& PageOf(TFormMain& form, PageId id) {
  return *static_cast<P*>(form.Page(id));
}

// Makes current the tab whose page widget has the object name tab, as a click on that tab would,
// so that the page's grid is shown and can be drawn and grabbed.
void ShowPage(TFormMain& form, const char* tab) { form.Pages()->setCurrentWidget(form.findChild<QWidget*>(tab)); }

// Opens the editor of a cell as Enter on the focused grid does.
void OpenCell(orv::grid::TStringGrid* grid, int col, int row) {
  // Focus and the current cell come first so that the Return press reaches the grid with the
  // target cell selected. setCurrentCell takes the row before the column, the reverse of this
  // helper's arguments.
  grid->setFocus();
  grid->setCurrentCell(row, col);
  QTest::keyClick(grid, Qt::Key_Return);
}

// Types into the open text editor and accepts with Enter.
void TypeAndAccept(QWidget* editor, const QString& text) {
  // Ctrl+A and then Backspace empty whatever the editor already holds, so the typed text replaces
  // the old value instead of adding to it. Return then stores it as a user would.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Backspace);
  TypeText(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

// Pixel counts of a grabbed cell. No pixel can count in both fields, since red needs a red channel
// above 200 and dark needs one below 90.
struct Ink {
  int red = 0;   // pure red pixels
  int dark = 0;  // text-coloured pixels
};

// What the code cell of key r shows, counted by pixel colour.
Ink InkOfCodeCell(orv::grid::TStringGrid* grid, int r) {
  // Scrolls the row into view first so that the grab covers drawn pixels. Column 3 is the code
  // column, and CellRect takes the column before the row.
  grid->scrollToItem(grid->item(r, 3));
  const QRect cell = grid->CellRect(3, r);
  const QImage image = grid->viewport()->grab(cell).toImage();
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // With these thresholds a pixel of (220, 30, 30) counts as red only, (40, 40, 40) counts as
      // dark only, and a white background counts as neither.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++ink.red;
      if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++ink.dark;
    }
  return ink;
}

}  // namespace

class KeysPhonePagesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init before every test function, so the fake-reader options that the fob test
  // sets never carry over into the other tests.
  void init() { qunsetenv("ORV_1WIRE_OPTIONS"); }

  // A four-digit code is stored padded to twelve characters. While codes are shown, the padding is
  // drawn red. While hiding is on and the cell isn't current, the code is masked.
  void fourDigitCodeIsPaddedShownWithRedZerosOrMasked() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    auto* grid = keys.Grid();
    // Column 3 of row 5 is key 5's code cell, and Return on it opens the code editor.
    OpenCell(grid, 3, 5);
    QVERIFY(keys.CodeEditor()->isVisible());
    TypeAndAccept(keys.CodeEditor(), "1234");
    // Worked case: 1234 followed by eight zeros gives 123400000000, twelve characters. The same
    // text reaches both the device and the cell.
    QCOMPARE(form.Device().KeyCode(5), std::string("123400000000"));
    QCOMPARE(grid->Cell(3, 5), QString("123400000000"));

    // Moves to row 5, column 1, so the code cell stops being current.
    grid->setCurrentCell(5, 1);  // not the current cell: codes hidden as twelve "*"
    const Ink hidden = InkOfCodeCell(grid, 5);
    QCOMPARE(hidden.red, 0);
    // While masked, no red is drawn, but the stars still leave dark pixels.
    QVERIFY(hidden.dark > 0);
    // Hiding starts checked. One click turns it off, and the page reports the new state through
    // HideCodes.
    auto* hide = h.Find<QCheckBox>("CB_HideKeyCodes");
    QVERIFY(hide->isChecked());
    hide->click();
    QVERIFY(!keys.HideCodes());
    const Ink shown = InkOfCodeCell(grid, 5);
    QVERIFY2(shown.red > 0, "the padding zeros are red");
    QVERIFY(shown.dark > 0);
    // A code set straight into the device reaches the grid only after Redraw_Keys. A full
    // twelve-character code has no padding and so draws no red. Key 7 has no code and draws no
    // text at all.
    form.Device().SetKeyCode(6, "BC9A78563412");
    keys.Redraw_Keys();
    QCOMPARE(InkOfCodeCell(grid, 6).red, 0);   // a fob code has no padding
    QCOMPARE(InkOfCodeCell(grid, 7).dark, 0);  // no code, nothing drawn

    // The editor reopens with the trailing padding stripped. Escape then leaves the stored padded
    // code as it was.
    OpenCell(grid, 3, 5);  // reopened without the padding
    QCOMPARE(keys.CodeEditor()->text(), QString("1234"));
    QTest::keyClick(keys.CodeEditor(), Qt::Key_Escape);
    QCOMPARE(form.Device().KeyCode(5), std::string("123400000000"));
  }

  // A code containing a star is stored as twelve stars, and two such keys raise no duplicate
  // notice. Once every partition is cleared on these keys, the page check still passes.
  void starCodesAndZeroCodesAreNeverDuplicatesNorNeedPartitions() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    OpenCell(keys.Grid(), 3, 2);
    TypeAndAccept(keys.CodeEditor(), "12*4");
    OpenCell(keys.Grid(), 3, 3);
    TypeAndAccept(keys.CodeEditor(), "*");
    QCOMPARE(form.Device().KeyCode(2), std::string(12, '*'));
    QCOMPARE(form.Device().KeyCode(3), std::string(12, '*'));
    QVERIFY(!h.Find<QLabel>("ST_MessText")->isVisible());
    // Both keys are saved with the all-zero code. Key 8 keeps it, so a zero code is not refused as
    // a repeat of key 4.
    keys.Keys_SaveCode(4, "000000000000");
    keys.Keys_SaveCode(8, "000000000000");
    QCOMPARE(form.Device().KeyCode(8), std::string(12, '0'));
    // Partitions are cleared on all four keys. Check_Keys still passes, so star and zero codes
    // need no partition.
    for (int k : {2, 3, 4, 8}) keys.Keys_SaveParts(k, 0);
    QVERIFY(keys.Check_Keys());
  }

  // A code equal to another key's is refused. The old code stays in both the device and the cell,
  // and a notice naming the other key shows for about two seconds.
  void duplicateCodeIsRefusedWithTheOtherKeysNumberForTwoSeconds() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    // Keys_SaveCode pads codes as the editor does, so key 7 holds 777700000000. Typing 7777 into
    // key 3 pads to the same text and is refused.
    keys.Keys_SaveCode(7, "7777");
    keys.Keys_SaveCode(3, "3333");
    OpenCell(keys.Grid(), 3, 3);
    TypeAndAccept(keys.CodeEditor(), "7777");
    QCOMPARE(form.Device().KeyCode(3), std::string("333300000000"));
    QCOMPARE(keys.Grid()->Cell(3, 3), QString("333300000000"));
    auto* notice = h.Find<QLabel>("ST_MessText");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), orv::ui::FromUtf8("Повтор (ключ №7)"));
    // The notice is still shown after 1.5 s and must vanish within the next 1.5 s, so its life
    // lies between 1.5 and 3 seconds.
    QTest::qWait(1500);
    QVERIFY(notice->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !notice->isVisible(); }, 1500));

    // Opening any editor hides the notice at once.
    OpenCell(keys.Grid(), 3, 3);
    // Typing the duplicate again brings the notice back, so that the next step can show that an
    // editor hides it.
    TypeAndAccept(keys.CodeEditor(), "7777");
    QVERIFY(notice->isVisible());
    // Opening the name cell of key 10 hides the notice at once, with no wait.
    OpenCell(keys.Grid(), 1, 10);
    QVERIFY(!notice->isVisible());
  }

  // Partition sets are bit masks in which bit n stands for partition n: 0b11110 holds partitions 1
  // to 4, and bit 0 is left clear.
  void clearPartitionsTool() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    keys.Keys_SaveParts(1, 0b11110);  // 1-4
    keys.Keys_SaveParts(2, 0b01100);  // 2,3 only
    keys.Keys_SaveCode(2, "22");
    keys.Keys_SaveParts(3, 0b10100);  // 2,4
    auto* button = h.Find<QPushButton>("B_KeyPartClear");
    auto* now = h.Find<QPushButton>("B_KeyPartClearNow");
    auto* list = keys.PartClearList();
    // Shows the list and its apply button in place of the tool button, then marks partitions 2 and
    // 3 for removal.
    const auto open = [&] {
      button->click();
      QVERIFY(list->isVisible());
      QVERIFY(now->isVisible());
      QVERIFY(!button->isVisible());
      list->SetMarked(2, true);
      list->SetMarked(3, true);
    };

    // Escape, and the focus going elsewhere, clear nothing.
    open();
    // Escape closes the list and brings back the tool button. Later, focus moving to the grid
    // closes it too, after an event-loop pass, and key 2 still holds 2 and 3.
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(!now->isVisible());
    QVERIFY(button->isVisible());
    open();
    keys.Grid()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return !list->isVisible(); }, 1000));
    QCOMPARE(form.Device().KeyPartitions(2), orv::PartitionSet(0b01100));

    // Enter removes the marked partitions from every key.
    open();
    // Worked case: removing 0b01100 from 0b11110 leaves 0b10010, partitions 1 and 4. Key 2 drops
    // to 0, and key 3 goes from 0b10100 to 0b10000, partition 4. The partition column shows these
    // as 1,4, empty and 4.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(form.Device().KeyPartitions(1), orv::PartitionSet(0b10010));
    QCOMPARE(form.Device().KeyPartitions(2), orv::PartitionSet(0));
    QCOMPARE(form.Device().KeyPartitions(3), orv::PartitionSet(0b10000));
    QCOMPARE(keys.Grid()->Cell(4, 1), QString("1,4"));
    QCOMPARE(keys.Grid()->Cell(4, 2), QString());
    QCOMPARE(keys.Grid()->Cell(4, 3), QString("4"));
    // Key 2 keeps its code and lost every partition: the check goes to its partition cell.
    orv::ui::QueueTestAnswer([](QDialog&) { return orv::ui::TFormErrorMessage::kResultFix; });
    // Key 2 keeps code 22 but has no partition, so Check_Keys fails. With Fix queued as the
    // answer, the grid selects row 2, column 4.
    QVERIFY(!keys.Check_Keys());
    QCOMPARE(keys.Grid()->currentRow(), 2);
    QCOMPARE(keys.Grid()->currentColumn(), 4);

    // A press on "Очистить разделы" clears as Enter does.
    keys.Keys_SaveParts(5, 0b00010);
    // Key 5 holds only partition 1 (0b00010). Marking 1 and pressing the apply button clears it
    // from key 5, and also from key 1, which is left with 0b10000.
    button->click();
    list->SetMarked(1, true);
    QTest::mousePress(now, Qt::LeftButton);
    QTest::mouseRelease(now, Qt::LeftButton);
    // The press is handled through the event loop, so one pass runs before the list and partitions
    // are checked.
    QCoreApplication::processEvents();
    QVERIFY(!list->isVisible());
    QCOMPARE(form.Device().KeyPartitions(5), orv::PartitionSet(0));
    QCOMPARE(form.Device().KeyPartitions(1), orv::PartitionSet(0b10000));
  }

  // A key of type 1 takes names up to nine characters, while key 5, with the type it starts with,
  // takes ten. Typing twelve characters keeps nine. Changing key 5 to type 2 cuts its cell to nine
  // and shows that type's text in column 2.
  void nameLengthFollowsTheMode() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    keys.Keys_SaveType(4, 1);  // "Принуждение"
    OpenCell(keys.Grid(), 1, 4);
    QCOMPARE(keys.NameEditor()->Limit(), 9);
    TypeAndAccept(keys.NameEditor(), "ABCDEFGHIJKL");
    QCOMPARE(form.Device().KeyName(4), std::string("ABCDEFGHI"));
    OpenCell(keys.Grid(), 1, 5);
    QCOMPARE(keys.NameEditor()->Limit(), 10);
    TypeAndAccept(keys.NameEditor(), "ABCDEFGHIJ");
    QCOMPARE(keys.Grid()->Cell(1, 5), QString("ABCDEFGHIJ"));
    keys.Keys_SaveType(5, 2);  // "Патруль"
    QCOMPARE(keys.Grid()->Cell(1, 5), QString("ABCDEFGHI"));
    QCOMPARE(keys.Grid()->Cell(2, 5), orv::ui::FromCp1251(orv::KeyRightText(2)));
  }

  // Ctrl+End takes the grid to key 250; the header row with the column
  // titles stays at the top, above the rows.
  void headerRowStaysInViewAtTheEndOfTheKeys() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto* grid = PageOf<orv::TKeysPage>(form, PageId::Keys).Grid();
    grid->setFocus();
    // Ctrl+End moves to the last row. The processEvents call lets the scroll finish before
    // anything is measured.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(grid->currentRow(), 250);
    // CellRect is in viewport coordinates, which is why it is compared with the viewport's rect
    // and mapped through the viewport below.
    QVERIFY(grid->viewport()->rect().contains(grid->CellRect(1, 250)));
    QVERIFY(!grid->viewport()->rect().intersects(grid->CellRect(1, 1)));  // scrolled away from the first keys

    const QImage image = grid->grab().toImage();
    for (int col = 0; col < 5; ++col) {
      const QRect title = grid->CellRect(col, 0);
      // Maps the title cell from viewport to grid coordinates, because the fixed header row is
      // drawn above the viewport, in the grid's own area.
      const QRect shown(grid->viewport()->mapTo(grid, title.topLeft()), title.size());
      QVERIFY2(grid->rect().contains(shown), qPrintable(QString::number(col)));
      QVERIFY(shown.bottom() < grid->viewport()->geometry().top());  // above the rows, covering none
      // Filled with the header colour, with the title's text drawn on it.
      QCOMPARE(QColor(image.pixel(shown.left() + 2, shown.bottom() - 2)),
               QApplication::palette().color(QPalette::Button));
      // Counts the dark pixels inside the title's border. More than five shows that a title was
      // drawn, and a failure reports the column's title.
      int textPixels = 0;
      for (int x = shown.left() + 1; x < shown.right(); ++x)
        for (int y = shown.top() + 1; y < shown.bottom(); ++y)
          if (QColor(image.pixel(x, y)).lightness() < 100) ++textPixels;  // dark: the title's letters
      QVERIFY2(textPixels > 5, qPrintable(grid->Cell(col, 0)));
    }
  }

  // The SMS-К list names keys as Ключ № with three digits, and adds a renamed key's name in
  // quotes. List item 6 is key 7, and key 8 after it is unchanged.
  void renamedKeyIsRenamedInTheSmsKeyList() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    auto& smsk = PageOf<orv::TSmskPage>(form, PageId::SMSK);
    QCOMPARE(smsk.KeyList()->count(), 250);
    QCOMPARE(smsk.KeyList()->item(6)->text(), orv::ui::FromUtf8("Ключ №007"));
    OpenCell(keys.Grid(), 1, 7);
    TypeAndAccept(keys.NameEditor(), orv::ui::FromUtf8("Вася"));
    QCOMPARE(smsk.KeyList()->item(6)->text(), orv::ui::FromUtf8("Ключ №007(\"Вася\")"));
    QCOMPARE(smsk.KeyList()->item(7)->text(), orv::ui::FromUtf8("Ключ №008"));
  }

  // The key list always shows four columns, and every caption can be read
  // whole: its column is wide enough for it, or its tooltip shows it. Keys
  // named with ten wide letters make the longest captions.
  void smsKeyListHasFourColumnsOfReadableCaptions() {
    MainWindowHarness h;
    std::string names;
    // Names every seventh key (1, 8, 15 and so on up to 246) with ten wide letters, using lines of
    // the form ua<key>-<name>. Key 8 is therefore list item 7.
    for (int k = 1; k <= 250; k += 7) names += "ua" + std::to_string(k) + "-ЖЖЖЖЖЖЖЖЖЖ\r\n";
    h.WriteConfig("config.ini", names.c_str());
    TFormMain& form = h.Start();
    ShowPage(form, "Tab_SMSK");
    auto& smsk = PageOf<orv::TSmskPage>(form, PageId::SMSK);
    auto* list = smsk.KeyList();
    QCOMPARE(list->item(7)->text(), orv::ui::FromUtf8("Ключ №008(\"ЖЖЖЖЖЖЖЖЖЖ\")"));
    // Opening column 2 of the SMS-К grid shows the key list, which must lie wholly inside the tab.
    OpenCell(smsk.Grid(), 2, 9);
    QVERIFY(list->isVisible());
    QVERIFY(form.findChild<QWidget*>("Tab_SMSK")->rect().contains(list->geometry()));
    // Items 1-4 share the first line, item 5 starts the second.
    for (int i = 1; i < 4; ++i)
      QCOMPARE(list->visualItemRect(list->item(i)).top(), list->visualItemRect(list->item(0)).top());
    QVERIFY(list->visualItemRect(list->item(4)).top() > list->visualItemRect(list->item(0)).top());
    QCOMPARE(list->visualItemRect(list->item(4)).left(), list->visualItemRect(list->item(0)).left());
    // The fourth item's right edge is inside the viewport, so four columns fit with no horizontal
    // scrolling.
    QVERIFY(list->visualItemRect(list->item(3)).right() <= list->viewport()->width());
    const QFontMetrics fm(list->font());
    // A caption fits when its text width plus the check indicator's width is less than its item's
    // width. Otherwise its tooltip must hold the whole text.
    const int check = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    for (int i = 0; i < list->count(); ++i) {
      const QListWidgetItem* item = list->item(i);
      const bool fits = fm.horizontalAdvance(item->text()) + check < list->visualItemRect(item).width();
      QVERIFY2(fits || item->toolTip() == item->text(), qPrintable(item->text()));
    }
    QTest::keyClick(list, Qt::Key_Escape);
  }

  // Six keys are marked in the order 250, 3, 41, 9, 12, 40. The five lowest numbers are kept and
  // shown sorted, and 250 is dropped from both the cell and the stored set.
  void sixKeysMarkedKeepTheFirstFive() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_SMSK");
    auto& smsk = PageOf<orv::TSmskPage>(form, PageId::SMSK);
    OpenCell(smsk.Grid(), 2, 3);
    QVERIFY(smsk.KeyList()->isVisible());
    for (int k : {250, 3, 41, 9, 12, 40}) smsk.KeyList()->SetMarked(k, true);
    QTest::keyClick(smsk.KeyList(), Qt::Key_Return);
    QCOMPARE(smsk.Grid()->Cell(2, 3), QString("3,9,12,40,41"));
    QCOMPARE(QString::fromStdString(orv::KeySetText(form.Device().SmsKeySet(3))), QString("3,9,12,40,41"));
    // Reopened, the list shows the stored five.
    OpenCell(smsk.Grid(), 2, 3);
    QVERIFY(smsk.KeyList()->IsMarked(41));
    QVERIFY(!smsk.KeyList()->IsMarked(250));
    QTest::keyClick(smsk.KeyList(), Qt::Key_Escape);
  }

  void dialWordingFollowsTheWayWithoutChangingCodes() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    ShowPage(form, "Tab_GSM");
    auto& gsm = PageOf<orv::TGsmPage>(form, PageId::GSM);
    // Gives rows 1 to 8 the dial type codes 0 to 7, one each. DialTypeText takes the type code and
    // then the way.
    for (int r = 1; r <= 8; ++r) gsm.GSM_SaveType(r, r - 1);
    QCOMPARE(gsm.Grid()->Cell(2, 2), orv::ui::FromCp1251(orv::DialTypeText(1, 0)));
    auto* way = h.Find<QComboBox>("CB_GSM_DataMode");
    QCOMPARE(way->count(), 3);
    // Changing only the combo's index stores the way in ds. The stored codes stay as they were,
    // and only the wording in column 2 changes to way 2's.
    way->setCurrentIndex(2);
    QCOMPARE(form.Device().Get_ds(), 2);
    for (int r = 1; r <= 8; ++r) {
      QCOMPARE(form.Device().Get_dn1(r), r - 1);
      QCOMPARE(gsm.Grid()->Cell(2, r), orv::ui::FromCp1251(orv::DialTypeText(r - 1, 2)));
    }
    QVERIFY(gsm.Grid()->Cell(2, 2) != orv::ui::FromCp1251(orv::DialTypeText(1, 0)));
    QCOMPARE(gsm.TypeList()->List()->count(), 8);
    // The list position chosen under this way stores the code of this way's entry.
    OpenCell(gsm.Grid(), 2, 9);
    // Row 9 picks list position 5 under way 2. The code stored is DialTypeAt(6, 2), not the row
    // number itself.
    gsm.TypeList()->List()->setCurrentRow(5);
    QTest::keyClick(gsm.TypeList()->List(), Qt::Key_Return);
    QCOMPARE(form.Device().Get_dn1(9), orv::DialTypeAt(6, 2));
  }

  void loadedOutOfRangeWayAndProtocolBecomeZero() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    // Way 7 and protocol 9 lie outside the combos' ranges, and after Redraw_GSM both combos show
    // index 0.
    form.Device().Set_ds(7);
    form.Device().Set_dp(9);
    PageOf<orv::TGsmPage>(form, PageId::GSM).Redraw_GSM();
    QCOMPARE(h.Find<QComboBox>("CB_GSM_DataMode")->currentIndex(), 0);
    QCOMPARE(h.Find<QComboBox>("CB_GSM_Protocol")->currentIndex(), 0);
  }

  // A phone of type 1 with an empty number fails Check_SMS. Even with another tab shown, choosing
  // Fix brings back the SMS tab and selects row 4, column 1.
  void smsPhoneInUseWithoutNumberGoesToItsCell() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    auto& sms = PageOf<orv::TSmsPage>(form, PageId::SMS);
    ShowPage(form, "Tab_SMS");
    OpenCell(sms.Grid(), 2, 4);
    QTest::keyClick(h.Find<QWidget>("SG_SMS"), Qt::Key_Escape);
    sms.SMS_SaveType(4, 1);  // "ТРЕВОЖНЫЕ"
    sms.SMS_SavePhone(4, "");
    ShowPage(form, "Tab_Common");
    orv::ui::QueueTestAnswer([](QDialog&) { return orv::ui::TFormErrorMessage::kResultFix; });
    QVERIFY(!sms.Check_SMS());
    QCOMPARE(form.Pages()->currentWidget()->objectName(), QString("Tab_SMS"));
    QCOMPARE(sms.Grid()->currentRow(), 4);
    QCOMPARE(sms.Grid()->currentColumn(), 1);
  }

  // Runs only when the build defines the helper's path. The expected code 21436587A9CB is the fake
  // ID 123456789ABC with the two digits of each byte swapped: 12 becomes 21 and BC becomes CB.
  void fobIsReadIntoTheOpenCodeEditor() {
#ifndef ORV_1WIRE_HELPER
    QSKIP("no 1-Wire reader helper in this build (owfs is POSIX only)");
#else
    qputenv("ORV_1WIRE_HELPER", ORV_1WIRE_HELPER);
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    // A 10 ms poll interval keeps the waits below short. The reader must reach Ready before a cell
    // is opened.
    form.OneWireReader().SetPollInterval(10);
    ShowPage(form, "Tab_Keys");
    auto& keys = PageOf<orv::TKeysPage>(form, PageId::Keys);
    QVERIFY(QTest::qWaitFor([&] { return form.OneWireReader().CurrentState() == orv::TOneWireReader::State::Ready; },
                            5000));
    OpenCell(keys.Grid(), 3, 9);
    // The open code editor becomes the reader's target. After a read, the Enter the reader types
    // closes the editor and sets the target back to null.
    QCOMPARE(form.OneWireReader().Target(), keys.CodeEditor());
    QVERIFY(QTest::qWaitFor([&] { return form.Device().KeyCode(9) == "21436587A9CB"; }, 5000));
    QVERIFY(!keys.CodeEditor()->isVisible());  // the typed Enter closed the editor
    QCOMPARE(form.OneWireReader().Target(), nullptr);
    QCOMPARE(keys.Grid()->Cell(3, 9), QString("21436587A9CB"));
    // Read again into another key while the fob stays: the duplicate is refused.
    OpenCell(keys.Grid(), 3, 10);
    // The fake fob is still present, so the same code is read into key 10. It is refused as a
    // repeat of key 9, and key 10 stays empty.
    QVERIFY(QTest::qWaitFor([&] { return h.Find<QLabel>("ST_MessText")->isVisible(); }, 5000));
    QCOMPARE(h.Find<QLabel>("ST_MessText")->text(), orv::ui::FromUtf8("Повтор (ключ №9)"));
    QCOMPARE(form.Device().KeyCode(10), std::string());
#endif
  }
};

// Generates main, which creates the application and runs each private slot as a test, with init
// before each one.
QTEST_MAIN(KeysPhonePagesTest)
#include "keys_phone_pages_test.moc"
