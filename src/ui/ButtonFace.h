#pragma once
// Drawn button faces. A button with a face shows one picture drawn by the
// program instead of its own text: a bitmap 6 units smaller than the button,
// a 2-unit transparent margin, the face colour inside (yellow while the button
// has the focus, the button-face colour otherwise), the picture of a positive
// tag (its top-left pixel colour transparent) and the caption, centred and
// word-wrapped in the button's font. The button's own text is cleared; the
// caption stays readable as the button's accessibleName. A face is drawn
// when first asked for (the button painted, its icon's picture taken), not
// when it is set.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QFont;
class QPushButton;
class QWidget;

namespace orv::ui {

enum class FaceLayout { PictureLeft, PictureAbove };

// The pictures drawn by the program. The main window's buttons take the one
// of their tag (tag 1 is Open ... tag 10 is OpenDirectly).
enum class Picture {
  None,
  Open,
  Print,
  ToDevice,
  Save,
  Default,
  Settings,
  Cancel,
  OpenFile,
  OpenDirectly,
  Fix,
  Continue
};

// The caption table of the main window's buttons, by the absolute value of the
// tag (1 "Открыть" ... 14 "Очистить разделы"); a null QString for a tag
// without a caption.
QString ButtonCaption(int tag);
// Picture tag-1 of the main window's picture list: none for a tag of 0 or
// less and for a tag without a picture.
QPixmap ButtonPicture(int tag);
QPixmap PictureOf(Picture picture);

// Yellow, RGB(255, 255, 0): the face of the focused button.
QColor FocusedFaceColor();

// Gives the button the main window's look: caption from the caption table,
// picture of a positive tag.
void SetButtonFace(QPushButton* button, int tag, FaceLayout layout = FaceLayout::PictureAbove);
// Gives the button a face with its own caption and picture (the message windows).
void SetButtonFace(QPushButton* button, int tag, const QString& caption, const QPixmap& picture, FaceLayout layout);

// The button's tag (0 for a button without a face).
int ButtonTag(const QPushButton* button);

// Redraw the face yellow (entering) or in the button-face colour (leaving).
// A button with tag 0 is left alone. Faces also follow focus changes by
// themselves; these are for callers that paint a state explicitly.
void Event_ButtonEnter(QPushButton* button);
void Event_ButtonExit(QPushButton* button);
// Redraws every face under root in its current focus state.
void PaintButtonFaces(QWidget* root);

// The face bitmap for a button of buttonSize (exposed for drawing checks).
// The lines a caption is drawn in within `width`: broken at blanks only,
// never inside a word (not at the hyphen of "по-умолчанию"); a word longer
// than the width stands on a line of its own.
QStringList CaptionLines(const QString& caption, const QFont& font, int width);

QImage DrawButtonFace(QSize buttonSize, const QString& caption, const QPixmap& picture, const QFont& font,
                      FaceLayout layout, const QColor& face);

}  // namespace orv::ui
