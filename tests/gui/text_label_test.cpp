// TTextLabel gives the size hints QLabel gives, for the labels it measures
// itself (plain text without wrapping, in any font, alignment and margins,
// after its text or font changed) and for those it leaves to QLabel.

#include <QFont>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "ui/TTextLabel.h"

using orv::ui::TTextLabel;

namespace {

using Setup = std::function<void(QLabel&)>;

}  // namespace

// Registers the std::function alias so that addColumn<Setup> and QFETCH can carry a setup lambda
// as row data.
Q_DECLARE_METATYPE(Setup)

class TextLabelTest : public QObject {
  Q_OBJECT

 private slots:
  // Every row pairs a text with a setup that is applied in the same way to a plain QLabel and to a
  // TTextLabel.
  void hintsAreQLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");
    // A no-op setup, for rows that differ only in their text.
    const Setup none = [](QLabel&) {};
    // Measured by TTextLabel.
    QTest::newRow("Latin") << QStringLiteral("LAN") << none;
    // The trailing blanks must count towards the width exactly as QLabel counts them.
    QTest::newRow("Cyrillic, trailing blanks") << QStringLiteral("Номер телефона SIM-карты №1  ") << none;
    QTest::newRow("long") << QStringLiteral("Порог оповещения о низком балансе счета единиц тарификации (0..48) ")
                          << none;
    // The newline gives two lines, so the height and the longer second line are both compared.
    QTest::newRow("two lines") << QStringLiteral("Первая строка\nвторая, длиннее первой") << none;
    // A null QString, which also checks the hints of an empty label.
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("right to left") << QStringLiteral("שלום עולם") << none;
    QTest::newRow("tab") << QStringLiteral("a\tb") << none;
    QTest::newRow("contents margins") << QStringLiteral("Ключ")
                                      << Setup([](QLabel& l) { l.setContentsMargins(3, 1, 7, 2); });
    QTest::newRow("right aligned") << QStringLiteral("Ключ")
                                   << Setup([](QLabel& l) { l.setAlignment(Qt::AlignRight); });
    QTest::newRow("centred") << QStringLiteral("Ключ шифрования")
                             << Setup([](QLabel& l) { l.setAlignment(Qt::AlignCenter); });
    QTest::newRow("large bold font") << QStringLiteral("Контроль баланса") << Setup([](QLabel& l) {
      QFont f = l.font();
      f.setPointSize(17);
      f.setBold(true);
      l.setFont(f);
    });
    QTest::newRow("minimum height") << QStringLiteral("Ключ") << Setup([](QLabel& l) { l.setMinimumHeight(40); });
    // A buddy without "&" in the text has no mnemonic. The line edit's parent is the window,
    // because each label was created with the window as its parent.
    QTest::newRow("buddy without mnemonic")
        << QStringLiteral("Пароль") << Setup([](QLabel& l) { l.setBuddy(new QLineEdit(l.parentWidget())); });
    // With PlainText the tags are shown literally; without it the same text is detected as rich
    // text, as in the row below.
    QTest::newRow("plain format with tags")
        << QStringLiteral("<b>a</b>") << Setup([](QLabel& l) { l.setTextFormat(Qt::PlainText); });
    // Left to QLabel.
    QTest::newRow("word wrap") << QStringLiteral(
                                      "Номера используемых SIM-карт (для справки, прибором в работе не используются)")
                               << Setup([](QLabel& l) { l.setWordWrap(true); });
    QTest::newRow("rich text") << QStringLiteral("<b>Жирный</b> текст") << none;
    QTest::newRow("margin") << QStringLiteral("Ключ") << Setup([](QLabel& l) { l.setMargin(4); });
    QTest::newRow("indent") << QStringLiteral("Ключ") << Setup([](QLabel& l) { l.setIndent(9); });
    QTest::newRow("frame") << QStringLiteral("Ключ")
                           << Setup([](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); });
    QTest::newRow("mnemonic") << QStringLiteral("&Пароль")
                              << Setup([](QLabel& l) { l.setBuddy(new QLineEdit(l.parentWidget())); });
    QTest::newRow("minimum width") << QStringLiteral("Ключ") << Setup([](QLabel& l) { l.setMinimumWidth(150); });
  }

  // Both labels lie side by side in one window, so they are polished alike.
  void hintsAreQLabels() {
    QFETCH(QString, text);
    QFETCH(Setup, setup);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plain = new QLabel(text, &window);
    auto* ours = new TTextLabel(text, &window);
    // The setup runs before the labels are added to the layout, and it is the same setup for both,
    // so any difference comes from the label class alone.
    setup(*plain);
    setup(*ours);
    layout->addWidget(plain);
    layout->addWidget(ours);
    QCOMPARE(ours->sizeHint(), plain->sizeHint());
    QCOMPARE(ours->minimumSizeHint(), plain->minimumSizeHint());

    // Measured again after the text, the font and the margins change.
    const QString other = text + QStringLiteral(" и ещё");
    plain->setText(other);
    ours->setText(other);
    QCOMPARE(ours->sizeHint(), plain->sizeHint());
    QFont f = plain->font();
    // For the "large bold font" row, 17 points becomes 22; the bold weight is carried over because
    // the font is copied from the label.
    f.setPointSize(f.pointSize() + 5);
    plain->setFont(f);
    ours->setFont(f);
    QCOMPARE(ours->sizeHint(), plain->sizeHint());
    QCOMPARE(ours->minimumSizeHint(), plain->minimumSizeHint());
    // These margins replace those of the "contents margins" row (3, 1, 7, 2).
    plain->setContentsMargins(2, 2, 2, 2);
    ours->setContentsMargins(2, 2, 2, 2);
    QCOMPARE(ours->sizeHint(), plain->sizeHint());

    // Only once the window is shown does the layout give both labels their real sizes, which
    // depend on the hints as well as on the size policies.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ours->size(), plain->size());
  }
};

// Creates the application object and runs every private slot of the test class, the data slots
// included.
QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
