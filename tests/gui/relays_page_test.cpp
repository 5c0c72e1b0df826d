// The Relays page in the real window: loading, the mode switches that repair
// the run time and the partitions and change the partition editor, the check
// list and the single-choice list of partitions, storing and the check.

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include "editor/RelePage.h"
#include "editor/grid/GridEditors.h"
#include "model/Cp1251.h"
#include "support/GridDriver.h"
#include "support/MainWindowHarness.h"
#include "ui/HintDisplay.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::grid::EditorKind;
using orv::grid::TGridCheckList;
using orv::grid::TStringGrid;
using orv::testing::AnswerAndRecord;
using orv::testing::ChooseInCell;
using orv::testing::MainWindowHarness;
using orv::testing::OpenCell;
using orv::testing::TypeInCell;

namespace {

// Starts the real main window on the given configuration text and shows the Relays page, so every
// test sees the relay grid as a user does; `h` owns the window, and `form` and `grid` point into
// it.
struct Relays {
  MainWindowHarness h;
  TFormMain* form = nullptr;
  TStringGrid* grid = nullptr;

  // The configuration is written before Start, so the window loads this text when it opens.
  explicit Relays(const char* config) {
    h.WriteConfig("config.ini", config);
    form = &h.Start();
    form->Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Rele"));
    grid = h.Find<TStringGrid>("SG_Reles");
  }
  orv::T_Command_DEVICE& Device() { return form->Device(); }
  // Returns the kind of the partition cell's editor, or null when that cell has none. The kind is
  // copied into a function-static, so the pointer stays valid only until the next call. Tests call
  // it twice in one expression, which works because both calls read the same cell.
  EditorKind* PartEditorKind() {
    static EditorKind kind;
    orv::grid::TGridEditor* e = grid->CellEditor(3, 1);
    if (!e) return nullptr;
    kind = e->Kind();
    return &kind;
  }
  QString Mode() const { return orv::testing::NameOf(grid->Cell(1, 1)); }
  // Grabs what the viewport has painted and samples one pixel in from the left and bottom edges of
  // cell (0,1). This reads the colour drawn for the first relay's row.
  QColor Colour() const {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->CellRect(0, 1);
    return image.pixel(cell.left() + 1, cell.bottom() - 1);
  }
};

}  // namespace

class RelaysPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The configuration holds mode 3 with a run time of 120, partitions 2 and 4, and tb-0. With tb-0
  // the tamper box starts unticked. Ticking it and then calling UnLoad_All makes Get_tb true, so
  // the tick reaches the device only through UnLoad_All.
  void loadsModeTimePartitionsAndSwitches() {
    Relays z("rm-3.120\r\nrz-2,4\r\nbr-1\r\ntb-0\r\n");
    QCOMPARE(z.grid->Cell(1, 0), orv::ui::FromUtf8("Тип реле"));
    QCOMPARE(z.grid->Cell(2, 0), orv::ui::FromUtf8("Время работы(сек.)"));
    QCOMPARE(z.grid->Cell(3, 0), orv::ui::FromUtf8("Разделы"));
    QCOMPARE(z.Mode(), orv::ui::FromUtf8("ЛАМПА(охрана)"));
    QCOMPARE(z.grid->Cell(2, 1), QString("120"));
    QCOMPARE(z.grid->Cell(3, 1), QString("2,4"));
    QVERIFY(z.PartEditorKind() && *z.PartEditorKind() == EditorKind::CheckList);
    QCOMPARE(z.Colour(), orv::grid::kGreen);
    QVERIFY(z.h.Find<QCheckBox>("CB_Rele_ActiveKTS")->isChecked());
    QVERIFY(!z.h.Find<QCheckBox>("CB_Rele_ActiveTamper")->isChecked());
    z.h.Find<QCheckBox>("CB_Rele_ActiveTamper")->setChecked(true);
    z.form->UnLoad_All();
    QVERIFY(z.Device().Get_tb());
    QCOMPARE(z.grid->height(), z.grid->RowsHeight());
    const QVariantList hints = z.grid->property(orv::ui::kColumnHintsProperty).toList();
    QCOMPARE(hints.value(1).toInt(), 611);
    QCOMPARE(hints.value(2).toInt(), 612);
    QCOMPARE(hints.value(3).toInt(), 613);
  }

  // The relay starts with partitions {2,4}. Choosing the lock mode keeps only 2, clears the run
  // time and takes away its editor, and turns the partitions editor into a drop-down. Choosing SMS
  // control then empties the partitions and leaves neither cell editable.
  void lockModeKeepsTheLowestPartitionAndSmsControlClearsAll() {
    Relays z("rm-3.120\r\nrz-2,4\r\n");
    QVERIFY(ChooseInCell(z.grid, 1, 1, orv::ui::FromUtf8("ЗАМОК")));
    // A PartitionSet holds one bit per partition number, so 1u << 2 is partition 2 alone.
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(1u << 2));
    QCOMPARE(z.grid->Cell(3, 1), QString("2"));
    QVERIFY(z.PartEditorKind() && *z.PartEditorKind() == EditorKind::DropDown);
    QCOMPARE(z.grid->Cell(2, 1), QString());
    QVERIFY(!z.grid->CellEditor(2, 1));
    QCOMPARE(z.Device().Get_rm2(1), 0);
    QCOMPARE(z.Colour(), orv::grid::kLightBlue);
    // The single-choice list opens on the cell's partition and stores one.
    QVERIFY(ChooseInCell(z.grid, 3, 1, "4"));
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(1u << 4));
    QCOMPARE(z.grid->Cell(3, 1), QString("4"));

    QVERIFY(ChooseInCell(z.grid, 1, 1, orv::ui::FromUtf8("управление SMS")));
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(0));
    QCOMPARE(z.grid->Cell(3, 1), QString());
    QVERIFY(!z.grid->CellEditor(3, 1));
    QVERIFY(!z.grid->CellEditor(2, 1));
    QVERIFY(!OpenCell(z.grid, 3, 1));
    QCOMPARE(z.Colour(), orv::grid::WindowColor());
  }

  // Here the run time and the partitions load empty. Choosing siren-1 gives rm1 the value 4, a run
  // time of 90 and partition 1.
  void sirenAfterSmsControlGetsDefaultTimeAndPartitionOne() {
    Relays z("rm-0.0\r\nrz-\r\n");
    QCOMPARE(z.grid->Cell(2, 1), QString());
    QVERIFY(ChooseInCell(z.grid, 1, 1, orv::ui::FromUtf8("СИРЕНА-1(охрана)")));
    QCOMPARE(z.Device().Get_rm1(1), 4);
    QCOMPARE(z.Device().Get_rm2(1), 90);
    QCOMPARE(z.grid->Cell(2, 1), QString("90"));
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(1u << 1));
    QCOMPARE(z.grid->Cell(3, 1), QString("1"));
    QVERIFY(z.PartEditorKind() && *z.PartEditorKind() == EditorKind::CheckList);
  }

  // A typed 0 is stored as it is, and only Check_All rejects it. When the message is answered with
  // kResultFix, the check fails and leaves the page and cell (2,1) current. When it is answered
  // with kResultContinue, the check passes and the run time becomes 90.
  void zeroRunTimeIsStoredAndFailsTheCheck() {
    Relays z("rm-1.60\r\nks1-k\r\n");
    QVERIFY(TypeInCell(z.grid, 2, 1, "0"));
    QCOMPARE(z.Device().Get_rm2(1), 0);
    QCOMPARE(z.grid->Cell(2, 1), QString("0"));
    QList<QStringList> shown;
    // The answer queued here is given to the message that Check_All shows, and that message's
    // texts are collected in `shown`.
    AnswerAndRecord(orv::ui::TFormErrorMessage::kResultFix, &shown);
    QVERIFY(!z.form->Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Недопустимая величина времени работы реле.")));
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Время работы может быть задано в диапазоне 1..999 секунд")));
    QVERIFY(shown[0].contains("B_Default"));
    QCOMPARE(z.form->Pages()->currentWidget(), z.h.Find<QWidget>("Tab_Rele"));
    QCOMPARE(z.grid->currentColumn(), 2);
    QCOMPARE(z.grid->currentRow(), 1);
    AnswerAndRecord(orv::ui::TFormErrorMessage::kResultContinue, &shown);
    QVERIFY(z.form->Check_All());
    QCOMPARE(z.Device().Get_rm2(1), 90);
    QCOMPARE(z.grid->Cell(2, 1), QString("90"));
  }

  // The list opens with partitions 1 and 3 marked. Space unmarks item 1, two Downs move to item 3,
  // and Space unmarks it. Storing no partitions is allowed, and the set stays empty until the mode
  // changes. Switching to siren-2 then gives partition 1, while the run time of 30 is kept.
  void unmarkingEveryPartitionStoresEmptyUntilTheNextModeChange() {
    Relays z("rm-2.30\r\nrz-1,3\r\n");
    auto* list = static_cast<TGridCheckList*>(OpenCell(z.grid, 3, 1));
    QVERIFY(list && list->Kind() == EditorKind::CheckList);
    QCOMPARE(list->Marked(), (std::vector<int>{1, 3}));
    QTest::keyClick(list, Qt::Key_Space);  // item 1
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);   // item 3
    QTest::keyClick(list, Qt::Key_Escape);  // keeps the marks, like Enter
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(0));
    QCOMPARE(z.grid->Cell(3, 1), QString());
    QVERIFY(z.PartEditorKind() && *z.PartEditorKind() == EditorKind::CheckList);
    QVERIFY(ChooseInCell(z.grid, 1, 1, orv::ui::FromUtf8("СИРЕНА-2(охрана)")));
    QCOMPARE(z.Device().RelayPartitions(1), orv::PartitionSet(1u << 1));
    QCOMPARE(z.grid->Cell(3, 1), QString("1"));
    QCOMPARE(z.grid->Cell(2, 1), QString("30"));  // a set run time stays
  }
};

QTEST_MAIN(RelaysPageTest)
#include "relays_page_test.moc"
