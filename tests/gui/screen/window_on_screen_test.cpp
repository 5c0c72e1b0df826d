// The real main window on a real screen (an X server on Linux; under Wine,
// the Windows platform on the same X server): a configuration named on the
// command line opens with its name in the title, the window lies inside the
// screen, every tab shows its page with Cyrillic text drawn in a font that
// has the letters, and saving through the window writes the configuration.
//
// With ORV_WINDOW_REPORT_DIR set, the program also leaves there what the
// Windows test compares with the Linux build's: structure.txt (per tab, its
// caption and the names of the controls shown on it), fonts.txt, tab-N.png,
// and saved.ini, the file the window saved.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "editor/TFormMain.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;

namespace {

QString ReportDir() { return qEnvironmentVariable("ORV_WINDOW_REPORT_DIR"); }

void WriteReport(const QString& name, const QByteArray& bytes) {
  if (ReportDir().isEmpty()) return;
  QDir().mkpath(ReportDir());
  QFile f(ReportDir() + "/" + name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qWarning("cannot write %s", qPrintable(name));
}

// The names of the controls that the page shows, sorted, with the text that
// each field shows: what a user sees on the tab, independent of fonts and
// pixel sizes.
QStringList ShownControls(QWidget* page) {
  QStringList names;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith("qt_") || !w->isVisibleTo(page)) continue;
    if (auto* field = qobject_cast<QLineEdit*>(w))
      names << name + "=" + field->displayText();
    else
      names << name;
  }
  names.sort();
  names.removeDuplicates();
  return names;
}

// True when the picture holds drawn content: more than a few colours, and
// dark pixels of text somewhere.
bool LooksDrawn(const QImage& image, QString* why) {
  QSet<QRgb> colours;
  int dark = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (colours.size() < 64) colours.insert(p);
      if (qGray(p) < 96) ++dark;
    }
  *why = QStringLiteral("%1 colours, %2 dark pixels").arg(colours.size()).arg(dark);
  return colours.size() >= 3 && dark >= 50;
}

// The fields on the page whose text is not drawn: a field showing text has
// pixels of it that stand out from its background, the commonest shade,
// greyed text included (a font whose lines are taller than the field draws
// none).
QStringList FieldsWithoutInk(QWidget* page) {
  QStringList blank;
  for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
    if (!field->isVisibleTo(page) || field->displayText().trimmed().isEmpty()) continue;
    const QImage image = field->grab(field->rect().adjusted(3, 3, -3, -3)).toImage();
    int shades[256] = {};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ++shades[qGray(image.pixel(x, y))];
    const int background = int(std::max_element(std::begin(shades), std::end(shades)) - std::begin(shades));
    int ink = 0;
    for (int g = 0; g < 256; ++g)
      if (std::abs(g - background) > 40) ink += shades[g];
    if (ink < 5) blank << field->objectName();
  }
  return blank;
}

}  // namespace

class WindowOnScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { orv::ui::ClearTestAnswers(); }

  void opensTheNamedFileInsideTheScreenAndShowsEveryTab() {
    MainWindowHarness h;
    const QString config = h.Path("config.ini");
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", config));
    TFormMain& form = h.Start({config});
    QTest::qWait(200);

    QVERIFY2(form.windowTitle().contains("config.ini"), qPrintable(form.windowTitle()));
    const QRect area = form.screen()->availableGeometry();
    QVERIFY2(area.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside the screen's %5x%6")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())
                            .arg(area.width())
                            .arg(area.height())));

    // The font the tabs are drawn in has every Cyrillic letter of their captions.
    QTabWidget* tabs = form.Pages();
    const QFont font = tabs->tabBar()->font();
    const QFontMetrics metrics(font);
    QString captions;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) captions += tabs->tabText(i);
    QVERIFY(std::any_of(captions.begin(), captions.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }));
    QString missing;
    for (QChar c : captions)
      if (c.script() == QChar::Script_Cyrillic && !metrics.inFont(c)) missing += c;
    QVERIFY2(missing.isEmpty(), qPrintable(QFontInfo(font).family() + " lacks " + missing));
    WriteReport("fonts.txt", (QFontInfo(font).family() + " " + QString::number(QFontInfo(font).pointSizeF()) + "pt, " +
                              QGuiApplication::platformName() + ", style " + QApplication::style()->name() + "\n")
                                 .toUtf8());

    QByteArray structure;
    int shown = 0;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QTest::qWait(50);
      QWidget* page = tabs->currentWidget();
      QVERIFY(page && page->isVisible());
      const QStringList names = ShownControls(page);
      QVERIFY2(!names.isEmpty(), qPrintable(tabs->tabText(i) + ": " + names.join(' ')));
      QString why;
      QVERIFY2(LooksDrawn(page->grab().toImage(), &why), qPrintable(tabs->tabText(i) + ": " + why));
      const QStringList blank = FieldsWithoutInk(page);
      QVERIFY2(blank.isEmpty(), qPrintable(tabs->tabText(i) + ": no text drawn in " + blank.join(' ')));
      if (!ReportDir().isEmpty())
        form.grab().save(ReportDir() + QStringLiteral("/tab-%1.png").arg(i, 2, 10, QChar('0')));
      structure += (tabs->tabText(i) + "\t" + names.join(' ') + "\n").toUtf8();
      ++shown;
    }
    QVERIFY(shown >= 10);
    WriteReport("structure.txt", structure);
  }

  // "Сохранить" through the window's own save dialog, then its message.
  void savesThroughTheWindow() {
    MainWindowHarness h;
    const QString config = h.Path("config.ini");
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", config));
    h.Start({config});
    const QString target = h.Path("saved.ini");
    QStringList shown;
    orv::testing::AnswerSaveDialog(target, &shown);
    QTest::mouseClick(h.Find<QPushButton>("B_Save"), Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"save dialog", "orv::ui::TFormOkMessage"}));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.size() > 1000);
    WriteReport("saved.ini", bytes);
  }
};

QTEST_MAIN(WindowOnScreenTest)
#include "window_on_screen_test.moc"
