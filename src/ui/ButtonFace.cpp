/*
 * Gives push buttons a face drawn by the program. SetButtonFace stores the tag, caption, picture,
 * picture tag and layout as dynamic properties on the button, clears its text and installs one
 * shared event filter. Paint reads those properties back and sets a FaceEngine icon built for the
 * button's current size, font and focus colour. The engine renders the bitmap with DrawButtonFace
 * only when Qt first paints it or asks for a pixmap, then caches it. The filter calls Paint again
 * on focus in and out, on a real size change and on font or palette changes.
 */
#include "ui/ButtonFace.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace orv::ui {
namespace {

// Property names under which SetFace keeps a face's inputs on the button itself, so Paint can
// rebuild the face from the button alone whenever focus, size or font change.
constexpr char kTag[] = "tag";
constexpr char kCaption[] = "faceCaption";
constexpr char kPicture[] = "facePicture";
constexpr char kPictureTag[] = "facePictureTag";  // a table picture, drawn with the face
constexpr char kLayout[] = "faceLayout";
constexpr char kFaceSize[] = "faceSize";  // the button size the face was drawn for

// The side of the square each picture is drawn in, and the largest side a picture gets on a face;
// smaller faces shrink it.
constexpr int kPictureSide = 32;
// Pictures are drawn on this colour; being the top-left pixel, it becomes transparent.
const QColor kKeyColour(255, 0, 255);

// Draws every picture on the key colour in a 32 x 32 square.
QPixmap Draw(Picture picture) {
  // Filled first so every pixel the picture leaves untouched, including the top-left one, keeps
  // the key colour that Transparent later clears.
  QPixmap pm(kPictureSide, kPictureSide);
  pm.fill(kKeyColour);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen outline(QColor(40, 40, 40), 1);
  auto folder = [&](const QColor& c) {
    p.setPen(outline);
    p.setBrush(c.darker(120));
    p.drawRect(3, 8, 24, 18);
    p.drawRect(3, 5, 10, 4);
    p.setBrush(c);
    QPolygon front({QPoint(3, 26), QPoint(8, 13), QPoint(30, 13), QPoint(27, 26)});
    p.drawPolygon(front);
  };
  // The head is two points 6 pixels back from the tip at ±0.6 rad off the line, truncated to int:
  // for (16,1)→(16,12) the angle is π/2, giving a=(13,8) and b=(19,8).
  auto arrow = [&](QPoint from, QPoint to, const QColor& c) {
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPoint a(to.x() - static_cast<int>(6 * std::cos(angle - 0.6)),
                   to.y() - static_cast<int>(6 * std::sin(angle - 0.6)));
    const QPoint b(to.x() - static_cast<int>(6 * std::cos(angle + 0.6)),
                   to.y() - static_cast<int>(6 * std::sin(angle + 0.6)));
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawPolygon(QPolygon({to, a, b}));
  };
  // Grey ruled lines every 4 pixels from y+4 while above y+h-2: sheet(7,3,18,26) gets lines at 7,
  // 11, 15, 19 and 23; sheet(9,2,14,10) gets only the one at 6.
  auto sheet = [&](int x, int y, int w, int h) {
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(x, y, w, h);
    p.setPen(QColor(120, 120, 120));
    for (int ly = y + 4; ly < y + h - 2; ly += 4) p.drawLine(x + 3, ly, x + w - 3, ly);
  };
  switch (picture) {
    case Picture::None:
      break;
    case Picture::Open:
      folder(QColor(240, 200, 80));
      break;
    case Picture::Print:
      sheet(9, 2, 14, 10);
      p.setPen(outline);
      p.setBrush(QColor(160, 160, 170));
      p.drawRect(3, 12, 26, 12);
      p.setBrush(Qt::white);
      p.drawRect(8, 20, 16, 10);
      p.setBrush(QColor(0, 180, 0));
      p.drawRect(24, 15, 2, 2);
      break;
    case Picture::ToDevice:
      p.setPen(outline);
      p.setBrush(QColor(70, 110, 200));
      p.drawRect(8, 18, 16, 12);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(11, 14, 10, 4);
      arrow(QPoint(16, 1), QPoint(16, 12), QColor(0, 140, 0));
      break;
    case Picture::Save:
      p.setPen(outline);
      p.setBrush(QColor(40, 60, 160));
      p.drawRect(4, 4, 24, 24);
      p.setBrush(Qt::white);
      p.drawRect(9, 4, 14, 9);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(8, 18, 16, 10);
      p.setBrush(QColor(40, 60, 160));
      p.drawRect(18, 6, 3, 5);
      break;
    case Picture::Default: {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(QColor(0, 110, 200), 3));
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree: the arc starts at 100° and runs 290°, leaving a gap
      // for the arrow head drawn next.
      p.drawArc(QRect(6, 6, 20, 20), 100 * 16, 290 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 110, 200));
      p.drawPolygon(QPolygon({QPoint(10, 2), QPoint(18, 7), QPoint(10, 12)}));
      break;
    }
    case Picture::Settings: {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(outline);
      p.setBrush(QColor(150, 150, 160));
      QPainterPath gear;
      // Eight 6×8 teeth, rotated by 45° steps about the centre (16,16), joined with a radius-10
      // disc; simplified() merges them into one outline so no inner seams are stroked.
      for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(16, 16);
        t.rotate(i * 45.0);
        gear.addPolygon(t.map(QPolygonF(QRectF(-3, -14, 6, 8))));
      }
      gear.addEllipse(QPointF(16, 16), 10, 10);
      p.drawPath(gear.simplified());
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(16, 16), 4, 4);
      break;
    }
    case Picture::Cancel:
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(QColor(210, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(7, 7, 25, 25);
      p.drawLine(25, 7, 7, 25);
      break;
    case Picture::OpenFile:
      sheet(7, 3, 18, 26);
      p.setPen(outline);
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(18, 18, 11, 9);
      break;
    case Picture::OpenDirectly:
      folder(QColor(240, 200, 80));
      arrow(QPoint(28, 2), QPoint(18, 12), QColor(0, 110, 200));
      break;
    case Picture::Fix:
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(QColor(250, 180, 40));
      p.drawPolygon(QPolygon({QPoint(22, 3), QPoint(29, 10), QPoint(11, 28), QPoint(4, 28), QPoint(4, 21)}));
      p.setBrush(QColor(230, 120, 140));
      p.drawPolygon(QPolygon({QPoint(22, 3), QPoint(29, 10), QPoint(26, 13), QPoint(19, 6)}));
      break;
    case Picture::Continue:
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(QColor(0, 150, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygon({QPoint(5, 17), QPoint(13, 25), QPoint(27, 7)}));
      break;
  }
  return pm;
}

// The picture with every pixel of its top-left colour made transparent.
QImage Transparent(const QPixmap& picture) {
  // Converted to ARGB32 so each scan line can be read as QRgb values; a null picture comes back
  // null.
  QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  if (img.isNull()) return img;
  // The key is whatever colour the top-left pixel has, so a caller's picture loses its own corner
  // colour too, not only the magenta of drawn ones.
  const QRgb key = img.pixel(0, 0);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return img;
}

// The yellow focus colour, or the palette's button colour, taken at the moment Paint runs.
QColor FaceColour(const QPushButton* button, bool focused) {
  return focused ? FocusedFaceColor() : button->palette().color(QPalette::Button);
}

// The size of the face bitmap for a button of buttonSize.
QSize FaceSize(QSize buttonSize) { return QSize(std::max(buttonSize.width() - 6, 1), std::max(buttonSize.height() - 6, 1)); }

// A face drawn when it is first asked for: when its button is painted or its
// picture is taken, not when the face is set. A button set up and never
// painted (a window closed before it is drawn) draws nothing, not even the
// table picture of its tag. Once drawn, it is the icon of the bitmap, kept
// until the face changes.
class FaceEngine : public QIconEngine {
 public:
  // Keeps a copy of every input; a later change to the button's properties needs a new engine,
  // which Paint makes.
  FaceEngine(QSize buttonSize, QString caption, QPixmap picture, int pictureTag, QFont font, FaceLayout layout,
             QColor face)
      : buttonSize_(buttonSize),
        caption_(std::move(caption)),
        picture_(std::move(picture)),
        pictureTag_(pictureTag),
        font_(std::move(font)),
        layout_(layout),
        face_(face) {}

  // Both drawing entry points go through Drawn, so the first one Qt calls renders the bitmap.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().pixmap(size, mode, state);
  }
  // As for the icon of the bitmap: its size, scaled down to fit.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Example: a 100×40 button gives a 94×34 face; asked for 47×47 it scales to 47×17, and asked
    // for anything larger it stays 94×34.
    QSize face = FaceSize(buttonSize_);
    if (face.width() > size.width() || face.height() > size.height()) face.scale(size, Qt::KeepAspectRatio);
    return face;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {FaceSize(buttonSize_)}; }
  // Reported non-null even before drawing, so Qt keeps the icon and calls paint without the engine
  // having rendered anything.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("orvButtonFace"); }
  QIconEngine* clone() const override { return new FaceEngine(*this); }

 private:
  const QIcon& Drawn() {
    if (drawn_.isNull()) {
      // A positive picture tag is looked up in the table here, at draw time; otherwise the stored
      // picture, possibly null, is used.
      const QPixmap picture = pictureTag_ > 0 ? ButtonPicture(pictureTag_) : picture_;
      drawn_ = QIcon(QPixmap::fromImage(DrawButtonFace(buttonSize_, caption_, picture, font_, layout_, face_)));
    }
    return drawn_;
  }

  QSize buttonSize_;
  QString caption_;
  QPixmap picture_;
  int pictureTag_;
  QFont font_;
  FaceLayout layout_;
  QColor face_;
  QIcon drawn_;
};

// Tag 0 marks a button without a face and is left as it is. Otherwise the face is rebuilt from the
// stored properties for the present size, font and focus colour.
void Paint(QPushButton* button, bool focused) {
  if (ButtonTag(button) == 0) return;
  const QString caption = button->property(kCaption).toString();
  const QPixmap picture = button->property(kPicture).value<QPixmap>();
  const int pictureTag = button->property(kPictureTag).toInt();
  const auto layout = static_cast<FaceLayout>(button->property(kLayout).toInt());
  // The icon size matches FaceSize, so the bitmap is shown at 1:1 inside the button's 3-unit
  // border.
  button->setIconSize(FaceSize(button->size()));
  button->setIcon(QIcon(new FaceEngine(button->size(), caption, picture, pictureTag, button->font(), layout,
                                       FaceColour(button, focused))));
  button->setProperty("faceFocused", focused);
  // Recorded so the filter can skip a Resize to the size this face was already built for.
  button->setProperty(kFaceSize, button->size());
}

// Keeps every face in step with its button's focus, size and font.
class FaceFilter : public QObject {
 public:
  // Always returns false: the button still handles every event itself; the filter only repaints
  // the face alongside.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button) return false;
    switch (event->type()) {
      case QEvent::FocusIn:
        Event_ButtonEnter(button);
        break;
      case QEvent::FocusOut:
        Event_ButtonExit(button);
        break;
      case QEvent::Resize:
        // The first showing sends the size the face was already drawn for.
        if (static_cast<QResizeEvent*>(event)->size() != button->property(kFaceSize).toSize())
          Paint(button, button->hasFocus());
        break;
      case QEvent::FontChange:
      case QEvent::PaletteChange:
        Paint(button, button->hasFocus());
        break;
      default:
        break;
    }
    return false;
  }
};

// One function-local static shared by every faced button, created on first use.
FaceFilter& Filter() {
  static FaceFilter filter;
  return filter;
}

}  // namespace

// The absolute value gives a negative tag the same caption as its positive one. Tag 5 and any tag
// outside 1 to 14 yield a null QString.
QString ButtonCaption(int tag) {
  switch (std::abs(tag)) {
    case 1:
      return QStringLiteral(u"Открыть");
    case 2:
      return QStringLiteral(u"Печать");
    case 3:
      return QStringLiteral(u"В устройство...");
    case 4:
      return QStringLiteral(u"Сохранить");
    case 6:
      return QStringLiteral(u"По-умолчанию");
    case 7:
      return QStringLiteral(u"Настройки");
    case 8:
      return QStringLiteral(u"Отменить");
    case 9:
      return QStringLiteral(u"Открыть файл");
    case 10:
      return QStringLiteral(u"Выбрать файл \"в ручную\"");
    case 11:
      return QStringLiteral(u"Генерация ключа");
    case 12:
      return QStringLiteral(u"Очистка ключа");
    case 13:
      return QStringLiteral(u"Разделы для очистки");
    case 14:
      return QStringLiteral(u"Очистить разделы");
    default:
      return QString();
  }
}

QPixmap PictureOf(Picture picture) {
  if (picture == Picture::None) return QPixmap();
  return Draw(picture);
}

// Tag n takes entry n-1: tag 5 maps to None and so gives a null pixmap, as do tags above 10 and
// tags of 0 or less.
QPixmap ButtonPicture(int tag) {
  static const Picture kByTag[] = {Picture::Open,     Picture::Print,       Picture::ToDevice, Picture::Save,
                                   Picture::None,     Picture::Default,     Picture::Settings, Picture::Cancel,
                                   Picture::OpenFile, Picture::OpenDirectly};
  if (tag <= 0 || tag > static_cast<int>(std::size(kByTag))) return QPixmap();
  return PictureOf(kByTag[tag - 1]);
}

QColor FocusedFaceColor() { return QColor(255, 255, 0); }

namespace {

// pictureTag > 0: the face shows the table picture of that tag, drawn when
// the face is; otherwise `picture` (of a positive tag only).
void SetFace(QPushButton* button, int tag, const QString& caption, const QPixmap& picture, int pictureTag,
             FaceLayout layout) {
  // A null button is ignored, so callers may pass the result of a failed lookup.
  if (!button) return;
  button->setProperty(kTag, tag);
  button->setProperty(kCaption, caption);
  // Only a positive tag keeps its picture; a face with a zero or negative tag shows the caption
  // alone.
  button->setProperty(kPicture, tag > 0 ? picture : QPixmap());
  button->setProperty(kPictureTag, pictureTag);
  button->setProperty(kLayout, static_cast<int>(layout));
  // The caption is drawn inside the face, so the button's own text is emptied to keep it from
  // being drawn twice.
  button->setText(QString());
  button->setAccessibleName(caption);
  button->installEventFilter(&Filter());
  // Builds only the lazy engine; nothing is rendered until Qt paints the button.
  Paint(button, button->hasFocus());
}

}  // namespace

void SetButtonFace(QPushButton* button, int tag, FaceLayout layout) {
  // A negative tag becomes picture tag 0 with a null picture: the caption from the table and no
  // picture.
  SetFace(button, tag, ButtonCaption(tag), QPixmap(), std::max(tag, 0), layout);
}

void SetButtonFace(QPushButton* button, int tag, const QString& caption, const QPixmap& picture, FaceLayout layout) {
  // Picture tag 0 makes the engine use the picture given here instead of the table.
  SetFace(button, tag, caption, picture, 0, layout);
}

// A button never given a face has no tag property, and an invalid variant converts to 0.
int ButtonTag(const QPushButton* button) { return button ? button->property(kTag).toInt() : 0; }

void Event_ButtonEnter(QPushButton* button) { Paint(button, true); }

void Event_ButtonExit(QPushButton* button) { Paint(button, false); }

// Only faced buttons are redrawn, each in the focus state it has now.
void PaintButtonFaces(QWidget* root) {
  if (!root) return;
  for (QPushButton* button : root->findChildren<QPushButton*>())
    if (ButtonTag(button) != 0) Paint(button, button->hasFocus());
}

// Greedy filling: each word joins the current line while the joined text's advance fits the width,
// otherwise it starts a new line. An empty or all-blank caption gives no lines.
QStringList CaptionLines(const QString& caption, const QFont& font, int width) {
  const QFontMetrics fm(font);
  QStringList lines;
  QString line;
  for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The non-empty check lets the first word of a line stay there even if it alone is wider than
    // the width.
    if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// Example: a 100×40 button gives a 94×34 transparent bitmap with a 90×30 face-coloured inner
// rectangle at (2,2).
QImage DrawButtonFace(QSize buttonSize, const QString& caption, const QPixmap& picture, const QFont& font,
                      FaceLayout layout, const QColor& face) {
  const QSize size = FaceSize(buttonSize);
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  const QRect inner(2, 2, size.width() - 4, size.height() - 4);
  // A button 10 units or less in either direction leaves no inner rectangle (10−6−4=0), and the
  // bitmap stays fully transparent.
  if (inner.isEmpty()) return img;

  QPainter p(&img);
  p.fillRect(inner, face);
  p.setFont(font);
  const QFontMetrics fm(font);
  // The text keeps 2 pixels clear of the face's left and right edges.
  QRect textArea = inner.adjusted(2, 0, -2, 0);
  if (!picture.isNull()) {
    const QImage pic = Transparent(picture);
    if (layout == FaceLayout::PictureAbove) {
      const int textHeight = caption.isEmpty() ? 0 : fm.height();
      // Example: inner 90×50 with a 16-pixel line gives side 50−16−6=28, drawn from y=4, so the
      // text starts at 4+28−1+2=33.
      const int side = std::clamp(inner.height() - textHeight - 6, 0, std::min(kPictureSide, inner.width()));
      if (side > 0) {
        const QRect target(inner.center().x() - side / 2 + 1, inner.top() + 2, side, side);
        p.drawImage(target, pic);
        textArea.setTop(target.bottom() + 2);
      }
    } else {
      // Example: inner 90×30 gives side 30−4=26, under the cap min(32, 90/3=30); the picture
      // starts at x=6 and the text at 6+26−1+4=35.
      const int side = std::clamp(inner.height() - 4, 0, std::min(kPictureSide, inner.width() / 3));
      if (side > 0) {
        const QRect target(inner.left() + 4, inner.center().y() - side / 2 + 1, side, side);
        p.drawImage(target, pic);
        textArea.setLeft(target.right() + 4);
      }
    }
  }
  p.setPen(QColor(0, 0, 0));
  const QStringList lines = CaptionLines(caption, font, textArea.width());
  const int lineHeight = fm.height();
  // The block of lines is centred vertically: one 16-pixel line in a 30-pixel text area starts
  // (30−16)/2=7 below its top.
  int top = textArea.top() + (textArea.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
  for (const QString& line : lines) {
    p.drawText(QRect(textArea.left(), top, textArea.width(), lineHeight), Qt::AlignCenter, line);
    top += lineHeight;
  }
  return img;
}

}  // namespace orv::ui
