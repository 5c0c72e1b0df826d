#pragma once
// The folder picker: a tree of the file system's root "/" and the mounted
// volumes, with their folders listed when a node is first opened. OK gives
// the path line, "<none>" when nothing was selected.

#include <QDialog>
#include <QIcon>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class TFormSelectPathTree : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;

  enum class RootKind { Removable, Fixed, Network, Optical, Other };
  struct Root {
    QString path;  // "/" or a mount point
    RootKind kind;
  };
  // "/" and every mounted volume, by what the system reports of it.
  static QList<Root> SystemRoots();

  explicit TFormSelectPathTree(QWidget* parent = nullptr);
  TFormSelectPathTree(const QList<Root>& roots, QWidget* parent);

  QString Path() const;  // the path line: the selected node's folder ending in "/", or "<none>"
  // A node's folder: the texts from its root down, each followed by "/"
  // (a root that already ends in "/" gets no second one).
  static QString NodePath(const QTreeWidgetItem* node);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(const QList<Root>& roots);
  void TV_PathExpanding(QTreeWidgetItem* node);
  void TV_PathChange();

  QTreeWidget* TV_Path;
  QLabel* StaticText_TempPath;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QIcon closedFolder_;
  QIcon openFolder_;
};

}  // namespace orv
