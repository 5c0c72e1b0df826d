#pragma once
// Opening configurations: the start-up file, through the system's file
// dialog (ordinary mode) or from the file list (list mode), and the loading
// step they share. The main window owns one ConfigOpener for the run; the
// error window and the key dialog are asked for only when a message or a key
// is needed, so opening a plain file at start-up builds neither.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

#include "files/qt/KeptFileDialog.h"

class QWidget;

namespace orv {

class T_Command_DEVICE;
class TFileList;
class TFormDialogSetKeyConfig;
namespace ui {
class TFormErrorMessage;
}

class ConfigOpener {
 public:
  // What the opener needs of the main window.
  struct Editor {
    std::function<void(const std::string& cp1251)> SetDebugText;  // the "Текст" page's text, Memo1
    // Start-up's loading: the text on the "Текст" page, read into the edited
    // configuration by the window's own reader, all pages redrawn.
    std::function<void(const std::string& cp1251)> LoadConfigurationText;
    std::function<void()> Redraw_All;
    std::function<void(const QString& path, int kind, bool modified, const QString& date, const QString& version)>
        FormatStaticTextStatus;
    std::function<void(const QString& path)> SetTitlePath;
    std::function<void()> RepaintPages;  // hide and show the page control again
    // Before another configuration replaces the edited one: false keeps it
    // (unsaved edits the operator does not want to lose).
    std::function<bool()> MayReplace;
  };
  // The status line's kinds of configuration.
  static constexpr int kStatusDefault = 0;
  static constexpr int kStatusSaved = 1;
  static constexpr int kStatusDevice = 2;
  // The windows the opener shows, built by their owner on the first call.
  using ErrorWindowAccess = std::function<ui::TFormErrorMessage&()>;
  using KeyDialogAccess = std::function<TFormDialogSetKeyConfig&()>;

  ConfigOpener(QWidget* parent, T_Command_DEVICE& edited, Editor editor, ErrorWindowAccess errorWindow,
               KeyDialogAccess keyDialog);

  // Start-up: opens the file at `path`, or leaves the defaults. An enciphered
  // file is opened with the key dialog (no key is at hand at start). A file
  // that is not there leaves the defaults without a word; one that is there
  // but cannot be read (a folder, a FIFO, too large, no permission) tells why
  // in the error window, then leaves the defaults too.
  void StartUpFile(const QString& path);

  // B_OpenClick in ordinary mode, and B_OpenDirectlyClick. True when a configuration was loaded.
  bool OpenFileDirectly();
  // Opens a chosen file as the file dialog would (".cry" enciphered, anything else plain).
  bool OpenFile(const QString& path);
  // ListFileConfigDblClick: the list's item `index`.
  bool OpenFromList(const TFileList& list, int index);

  // The loading step: text (cp1251) into target, the edited configuration's
  // key fix-up with `key`, then all pages redrawn.
  void LoadFormFromFile(T_Command_DEVICE& target, const std::string& text, const std::string& key);

  static const QStringList& OpenFilters();

 private:
  // path: the file system's bytes; shown: the same path for the status line and the title.
  bool Open(const std::string& path, const QString& shown, bool enciphered, QString key, int kind);
  bool ReadPlain(const std::string& path, std::string& text, std::int64_t& modified);
  // A text that an editor saved as UTF-8 or UTF-16 converted to cp1251, with
  // a notice; false after the error window when it cannot be converted.
  bool Decode(std::string& text);
  // The status line and the title for the file opened.
  void ShowOpened(const QString& shown, std::int64_t modified, int kind);
  void Finish(const QString& shown, std::int64_t modified, int kind);

  QWidget* parent_;
  T_Command_DEVICE& edited_;
  Editor editor_;
  ErrorWindowAccess errorWindow_;
  KeyDialogAccess keyDialog_;
  KeptFileDialog openDialog_;  // built on the first opening, kept for the run
};

}  // namespace orv
