// Drawn button faces: the caption table, the face colour following the focus,
// the transparent margin and the transparent picture background.
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "ui/ButtonFace.h"

using namespace orv::ui;

namespace {

// Renders the icon at the button's own icon size and converts it to ARGB32, so alpha and colour
// can be read per pixel and whole faces can be compared with a face drawn directly.
QImage FaceOf(QPushButton& b) { return b.icon().pixmap(b.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

// Each slot covers one piece of the face machinery: caption line breaking, the caption and picture
// tables by tag, focus-driven repainting, picture transparency, and the agreement between the
// shown face and a direct drawing.
class ButtonFaceTest : public QObject {
  Q_OBJECT
 private slots:
  // Captions break at blanks only: "Установить \"по-умолчанию\"" never
  // splits at its hyphen, whatever the width; every line fits unless it is
  // one word too long for any line.
  void captionsBreakOnlyBetweenWords() {
    const QString caption = QString::fromUtf8("Установить \"по-умолчанию\"");
    const QFont font;
    const QFontMetrics fm(font);
    // Widths 20, 27, 34 and so on up to 398 run from narrower than either word to wider than the
    // whole caption.
    for (int width = 20; width <= 400; width += 7) {
      const QStringList lines = orv::ui::CaptionLines(caption, font, width);
      // Joining the lines with single blanks must give back the caption exactly, so a break may
      // only replace a blank and no character is lost or added.
      QCOMPARE(lines.join(' '), caption);
      for (const QString& line : lines) {
        QVERIFY2(!line.endsWith('-'), qPrintable(line));
        // A line may be wider than the limit only when it has no blank left to break at, that is,
        // when it is a single word.
        QVERIFY2(fm.horizontalAdvance(line) <= width || !line.contains(' '), qPrintable(line));
      }
    }
    const int both = fm.horizontalAdvance(caption);
    const int first = fm.horizontalAdvance(QString::fromUtf8("Установить"));
    const int second = fm.horizontalAdvance(QString::fromUtf8("\"по-умолчанию\""));
    // At exactly the caption's own width the caption stays on one line.
    QCOMPARE(orv::ui::CaptionLines(caption, font, both), QStringList{caption});
    // At the wider word's width both words fit alone, but together with the blank they do not, so
    // the caption splits into exactly its two words.
    QCOMPARE(orv::ui::CaptionLines(caption, font, std::max(first, second)),
             (QStringList{QString::fromUtf8("Установить"), QString::fromUtf8("\"по-умолчанию\"")}));
  }

  void captionTable_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << QStringLiteral(u"Открыть");
    QTest::newRow("3") << 3 << QStringLiteral(u"В устройство...");
    QTest::newRow("5 has none") << 5 << QString();
    QTest::newRow("6") << 6 << QStringLiteral(u"По-умолчанию");
    QTest::newRow("10") << 10 << QStringLiteral(u"Выбрать файл \"в ручную\"");
    // A negative tag gives the same caption as its absolute value, so -14 and 14 both map to
    // "Очистить разделы".
    QTest::newRow("-11") << -11 << QStringLiteral(u"Генерация ключа");
    QTest::newRow("-14") << -14 << QStringLiteral(u"Очистить разделы");
    QTest::newRow("14 by absolute value") << 14 << QStringLiteral(u"Очистить разделы");
    // Tags with no entry, such as 0, 5 and 15, give an empty caption rather than failing.
    QTest::newRow("15 beyond") << 15 << QString();
    QTest::newRow("0") << 0 << QString();
  }
  void captionTable() {
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QCOMPARE(ButtonCaption(tag), caption);
  }

  void picturesOnlyForPositiveTags() {
    for (int tag : {1, 2, 3, 4, 6, 7, 8, 9, 10})
      QVERIFY2(!ButtonPicture(tag).isNull(), qPrintable(QString::number(tag)));
    // 5 and 11 are positive yet have no picture, and negative tags never do.
    for (int tag : {0, 5, -11, -14, 11}) QVERIFY2(ButtonPicture(tag).isNull(), qPrintable(QString::number(tag)));
  }

  void faceFollowsFocus() {
    QWidget window;
    auto* other = new QPushButton("other", &window);
    auto* button = new QPushButton("Open", &window);
    button->setGeometry(10, 40, 100, 70);
    other->setGeometry(120, 40, 60, 30);
    SetButtonFace(button, 4);
    // SetButtonFace clears the text, moves the caption into the accessible name and records the
    // tag.
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->accessibleName(), QStringLiteral(u"Сохранить"));
    QCOMPARE(ButtonTag(button), 4);
    window.show();
    window.activateWindow();
    // Focus only moves, and the face only repaints, once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QColor faceColour = button->palette().color(QPalette::Button);
    other->setFocus();
    QImage face = FaceOf(*button);
    // The 100x70 button shows a 94x64 face. Columns 0 and 1 are transparent, while (2,2) and
    // (91,61) carry the face colour.
    QCOMPARE(face.size(), QSize(94, 64));
    QCOMPARE(qAlpha(face.pixel(0, 0)), 0);  // margin stays transparent
    QCOMPARE(qAlpha(face.pixel(1, 30)), 0);
    QCOMPARE(QColor(face.pixel(2, 2)), faceColour);
    QCOMPARE(QColor(face.pixel(91, 61)), faceColour);

    button->setFocus();
    QVERIFY(button->hasFocus());
    face = FaceOf(*button);
    // With the focus on the button, the face turns yellow and the margin stays transparent.
    QCOMPARE(QColor(face.pixel(2, 2)), QColor(255, 255, 0));
    QCOMPARE(qAlpha(face.pixel(0, 0)), 0);

    other->setFocus();
    QCOMPARE(QColor(FaceOf(*button).pixel(2, 2)), faceColour);

    // Explicit painting of a state, and a button without a face left alone.
    Event_ButtonEnter(button);
    QCOMPARE(QColor(FaceOf(*button).pixel(2, 2)), QColor(255, 255, 0));
    PaintButtonFaces(&window);
    QCOMPARE(QColor(FaceOf(*button).pixel(2, 2)), faceColour);
    // `other` never got a face, so entering it neither gives it an icon nor clears its text.
    Event_ButtonEnter(other);
    QVERIFY(other->icon().isNull());
    QCOMPARE(other->text(), QString("other"));

    // A resized button gets a face of its new size.
    button->resize(120, 80);
    // 120x80 shrinks by the same 6 pixels each way as 100x70 did, giving 114x74.
    QCOMPARE(FaceOf(*button).size(), QSize(114, 74));
  }

  void pictureTopLeftColourIsTransparent() {
    QPixmap picture(32, 32);
    // The fill is the colour at (0,0), which the drawing takes as the picture's background.
    picture.fill(QColor(0, 0, 255));  // background: the top-left colour
    {
      QPainter p(&picture);
      p.fillRect(12, 12, 8, 8, QColor(255, 0, 0));
    }
    const QColor face(200, 200, 200);
    // The caption is empty, so only the picture and the face colour can appear in the image.
    const QImage img = DrawButtonFace(QSize(106, 86), QString(), picture, QFont(), FaceLayout::PictureAbove, face)
                           .convertToFormat(QImage::Format_ARGB32);
    bool red = false, blue = false;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c(img.pixel(x, y));
        red = red || c == QColor(255, 0, 0);
        blue = blue || c == QColor(0, 0, 255);
      }
    QVERIFY(red);    // the picture is drawn
    // No pure-blue pixel may remain anywhere, even though the red square inside the picture is
    // drawn.
    QVERIFY(!blue);  // its background shows the face colour instead
  }

  // The face the button shows (drawn when first asked for) is the face
  // drawn directly from its caption, its table picture and its font.
  void faceIsTheDrawingOfCaptionAndPicture_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Open, picture above") << 1 << int(FaceLayout::PictureAbove) << QSize(120, 64);
    QTest::newRow("Default, picture left") << 6 << int(FaceLayout::PictureLeft) << QSize(150, 40);
    QTest::newRow("negative tag, caption only") << -12 << int(FaceLayout::PictureLeft) << QSize(150, 30);
  }
  void faceIsTheDrawingOfCaptionAndPicture() {
    QFETCH(int, tag);
    QFETCH(int, layout);
    QFETCH(QSize, size);
    QPushButton button("x");
    button.resize(size);
    SetButtonFace(&button, tag, static_cast<FaceLayout>(layout));
    // The direct drawing goes through QPixmap just as the icon does, so format conversion alone
    // cannot make equal faces differ.
    const QImage direct =
        QPixmap::fromImage(DrawButtonFace(size, ButtonCaption(tag), ButtonPicture(tag), button.font(),
                                          static_cast<FaceLayout>(layout), button.palette().color(QPalette::Button)))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    // The icon size must equal the drawn size, so FaceOf renders the face without scaling.
    QCOMPARE(button.iconSize(), direct.size());
    QCOMPARE(FaceOf(button), direct);
  }

  void negativeTagHasCaptionWithoutPicture() {
    QPushButton button("x");
    button.resize(150, 30);
    SetButtonFace(&button, -12, FaceLayout::PictureLeft);
    QCOMPARE(button.accessibleName(), QStringLiteral(u"Очистка ключа"));
    // A negative tag stores no picture in the "facePicture" property, yet the button still gets an
    // icon with the caption drawn on it.
    QVERIFY(button.property("facePicture").value<QPixmap>().isNull());
    QVERIFY(!button.icon().isNull());
  }
};

QTEST_MAIN(ButtonFaceTest)
#include "button_face_test.moc"
