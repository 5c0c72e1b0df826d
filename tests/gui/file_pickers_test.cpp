// The drive picker and the folder picker.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

#include "files/RemovableDrives.h"
#include "files/qt/TFormLogicalDisks.h"
#include "files/qt/TFormSelectPathTree.h"

namespace orv {

// A drive source the tests fill by hand, so the picker sees exactly the drives and labels each
// case needs. List gives the mount points as they stand, and Drives pairs each one with the label
// at the same position.
class ListedDrives : public RemovableDrives {
 public:
  // Mount points in the order the picker is expected to list them; an empty vector is the case
  // with no drive at all.
  std::vector<std::string> drives;
  std::vector<std::string> labels;  // by position; missing: no label
  std::vector<std::string> List() const override { return drives; }
  std::vector<RemovableDrive> Drives() const override {
    std::vector<RemovableDrive> out;
    // A drive past the end of labels gets an empty label. For example, drives {"/a", "/b"} with
    // labels {"x"} gives {"/a", "x"} and {"/b", ""}.
    for (std::size_t i = 0; i < drives.size(); ++i) out.push_back({drives[i], i < labels.size() ? labels[i] : ""});
    return out;
  }
};

// Presses a key on the widget that has the focus in the dialog.
void PressInDialog(QDialog& d, Qt::Key key) {
  // Falls back to the dialog itself when no child has the focus, so the key still reaches the
  // picker.
  QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
  QTest::keyClick(target, key);
}

// Drives TFormLogicalDisks and TFormSelectPathTree directly, without showing a main window.
class FilePickersTest : public QObject {
  Q_OBJECT

  static QStringList Lines(QListWidget* list) {
    // Collects the row texts in order, so that a whole list is checked in one QCOMPARE.
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }

 private slots:
  void DrivePickerListsTheDrivesInOrderWithTheFirstSelected() {
    ListedDrives drives;
    drives.drives = {"/media/user/D", "/media/user/My Disk"};
    drives.labels = {"", "ORVELA"};
    TFormLogicalDisks picker(drives);
    // FormShow is called before the list is read, as a showing of the picker would call it.
    picker.FormShow();
    auto* list = picker.findChild<QListWidget*>("ListBoxDisks");
    // By label and mount point; a volume without a label by its mount point.
    QCOMPARE(Lines(list), (QStringList{"/media/user/D", "ORVELA (/media/user/My Disk)"}));
    QVERIFY(picker.findChild<QPushButton*>("BtnOK")->isEnabled());
    // The focus starts on Отказаться even though Выбрать is enabled, so a bare Enter refuses; the
    // first row of the Enter table relies on this.
    QCOMPARE(picker.focusWidget(), picker.findChild<QPushButton*>("BtnCancel"));
    // ChosenDrive gives the mount point, not the line's text. Row 1 reads "ORVELA (/media/user/My
    // Disk)" but yields "/media/user/My Disk".
    QCOMPARE(picker.ChosenDrive(), QString("/media/user/D"));
    list->setCurrentRow(1);
    QCOMPARE(picker.ChosenDrive(), QString("/media/user/My Disk"));
    picker.findChild<QPushButton*>("BtnOK")->click();
    QCOMPARE(picker.result(), TFormLogicalDisks::kResultOk);
  }

  void DrivePickerWithoutDrivesOffersOnlyCancel() {
    ListedDrives drives;
    TFormLogicalDisks picker(drives);
    picker.FormShow();
    // The list says why it has nothing to choose, in a line that cannot be chosen.
    auto* list = picker.findChild<QListWidget*>("ListBoxDisks");
    QCOMPARE(Lines(list), QStringList{TFormLogicalDisks::NoDriveText()});
    // With no item flags the line can be neither selected nor enabled, so setCurrentRow(0) leaves
    // Выбрать disabled and nothing chosen.
    QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
    list->setCurrentRow(0);
    QVERIFY(!picker.findChild<QPushButton*>("BtnOK")->isEnabled());
    QCOMPARE(picker.ChosenDrive(), QString());
  }

  // A label comes first with the drive in parentheses. A single letter is taken as a drive letter
  // and gets a colon: "E" with "ORVELA" gives "ORVELA (E:)", and "F" alone gives "F:".
  void DriveLineNames_data() {
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");
    QTest::newRow("mount point and label") << "/media/user/ORVELA" << "ORVELA" << "ORVELA (/media/user/ORVELA)";
    QTest::newRow("mount point alone") << "/mnt/stick" << "" << "/mnt/stick";
    QTest::newRow("letter and label") << "E" << "ORVELA" << "ORVELA (E:)";
    QTest::newRow("letter alone") << "F" << "" << "F:";
  }
  void DriveLineNames() {
    QFETCH(QString, drive);
    QFETCH(QString, label);
    QFETCH(QString, line);
    QCOMPARE(TFormLogicalDisks::LineText(drive, label), line);
  }

  // Enter chooses a drive (and so writes to it) only from "Выбрать" itself:
  // not from the list, not after a look at the changes; Escape refuses.
  void EnterWritesOnlyFromTheChooseButton_data() {
    QTest::addColumn<QString>("focus");  // the widget focused before the key
    QTest::addColumn<int>("key");
    // Here 1 is what Выбрать ends the dialog with and 2 what Отказаться or Escape end it with, as
    // the rows below pair them.
    QTest::addColumn<int>("result");  // -1: the picker stays open
    // An empty focus keeps the focus the picker sets for itself, which is Отказаться.
    QTest::newRow("Enter at the start (on Отказаться)") << "" << int(Qt::Key_Return) << 2;
    QTest::newRow("Enter in the list") << "ListBoxDisks" << int(Qt::Key_Return) << -1;
    QTest::newRow("keypad Enter in the list") << "ListBoxDisks" << int(Qt::Key_Enter) << -1;
    QTest::newRow("Enter on Выбрать") << "BtnOK" << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape in the list") << "ListBoxDisks" << int(Qt::Key_Escape) << 2;
  }
  void EnterWritesOnlyFromTheChooseButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    ListedDrives drives;
    drives.drives = {"/a"};
    TFormLogicalDisks picker(drives);
    int seen = -1;
    // The zero-delay shot runs only once exec's event loop is running, so the key is pressed in a
    // shown, modal picker.
    QTimer::singleShot(0, &picker, [&] {
      if (!focus.isEmpty()) picker.findChild<QWidget*>(focus)->setFocus();
      PressInDialog(picker, Qt::Key(key));
      // Lets the key's effects be handled before the picker's visibility is read.
      QApplication::processEvents();
      // 99 is a code neither button gives, so a picker the key left open is told apart from one it
      // closed.
      if (picker.isVisible()) picker.done(99);  // still open: the key did nothing
    });
    seen = picker.exec();
    QCOMPARE(seen, result == -1 ? 99 : result);
  }

  // Moving the selection chooses nothing by itself: Cancel leaves ChosenDrive empty even with row
  // 1 current.
  void CancelAfterMovingTheSelectionChoosesNothing() {
    ListedDrives drives;
    drives.drives = {"/a", "/b"};
    TFormLogicalDisks picker(drives);
    picker.FormShow();
    picker.findChild<QListWidget*>("ListBoxDisks")->setCurrentRow(1);
    picker.findChild<QPushButton*>("BtnCancel")->click();
    QCOMPARE(picker.result(), TFormLogicalDisks::kResultCancel);
    QCOMPARE(picker.ChosenDrive(), QString());
  }

  // Shown for real, the picker reads the drives again each time.
  void ShowingRefillsTheList() {
    ListedDrives drives;
    drives.drives = {"/a"};
    TFormLogicalDisks picker(drives);
    // The drives change between showings. A seen count equal to the new count proves the list was
    // read again, and ChosenDrive equal to the first drive shows that the first row is selected
    // afresh.
    for (const auto& now : {std::vector<std::string>{"/a"}, std::vector<std::string>{"/b", "/c"}}) {
      drives.drives = now;
      QStringList seen;
      QTimer::singleShot(0, &picker, [&] {
        seen = Lines(picker.findChild<QListWidget*>("ListBoxDisks"));
        picker.findChild<QPushButton*>("BtnOK")->click();
      });
      QCOMPARE(picker.exec(), TFormLogicalDisks::kResultOk);
      QCOMPARE(seen.size(), int(now.size()));
      QCOMPARE(picker.ChosenDrive(), QString::fromStdString(now.front()));
    }
  }

  void FolderTreeListsSubFoldersLazilyAndSorted() {
    QTemporaryDir tmp;
    QDir root(tmp.path());
    // Here alpha holds a subfolder while beta, gamma and empty hold none. The file created below
    // checks that files are not listed as folders.
    for (const char* d : {"beta", "alpha/inner", "gamma", "empty"}) QVERIFY(root.mkpath(d));
    QFile file(root.filePath("file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // A single root of the Removable kind, with no parent widget.
    TFormSelectPathTree picker({{tmp.path(), TFormSelectPathTree::RootKind::Removable}}, nullptr);
    auto* tree = picker.findChild<QTreeWidget*>("TV_Path");
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    QCOMPARE(top->childCount(), 0);  // nothing is read before the node is opened
    QCOMPARE(top->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(picker.Path(), QString("<none>"));

    // Collapsing and expanding twice gives the same four names, so a second opening replaces the
    // children rather than adding to them.
    for (int round = 0; round < 2; ++round) {  // opening again lists afresh, without doubles
      top->setExpanded(false);
      top->setExpanded(true);
      QStringList names;
      for (int i = 0; i < top->childCount(); ++i) names << top->child(i)->text(0);
      QCOMPARE(names, (QStringList{"alpha", "beta", "empty", "gamma"}));
    }
    QCOMPARE(top->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);      // alpha/inner
    QCOMPARE(top->child(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);  // beta is empty

    tree->setCurrentItem(top->child(0));
    // A folder's Path is the root path plus each name, each followed by a slash: tmp + "/alpha/".
    QCOMPARE(picker.Path(), tmp.path() + "/alpha/");
    top->child(0)->setExpanded(true);
    tree->setCurrentItem(top->child(0)->child(0));
    QCOMPARE(picker.Path(), tmp.path() + "/alpha/inner/");
  }

  void AFolderGoneBeforeItIsOpenedHasNoChildren() {
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("gone/sub"));
    TFormSelectPathTree picker({{tmp.path(), TFormSelectPathTree::RootKind::Fixed}}, nullptr);
    QTreeWidgetItem* top = picker.findChild<QTreeWidget*>("TV_Path")->topLevelItem(0);
    top->setExpanded(true);
    // The folder goes after its parent was listed but before it is opened itself, so the listing
    // meets a folder that no longer exists.
    QVERIFY(QDir(tmp.filePath("gone")).removeRecursively());
    top->child(0)->setExpanded(true);
    QCOMPARE(top->child(0)->childCount(), 0);
  }

  void NodePathsFromTheRootDown() {
    QTreeWidgetItem slash(QStringList{"/"});
    auto* etc = new QTreeWidgetItem(&slash, QStringList{"etc"});
    QTreeWidgetItem mount(QStringList{"/media/user/STICK"});
    auto* data = new QTreeWidgetItem(&mount, QStringList{"Data"});
    // NodePath joins item texts from the root down with a slash after each. A root that is already
    // "/" is not doubled, so "/" then "etc" gives "/etc/".
    QCOMPARE(TFormSelectPathTree::NodePath(&slash), QString("/"));
    QCOMPARE(TFormSelectPathTree::NodePath(etc), QString("/etc/"));
    QCOMPARE(TFormSelectPathTree::NodePath(data), QString("/media/user/STICK/Data/"));
  }

  void OkWithoutSelectionGivesNoneAndTheTreeStaysBetweenShowings() {
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("a"));
    TFormSelectPathTree picker({{tmp.path(), TFormSelectPathTree::RootKind::Fixed}}, nullptr);
    QTimer::singleShot(0, &picker, [&] { picker.findChild<QPushButton*>("BtnOK")->click(); });
    QCOMPARE(picker.exec(), TFormSelectPathTree::kResultOk);
    QCOMPARE(picker.Path(), QString("<none>"));

    auto* tree = picker.findChild<QTreeWidget*>("TV_Path");
    tree->topLevelItem(0)->setExpanded(true);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTimer::singleShot(0, &picker, [&] {
      QCOMPARE(picker.focusWidget(), picker.findChild<QPushButton*>("BtnCancel"));
      picker.findChild<QPushButton*>("BtnCancel")->click();
    });
    QCOMPARE(picker.exec(), TFormSelectPathTree::kResultCancel);
    QCOMPARE(picker.Path(), tmp.path() + "/a/");  // kept for the next showing
  }

#ifdef Q_OS_WIN
  // Windows: the drive letters that hold a volume, the system's drive fixed;
  // the removable drive that ./test makes in Wine's prefix is one, and its
  // drive letter over a folder that is gone is not.
  void SystemRootsAreTheDriveLetters() {
    // Each root must be a single capital letter with ":/", and C:/ must be of the Fixed kind.
    const auto roots = TFormSelectPathTree::SystemRoots();
    QStringList paths;
    for (const auto& root : roots) {
      QVERIFY2(QRegularExpression("^[A-Z]:/$").match(root.path).hasMatch(), qPrintable(root.path));
      paths << root.path;
      if (root.path == "C:/") QVERIFY(root.kind == TFormSelectPathTree::RootKind::Fixed);
    }
    QVERIFY2(paths.contains("C:/"), qPrintable(paths.join(' ')));
    const QString removable = qEnvironmentVariable("ORV_TEST_REMOVABLE_DRIVE");
    const QString gone = qEnvironmentVariable("ORV_TEST_GONE_DRIVE");
    // The removable and vanished test drives come from the environment; without both the rest is
    // skipped.
    if (removable.isEmpty() || gone.isEmpty()) QSKIP("no test drives (scripts/windows-test.sh makes them)");
    const auto at = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.path == removable + ":/"; });
    QVERIFY2(at != roots.end(), qPrintable(paths.join(' ')));
    QVERIFY(at->kind == TFormSelectPathTree::RootKind::Removable);
    QVERIFY(!paths.contains(gone + ":/"));
  }
#else
  // Outside Windows only the first root is pinned: "/".
  void SystemRootsBeginWithTheFileSystemRoot() {
    const auto roots = TFormSelectPathTree::SystemRoots();
    QVERIFY(!roots.isEmpty());
    QCOMPARE(roots.first().path, QString("/"));
  }
#endif
};

}  // namespace orv

// QTEST_MAIN creates the application object that the dialogs need and runs every private slot of
// the test.
QTEST_MAIN(orv::FilePickersTest)
#include "file_pickers_test.moc"
