// Qt's own texts in Russian: the program loads Qt's Russian translation
// whatever the locale, so Qt's dialogs speak the program's language.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/QtTranslations.h"

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

  // A folder without the translation: nothing is loaded, Qt stays English.
  void withoutTheTranslationQtStaysEnglish() {
    QTemporaryDir empty;
    qputenv("ORV_QT_TRANSLATIONS", empty.path().toUtf8());
    QVERIFY(!orv::ui::InstallQtTranslations());
    qunsetenv("ORV_QT_TRANSLATIONS");
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancel"));
  }

  // Qt's translations folder (Debian's qt6-translations-l10n) under an
  // English locale: the buttons and the file dialog speak Russian.
  void qtDialogsSpeakRussianWhateverTheLocale() {
    QVERIFY2(orv::ui::InstallQtTranslations(), qPrintable(orv::ui::QtTranslationsFolder()));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral(u"Отмена"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    QVERIFY(lookIn);
    QVERIFY2(lookIn->text() != "Look in:" && !lookIn->text().isEmpty(), qPrintable(lookIn->text()));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
