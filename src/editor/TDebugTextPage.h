#pragma once
// The "Текст" page: the text read last, exactly as read, in a fixed-pitch
// text box. Laying out a whole configuration is wasted on a page nobody
// sees, so the page's label and text box are built and filled when the text
// box is first asked for (its tab is shown only with "-debug"), and the text
// is decoded when first asked for.

#include <QObject>
#include <QString>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace orv {

class TDebugTextPage : public QObject {
 public:
  // The page on tab; its label and text box are built when first needed.
  explicit TDebugTextPage(QWidget* tab);

  // Keeps the text (cp1251); the text box is built and filled at once when fillNow.
  void Set(const std::string& cp1251, bool fillNow);
  const QString& Text() const;
  // The text box, filled with the text read last.
  QPlainTextEdit* Memo1();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();

  QWidget* tab_;
  QPlainTextEdit* memo1_ = nullptr;
  std::string bytes_;     // the text read last, as read
  mutable QString text_;  // the same, decoded when first asked for
  mutable bool textStale_ = false;
  bool memoStale_ = false;  // the text box is filled when it is first shown
  bool memoFontSet_ = false;
};

}  // namespace orv
