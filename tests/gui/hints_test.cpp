// The hint table, attaching hints, the hint switch, page-tab and grid-column
// hints, and the shared hint window.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include "ui/HintDisplay.h"
#include "ui/HintTable.h"
#include "ui/THintWindow.h"
#include "ui/TextCodec.h"

using namespace orv::ui;

namespace {

// Sends the tool tip event the application sends after the pointer rests.
void RestPointer(QWidget* w, QPoint pos) {
  // A tool tip help event with local and global positions, sent at once, so the test needs no wait
  // for the wake-up delay.
  QHelpEvent event(QEvent::ToolTip, pos, w->mapToGlobal(pos));
  QApplication::sendEvent(w, &event);
}

// Returns an empty string when no tip is showing, so a missing tip fails the comparisons with hint
// texts.
QString ShownTip() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

}  // namespace

class HintsTest : public QObject {
  Q_OBJECT
 private slots:
  // Installed once for the whole run; hintPauseIsOneSecond installs it a second time on purpose.
  void initTestCase() { InstallHintDisplay(); }

  // Runs before every test: both hint switches are reset and any leftover tip is hidden. QTRY is
  // used because hiding may finish only after event processing.
  void init() {
    SetHintsHidden(false);
    SetHintsSuspended(false);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void hintPauseIsOneSecond() {
    QWidget w;
    // The installed style sets the pause before a tip appears to 1000 ms.
    QCOMPARE(w.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &w), 1000);
    InstallHintDisplay();  // a second installation keeps the same style
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
  }

  void tableHoldsEveryNumberInOrder() {
    // Listed in table order, which is not sorted (801 comes after 812), so the check reads rows by
    // index rather than searching by number.
    const QList<int> expected{
        1,    10,   11,   12,   13,   14,   15,   16,   100,  101,  102,  103,  104,  105,  106,  107,  108,  109,
        200,  210,  211,  212,  213,  214,  220,  221,  223,  230,  231,  232,  233,  234,  235,  240,  241,  242,
        300,  310,  311,  312,  320,  321,  322,  333,  334,  335,  336,  337,  350,  351,  352,  353,  354,  355,
        356,  400,  410,  500,  510,  511,  512,  513,  514,  515,  520,  521,  522,  550,  551,  552,  570,  600,
        610,  611,  612,  613,  621,  622,  700,  710,  711,  712,  713,  714,  715,  716,  717,  800,  810,  811,
        812,  801,  820,  821,  822,  830,  831,  832,  900,  910,  911,  912,  1000, 1011, 1012, 1020, 1021, 1022,
        1100, 1110, 1111, 1112, 1113, 1114, 1120, 1121, 1122, 1123, 1124, 1200, 1201, 1210, 1211, 1212, 1213, 1220,
        1221, 1222, 1223, 1224, 1225, 1300, 1301, 1302, 1303, 1304, 1305, 1310, 1311, 1312, 1313, 1314, 1315, 1320,
        1321, 1322, 1323, 1330, 1331, 1340, 1341, 1342, 1343, 1344, 1400, 1401, 1402, 1403, 1404, 2000, 2001, 2002,
        2003, 2004, 2005, 2006, 2007, 2100, 2110, 2111, 2112, 2113, 2114, 2120, 2121, 2122, 2123, 2124, 2125, 2130};
    QList<int> numbers;
    for (int row = 0; row < HintCount(); ++row) numbers << HintNumberAt(row);
    QCOMPARE(numbers, expected);
    for (int n : expected) {
      const QString text = HintText(n);
      // Every text must be non-blank, pass IsCp1251 and contain no carriage return; the number
      // goes into the failure message.
      QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QString::number(n)));
      QVERIFY2(IsCp1251(text), qPrintable(QString::number(n)));
      QVERIFY2(!text.contains('\r'), qPrintable(QString::number(n)));
    }
    // Numbers missing from the table give a null string, not an empty one.
    QVERIFY(HintText(2).isNull());
    QVERIFY(HintText(0).isNull());
  }

  void quotedTexts_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // true asks for an exact match; false only checks that the hint starts with the given text.
    QTest::addColumn<bool>("whole");
    QTest::newRow("1") << 1 << QStringLiteral(u"Указание ключа, используемого для шифрования файла конфигурации") << true;
    QTest::newRow("11") << 11 << QStringLiteral(u"Печать формуляра конфигурации устройства") << true;
    QTest::newRow("12") << 12 << QStringLiteral(u"Запись конфигурации в устройство") << true;
    QTest::newRow("13") << 13 << QStringLiteral(u"Сохранить конфигурацию в файл") << true;
    QTest::newRow("14") << 14 << QStringLiteral(u"Установка конфигурации в состояние \"по-умолчанию\"") << true;
    QTest::newRow("15") << 15 << QStringLiteral(u"Настройки параметров работы программы") << true;
    QTest::newRow("2001") << 2001 << QStringLiteral(u"Скрывает всплывающие подсказки") << true;
    QTest::newRow("10") << 10 << QStringLiteral(u"Открытие имеющегося конфигурационного файла:\n") << false;
    QTest::newRow("16") << 16 << QStringLiteral(u"Список файлов конфигурации, размещенных в заданном каталоге\n") << false;
    QTest::newRow("512 two lines") << 512
                                   << QStringLiteral(u"Задержка формирования сигнала \"ТРЕВОГА\" при нарушении шлейфа.\n"
                                                     u"Задается только для шлейфов с типом \"с задержкой\"")
                                   << true;
    QTest::newRow("522 keeps its trailing space")
        << 522
        << QStringLiteral(u"Параметр задает величину задержки постановки прибора на охрану (время на выход).\n"
                          u"Задержка выдерживается прибором только если имеется шлейф, работающий в режиме \n"
                          u"«Охранный с задержкой» либо «Охранный с фиксированной задержкой»")
        << true;
    QTest::newRow("812 from the lines of 810")
        << 812 << QStringLiteral(u"Режим отправки, определят набор событий при которых отправлеятся :\n   - ТРЕВОЖНЫЕ ")
        << false;
  }
  void quotedTexts() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    if (whole)
      QCOMPARE(HintText(number), text);
    else
      QVERIFY2(HintText(number).startsWith(text), qPrintable(HintText(number)));
  }

  void setHintAttachesKnownNumbersOnly() {
    QLineEdit edit;
    // Attaches both the tool tip and a helpContext property holding the number.
    Set_Hint(&edit, 13);
    QCOMPARE(edit.toolTip(), HintText(13));
    QCOMPARE(edit.property("helpContext").toInt(), 13);
    // Unknown numbers, including 0 and negative ones, change nothing, so the earlier hint 13
    // stays.
    for (int unknown : {0, 2, 17, 99999, -1}) {
      Set_Hint(&edit, unknown);
      QCOMPARE(edit.toolTip(), HintText(13));
      QCOMPARE(edit.property("helpContext").toInt(), 13);
    }
    QLineEdit bare;
    Set_Hint(&bare, 2);
    QVERIFY(bare.toolTip().isEmpty());
    // A control that never had a known number is left without any helpContext property.
    QVERIFY(!bare.property("helpContext").isValid());
    Set_Hint(nullptr, 13);  // no control: nothing happens
  }

  void hintSwitch() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 120, 24);
    Set_Hint(edit, 13);
    // The label has no hint of its own, so resting on it shows its parent window's hint, 15.
    auto* inner = new QLabel(&window);  // no hint of its own: the window's shows
    inner->setGeometry(10, 50, 120, 24);
    Set_Hint(&window, 15);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    RestPointer(edit, QPoint(5, 5));
    QCOMPARE(ShownTip(), HintText(13));
    RestPointer(inner, QPoint(5, 5));
    QCOMPARE(ShownTip(), HintText(15));

    // Hiding hints removes the visible tip and stops every control from showing one. The 20 ms
    // wait gives a delayed tip time to appear.
    SetHintsHidden(true);
    QTRY_VERIFY(!QToolTip::isVisible());
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(inner), &window}) {
      RestPointer(w, QPoint(5, 5));
      QTest::qWait(20);
      QVERIFY(!QToolTip::isVisible());
    }

    SetHintsHidden(false);
    SetHintsSuspended(true);  // a drop-down list is open
    // Suspension blocks tips even when they are not hidden; HintsShown takes both switches into
    // account.
    QVERIFY(HintsSuspended() && !HintsShown());
    RestPointer(edit, QPoint(5, 5));
    QTest::qWait(20);
    QVERIFY(!QToolTip::isVisible());
    SetHintsSuspended(false);  // the list closed: the setting applies again
    RestPointer(edit, QPoint(5, 5));
    QCOMPARE(ShownTip(), HintText(13));
  }

  void pageTabsShowTheirPagesHints() {
    QTabWidget pages;
    pages.resize(600, 300);
    QList<QWidget*> page;
    // Four tabs are made; the first, second and fourth pages get hints, and the third has none.
    for (const char* caption : {"Общие", "Режимы", "Шлейфы", "IP/UDP"}) {
      page << new QWidget;
      pages.addTab(page.back(), QString::fromUtf8(caption));
    }
    Set_Hint(page[0], 100);
    Set_Hint(page[1], 200);
    Set_Hint(page[3], 1100);
    // The second tab is hidden, so its hint, 200, must never be returned.
    pages.setTabVisible(1, false);
    // My_onShowHint below answers for the tab bar only while this handler is installed on pages.
    InstallShowHintHandler(&pages);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QTabBar* bar = pages.tabBar();

    QRect area;
    // When an area pointer is given, it receives the tab's rectangle, which the tip stays tied to.
    QCOMPARE(My_onShowHint(bar, bar->tabRect(0).center(), &area), HintText(100));
    QCOMPARE(area, bar->tabRect(0));
    QCOMPARE(My_onShowHint(bar, bar->tabRect(2).center()), QString());  // a page without a hint
    QCOMPARE(My_onShowHint(bar, bar->tabRect(3).center(), &area), HintText(1100));
    QCOMPARE(area, bar->tabRect(3));
    // The hidden tab gives nothing, wherever its old place was.
    for (int x = 0; x < bar->width(); x += 4)
      QVERIFY(My_onShowHint(bar, QPoint(x, bar->height() / 2)) != HintText(200));

    RestPointer(bar, bar->tabRect(3).center());
    QCOMPARE(ShownTip(), HintText(1100));
    RestPointer(bar, bar->tabRect(0).center());
    QCOMPARE(ShownTip(), HintText(100));
    // nullptr uninstalls the handler before pages goes away.
    InstallShowHintHandler(nullptr);
  }

  void gridColumnsShowTheirEditorsHints() {
    QWidget page;
    auto* grid = new QTableWidget(3, 5, &page);
    grid->setGeometry(0, 0, 500, 200);
    for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, 80);
    grid->setHorizontalHeaderLabels({QStringLiteral(u"№"), "Type", "Delay", "Name", "Part"});
    // The grid's own hint is the fallback for columns without one, for the space below the last
    // row and for the "№" header.
    Set_Hint(grid, 510);
    QLineEdit editor(&page);
    // The editor stays hidden; only its hint, 512, is used for column 2.
    editor.hide();
    Set_Hint(&editor, 512);
    SetColumnHint(grid, 1, 511);
    SetColumnEditor(grid, 2, &editor);
    // Column 3 gets 0, which gives an empty hint rather than the grid's own.
    SetColumnHint(grid, 3, 0);                      // an editor without a hint
    // A text set directly is returned as it is, carriage return included, without a table lookup.
    SetColumnHintText(grid, 4, "4\rlines");        // a text of its own
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget* cells = grid->viewport();
    auto cellCentre = [&](int row, int column) { return grid->visualRect(grid->model()->index(row, column)).center(); };

    QCOMPARE(My_onShowHint(cells, cellCentre(1, 0)), HintText(510));  // "№" column: the grid's own hint
    QRect area;
    QCOMPARE(My_onShowHint(cells, cellCentre(1, 1), &area), HintText(511));
    // The area is the cell's rectangle, not the whole column.
    QCOMPARE(area, grid->visualRect(grid->model()->index(1, 1)));
    QCOMPARE(My_onShowHint(cells, cellCentre(2, 2)), HintText(512));
    QCOMPARE(My_onShowHint(cells, cellCentre(0, 3)), QString());
    QCOMPARE(My_onShowHint(cells, cellCentre(0, 4)), QString("4\rlines"));
    // After clearing, column 1 falls back to the grid's hint. Its own hint is then set again so
    // that the header and resting checks below see 511.
    ClearColumnHint(grid, 1);  // the column lost its editor: the grid's hint again
    QCOMPARE(My_onShowHint(cells, cellCentre(1, 1)), HintText(510));
    SetColumnHint(grid, 1, 511);
    // Below the last row there is no cell: the grid's own hint.
    QCOMPARE(My_onShowHint(cells, QPoint(10, cells->height() - 2)), HintText(510));

    QHeaderView* header = grid->horizontalHeader();
    auto headerCentre = [&](int column) {
      return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    };
    QCOMPARE(My_onShowHint(header, headerCentre(0)), HintText(510));
    QCOMPARE(My_onShowHint(header, headerCentre(1)), HintText(511));

    // Resting the pointer shows the same texts that My_onShowHint returns.
    RestPointer(cells, cellCentre(1, 1));
    QCOMPARE(ShownTip(), HintText(511));
    RestPointer(cells, cellCentre(1, 0));
    QCOMPARE(ShownTip(), HintText(510));
  }

  void listItemsKeepTheirOwnTips() {
    QListWidget list;
    list.resize(200, 200);
    Set_Hint(&list, 16);
    list.addItem("config.ini");
    list.addItem("other.ini");
    // An item's own tool tip is shown instead of the list's hint; items without one fall back to
    // hint 16.
    list.item(0)->setToolTip("KTR7_dom.ini");
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QWidget* cells = list.viewport();
    QCOMPARE(My_onShowHint(cells, list.visualItemRect(list.item(0)).center()), QString("KTR7_dom.ini"));
    QCOMPARE(My_onShowHint(cells, list.visualItemRect(list.item(1)).center()), HintText(16));
  }

  void sharedHintWindow() {
    THintWindow& window = SharedHintWindow();
    // Every call returns the same object.
    QCOMPARE(&SharedHintWindow(), &window);  // one for the whole run
    const QString text = QStringLiteral(u"Длинное описание пункта, которое переносится по словам");
    // Measures the text wrapped to at most 120 pixels wide, starting at the origin. A height above
    // one line shows the text was wrapped.
    const QRect measured = window.CalcHintRect(120, text);
    QCOMPARE(measured.topLeft(), QPoint(0, 0));
    QVERIFY(measured.width() <= 120);
    QVERIFY(measured.height() > window.fontMetrics().height());  // wrapped

    // Adds 6 pixels of width and 2 of height to the measured size. ActivateHint places the window
    // exactly on the rectangle it is given.
    const QRect rect(100, 120, measured.width() + 6, measured.height() + 2);
    window.ActivateHint(rect, text);
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), rect);
    QCOMPARE(window.text(), text);

    // Suspension stops pop-up tips but still lets the description window show.
    SetHintsSuspended(true);  // the open list suspends pop-up hints, not its descriptions
    window.ActivateHint(rect, "next");
    QVERIFY(window.isVisible());
    SetHintsSuspended(false);

    // Hiding hints closes an open description window at once and stops new ones from showing until
    // hints are shown again.
    SetHintsHidden(true);  // the setting hides descriptions too
    QVERIFY(!window.isVisible());
    window.ActivateHint(rect, text);
    QVERIFY(!window.isVisible());
    SetHintsHidden(false);

    window.ActivateHint(rect, text);
    // ReleaseHint hides the window that ActivateHint showed.
    window.ReleaseHint();
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(HintsTest)
#include "hints_test.moc"
