// The window builds each editable page when it is first shown: pages not
// built yet lose no item, show the configuration loaded last, and are built
// by a check that goes to one of their controls.

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "editor/TFormMain.h"
#include "editor/rules/PageOrder.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "support/MainWindowHarness.h"
#include "support/TempFolder.h"

using orv::TFormMain;
using orv::rules::PageId;
using orv::testing::AnswerAndRecord;
using orv::testing::MainWindowHarness;

namespace {

// The bytes a save writes for the text read straight into a configuration.
std::string Normalised(const std::string& text) {
  orv::T_Command_DEVICE device;
  orv::LoadConfigurationText(device, text);
  return orv::ConfigurationBytes(device);
}

// Counts the paint events a widget receives while it lives.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

QLineEdit* ModeCount(TFormMain& form) { return form.findChild<QLineEdit*>("E_Mode_SIM_CountConect"); }

}  // namespace

class LazyPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The very first start also builds the page that sets the frame's size; a
  // start with the page area remembered builds the shown page alone.
  void startUpBuildsOnlyTheShownPageAndStoringLosesNothing() {
    MainWindowHarness h;
    const std::string full = orv::test::ReadBytes(ORV_FIXTURES_DIR "/full.ini");
    QVERIFY(!full.empty());
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", h.Path("config.ini")));
    for (const bool remembered : {false, true}) {
      TFormMain& form = h.Start();
      for (PageId id : orv::rules::kRedrawOrder) {
        const bool built = id == PageId::Common || (!remembered && id == TFormMain::kFramePage);
        QVERIFY2(bool(form.BuiltPage(id)) == built, orv::rules::InfoOf(id).ObjectName.data());
      }
      QVERIFY(!ModeCount(form));
      form.UnLoad_All();
      QCOMPARE(orv::ConfigurationBytes(form.Device()), Normalised(full));
      if (!remembered) form.close();  // remembers the page area
    }
    TFormMain& form = h.Form();
    form.BuildAllPages();
    form.UnLoad_All();
    QCOMPARE(orv::ConfigurationBytes(form.Device()), Normalised(full));
  }

  // A tab switch paints the page once, on its first visit as on later ones:
  // a page built when shown changes the size hints up to the window, and
  // laying those out after the first paint painted the whole page again.
  void everyVisitPaintsThePageOnce() {
    MainWindowHarness h;
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", h.Path("config.ini")));
    TFormMain& form = h.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTabWidget* tabs = form.Pages();
    QTest::qWait(50);
    for (const char* visit : {"first visit", "later visit"})
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || i == tabs->currentIndex()) continue;
        QWidget* tab = tabs->widget(i);
        PaintCounter paints(tab);
        tabs->setCurrentIndex(i);
        QTest::qWait(80);  // every pass of the event loop that follows
        QVERIFY2(paints.count == 1, qPrintable(QString("%1 of %2: %3 paints")
                                                   .arg(visit, tab->objectName())
                                                   .arg(paints.count)));
      }
  }

  // The largest pages are built while the window is idle after start-up,
  // one at a time, and then show the loaded configuration like any page.
  void theLargestPagesAreBuiltAheadWhileTheWindowIsIdle() {
    MainWindowHarness h;
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", h.Path("config.ini")));
    TFormMain& form = h.Start();
    form.close();  // remembers the page area: the next start builds no page for the frame
    TFormMain& again = h.Start();
    for (PageId id : TFormMain::kBuiltAhead) QVERIFY(!again.BuiltPage(id));
    QVERIFY(!again.BuiltPage(PageId::Mode));
    const int last = TFormMain::kBuildAheadDelayMs + TFormMain::kBuildAheadGapMs * int(std::size(TFormMain::kBuiltAhead));
    QTRY_VERIFY_WITH_TIMEOUT(again.BuiltPage(TFormMain::kBuiltAhead[std::size(TFormMain::kBuiltAhead) - 1]),
                             last + 2000);
    for (PageId id : TFormMain::kBuiltAhead) QVERIFY2(again.BuiltPage(id), orv::rules::InfoOf(id).ObjectName.data());
    QVERIFY(!again.BuiltPage(PageId::Mode));  // the others still when first shown
    again.UnLoad_All();
    const std::string full = orv::test::ReadBytes(ORV_FIXTURES_DIR "/full.ini");
    QCOMPARE(orv::ConfigurationBytes(again.Device()), Normalised(full));
  }

  void aPageFirstShownAfterALoadShowsTheLoadedValuesAtOnce() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ca-7\r\n");
    TFormMain& form = h.Start();
    form.LoadConfigurationText("ca-9\r\n");
    form.Pages()->setCurrentWidget(form.findChild<QWidget*>("Tab_Mode"));
    QVERIFY(form.BuiltPage(PageId::Mode));
    QLineEdit* count = ModeCount(form);
    QVERIFY(count);
    QCOMPARE(count->text(), QString("9"));
    QVERIFY(count->isVisible());  // without waiting for the event loop
  }

  void checksReachPagesNotBuiltYet() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-key\r\ncb1-5.*100#\r\n");  // passes every check
    TFormMain& form = h.Start();
    form.Device().Set_ca(0);
    QList<QStringList> shown;
    AnswerAndRecord(1, &shown);  // default: the page stays unbuilt
    QVERIFY(form.Check_All());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(form.Device().Get_ca(), 3);
    QVERIFY(!form.BuiltPage(PageId::Mode));

    form.Device().Set_ca(0);
    AnswerAndRecord(4, &shown);  // fix: the page is built and its control focused
    QVERIFY(!form.Check_All());
    QVERIFY(form.BuiltPage(PageId::Mode));
    QCOMPARE(form.Pages()->currentWidget(), form.findChild<QWidget*>("Tab_Mode"));
    QCOMPARE(ModeCount(form)->text(), QString("0"));
    QCOMPARE(h.FocusAfterModal(), static_cast<QWidget*>(ModeCount(form)));
  }

  // The frame has one size on every tab from the very first start (nothing
  // remembered), and the next start, with the page area remembered, keeps it.
  void theFrameKeepsOneSizeOnEveryTabFromTheFirstStart() {
    QTemporaryDir dir;
    orv::TFormMainOptions options;
    options.WorkingDirectory = dir.path();
    options.SettingsFile = dir.filePath("settings.ini");
    QList<QSize> sizes[2];
    for (QList<QSize>& seen : sizes) {
      TFormMain form(options);
      form.show();
      QTabWidget* tabs = form.Pages();
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        seen << form.size();
      }
      form.close();
    }
    QVERIFY(!QSettings(options.SettingsFile, QSettings::IniFormat).value("PageArea").toString().isEmpty());
    for (const QList<QSize>& seen : sizes) QCOMPARE(seen.count(sizes[0].first()), seen.size());
    QCOMPARE(sizes[1].first(), sizes[0].first());
  }

  // With a remembered page area larger than every page, each page keeps its
  // compact layout: no group is stretched past its own height.
  void pagesKeepTheirCompactLayoutInALargerRememberedArea() {
    QTemporaryDir dir;
    orv::TFormMainOptions options;
    options.WorkingDirectory = dir.path();
    options.SettingsFile = dir.filePath("settings.ini");
    QString fontKey;
    {
      TFormMain form(options);
      form.show();
      form.close();
      fontKey = QSettings(options.SettingsFile, QSettings::IniFormat).value("PageArea").toString().section(',', 2);
    }
    QVERIFY(!fontKey.isEmpty());
    QSettings(options.SettingsFile, QSettings::IniFormat).setValue("PageArea", "1100,700," + fontKey);
    TFormMain form(options);
    form.show();
    QTabWidget* tabs = form.Pages();
    int groups = 0;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      QWidget* page = tabs->currentWidget();
      QVERIFY(page->height() >= 700);
      for (QGroupBox* group : page->findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(page)) continue;
        ++groups;
        QVERIFY2(group->height() <= group->sizeHint().height(),
                 qPrintable(group->objectName() + ": " + QString::number(group->height()) + " high, " +
                            QString::number(group->sizeHint().height()) + " needed"));
      }
    }
    QVERIFY(groups > 10);
  }

  void aRememberedAreaForAnotherFontOrBrokenIsIgnored_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("another font") << "2000,1500,Serif,30@96x96";
    QTest::newRow("no numbers") << "abc";
    QTest::newRow("empty") << "";
  }
  void aRememberedAreaForAnotherFontOrBrokenIsIgnored() {
    QFETCH(QString, stored);
    QTemporaryDir dir;
    orv::TFormMainOptions options;
    options.WorkingDirectory = dir.path();
    options.SettingsFile = dir.filePath("settings.ini");
    QSize plain;
    {
      TFormMain form(options);
      form.show();
      plain = form.size();
    }
    {
      QSettings settings(options.SettingsFile, QSettings::IniFormat);
      settings.setValue("PageArea", stored);
    }
    TFormMain form(options);
    form.show();
    QCOMPARE(form.size(), plain);
  }
};

QTEST_MAIN(LazyPagesTest)
#include "lazy_pages_test.moc"
