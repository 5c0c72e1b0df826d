/*
 * Builds the settings dialog in code, loads its controls from the shared Settings record each time
 * it is shown, and writes them back only when "Применить" is pressed, then persists them through
 * the SettingsStore. An event filter on labels and fields turns label clicks into focus and drops
 * typed characters a field must not take, while textChanged handlers clean pasted text the same
 * way. Each change to a mask field or element choice recomputes the example file name from a fixed
 * alias and identifier. Cancel, Esc or closing the window ends the dialog with kResultCancel and
 * leaves Settings as it was.
 */
#include "files/qt/TDialogConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "files/FileNameMask.h"
#include "files/Settings.h"
#include "files/qt/TFormSelectPathTree.h"
#include "ui/HintTable.h"
#include "ui/ModalRunner.h"

namespace orv {
namespace {

// Typing into the save-folder field stops at this many characters; text set from the settings or
// the folder picker is not cut to it.
constexpr int kFolderTypedLimit = 16;
// Sample alias and identifier handed to ComposeFileName, so the example line shows a name shaped
// like a real one.
const QString kExampleAlias = QStringLiteral("ПСЕВДОНИМN");
const QString kExampleIdentifier = QStringLiteral("AAAABBBBCCCC");

// Drops every refused character wherever it stands, e.g. "a:b*c" becomes "abc".
QString WithoutRefused(QString text) {
  text.removeIf([](QChar c) { return TDialogConfig::RefusedMaskCharacters().contains(c); });
  return text;
}

// The character a key press would type, or a null QChar for keys that type none.
QChar TypedCharacter(const QEvent* event) {
  // Only key presses count; a press yields the first character of its text, and keys such as
  // arrows have empty text and so give a null QChar.
  if (event->type() != QEvent::KeyPress) return {};
  const QString text = static_cast<const QKeyEvent*>(event)->text();
  return text.isEmpty() ? QChar() : text.front();
}

}  // namespace

// A function-local static, so the string is built once on first use and shared by the key filter
// and the paste cleaner.
const QString& TDialogConfig::RefusedMaskCharacters() {
  static const QString refused = QStringLiteral("\" */:<>?\\|");
  return refused;
}

TDialogConfig::TDialogConfig(Settings& settings, SettingsStore& store, std::function<void(int)> reopenReader,
                             QWidget* parent, TFormSelectPathTree* folderPicker)
    : QDialog(parent),
      settings_(settings),
      store_(store),
      reopenReader_(std::move(reopenReader)),
      picker_(folderPicker) {
  // Build makes every control at once; their values arrive only when the dialog is shown, through
  // FormShow.
  Build();
}

void TDialogConfig::Build() {
  setObjectName("TDialogConfig");
  setWindowTitle(QStringLiteral("Параметры работы"));
  ui::Set_Hint(this, 2000);

  // Labels get the dialog as event filter so that a click on one can move focus to its field (see
  // eventFilter).
  const auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->installEventFilter(this);
    return l;
  };
  // Fields get the filter so key presses can be refused before the field sees them; a maxLength of
  // 0 leaves Qt's default limit in place.
  const auto edit = [this](const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->installEventFilter(this);
    return e;
  };

  CB_HideHint = new QCheckBox(QStringLiteral("Скрыть всплывающие подсказки"), this);
  CB_HideHint->setObjectName("CB_HideHint");
  ui::Set_Hint(CB_HideHint, 2001);

  L_PortTM = label("L_PortTM", QStringLiteral("COM-порт iButton:"));
  ME_PortTM = edit("ME_PortTM", 3);
  ui::Set_Hint(ME_PortTM, 2002);

  L_OpenMode = label("L_OpenMode", QStringLiteral("Режим открытия/сохранения :"));
  RB_OpenNormal = new QRadioButton(QStringLiteral("обычный"), this);
  RB_OpenNormal->setObjectName("RB_OpenNormal");
  RB_OpenList = new QRadioButton(QStringLiteral("список "), this);
  RB_OpenList->setObjectName("RB_OpenList");
  auto* openMode = new QButtonGroup(this);
  openMode->addButton(RB_OpenNormal);
  openMode->addButton(RB_OpenList);
  ui::Set_Hint(RB_OpenNormal, 2003);
  ui::Set_Hint(RB_OpenList, 2003);

  L_SavePath = label("L_SavePath", QStringLiteral("Каталог сохранения файлов:"));
  E_SavePath = edit("E_SavePath", 0);  // a folder from the picker may be longer than what can be typed
  B_SavePath = new QPushButton(QStringLiteral("..."), this);
  B_SavePath->setObjectName("B_SavePath");
  ui::Set_Hint(E_SavePath, 2004);
  ui::Set_Hint(B_SavePath, 2005);

  CB_SaveMask = new QCheckBox(QStringLiteral("При сохранении формировать имя файла по маске :"), this);
  CB_SaveMask->setObjectName("CB_SaveMask");
  ui::Set_Hint(CB_SaveMask, 2110);

  GB_SaveMask = new QGroupBox(QStringLiteral("Пораметры формирования имени файла"), this);
  GB_SaveMask->setObjectName("GB_SaveMask");
  ui::Set_Hint(GB_SaveMask, 2100);
  L_MaskPref = label("L_MaskPref", QStringLiteral("Префикс:"));
  E_MaskPref = edit("E_MaskPref", 10);
  L_MaskSuff = label("L_MaskSuff", QStringLiteral("Постфикс:"));
  E_MaskSuff = edit("E_MaskSuff", 10);
  ui::Set_Hint(E_MaskPref, 2111);
  ui::Set_Hint(E_MaskSuff, 2125);
  static const char* const delimiterLabels[] = {"L_MaskDelimiter1", "L_MaskDelimiter2", "L_MaskDelimiter3"};
  static const char* const delimiterEdits[] = {"E_MaskDelimiter1", "E_MaskDelimiter2", "E_MaskDelimiter3"};
  for (int i = 0; i < 3; ++i) {
    L_MaskDelimiter[i] = label(delimiterLabels[i], QStringLiteral("Разделитель №%1:").arg(i + 1));
    // Each delimiter field takes a single character.
    E_MaskDelimiter[i] = edit(delimiterEdits[i], 1);
    ui::Set_Hint(E_MaskDelimiter[i], 2112 + i);
  }

  static const char* const kindNames[] = {"RB_MaskEmpty", "RB_MaskPref", "RB_MaskName", "RB_MaskIdent", "RB_MaskSuff"};
  static const char* const kindTexts[] = {"Пусто", "Префикс", "Псевдоним", "Идентификатор", "Постфикс"};
  auto* elements = new QHBoxLayout;
  // Each of the four elements gets its own button group with ids 0 to 4 in the order Пусто,
  // Префикс, Псевдоним, Идентификатор, Постфикс; these ids are the values stored in MaskIdent.
  for (int n = 0; n < 4; ++n) {
    GB_Mask[n] = new QGroupBox(QStringLiteral("Элемент №%1").arg(n + 1), GB_SaveMask);
    GB_Mask[n]->setObjectName(QStringLiteral("GB_Mask%1").arg(n + 1));
    ui::Set_Hint(GB_Mask[n], 2121 + n);
    maskKinds_[n] = new QButtonGroup(this);
    auto* column = new QVBoxLayout(GB_Mask[n]);
    for (int kind = 0; kind < 5; ++kind) {
      auto* rb = new QRadioButton(QString::fromUtf8(kindTexts[kind]), GB_Mask[n]);
      rb->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kindNames[kind])).arg(n + 1));
      ui::Set_Hint(rb, 2120);
      maskKinds_[n]->addButton(rb, kind);
      column->addWidget(rb);
    }
    // idClicked fires only on a user click, so the checks made by FormShow need the explicit
    // FormExampleText call at its end.
    connect(maskKinds_[n], &QButtonGroup::idClicked, this, &TDialogConfig::FormExampleText);
    elements->addWidget(GB_Mask[n]);
  }
  L_Example = new QLabel(QStringLiteral("Пример формирования имени файла по маске:"), GB_SaveMask);
  L_Example->setObjectName("L_Example");
  ST_Example = new QLabel(GB_SaveMask);
  ST_Example->setObjectName("ST_Example");
  // Plain text keeps a prefix or delimiter that looks like markup from being rendered as rich
  // text.
  ST_Example->setTextFormat(Qt::PlainText);
  ui::Set_Hint(ST_Example, 2130);

  B_OK = new QPushButton(QStringLiteral("Применить"), this);
  B_OK->setObjectName("B_OK");
  ui::Set_Hint(B_OK, 2006);  // "Применить сделанные настройки"
  B_OK->setDefault(true);
  B_Cancel = new QPushButton(QStringLiteral("Отказаться"), this);
  B_Cancel->setObjectName("B_Cancel");
  ui::Set_Hint(B_Cancel, 2007);  // "Отменить изменения настроек"

  // Layout: each field as wide as what it can hold.
  const auto fitChars = [](QLineEdit* e, int chars) {
    // Width of that many 'W' characters plus 16 pixels of margin; the port field is sized for four
    // characters though it accepts three.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, QChar('W'))) + 16);
  };
  fitChars(ME_PortTM, 4);
  B_SavePath->setFixedWidth(B_SavePath->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  fitChars(E_MaskPref, 10);
  fitChars(E_MaskSuff, 10);
  for (QLineEdit* e : E_MaskDelimiter) fitChars(e, 1);
  // Only a minimum, so the folder field can still widen with the dialog.
  E_SavePath->setMinimumWidth(E_SavePath->fontMetrics().horizontalAdvance(QString(32, QChar('x'))));

  auto* top = new QGridLayout;
  top->addWidget(CB_HideHint, 0, 0, 1, 4);
  top->addWidget(L_PortTM, 1, 0);
#ifdef Q_OS_WIN
  // The reader's helper needs the owfs library, which has no Windows build:
  // the port is kept for the settings but cannot be used here. The line that
  // says so shares the port's cell, so the columns below keep their widths.
  ME_PortTM->setEnabled(false);
  L_ReaderUnavailable = new QLabel(QStringLiteral("Считыватель iButton в Windows не поддерживается"), this);
  L_ReaderUnavailable->setObjectName("L_ReaderUnavailable");
  auto* port = new QHBoxLayout;
  port->addWidget(ME_PortTM);
  port->addWidget(L_ReaderUnavailable);
  port->addStretch();
  // The port field and the notice share columns 1 to 3 of row 1, leaving column 1's width to the
  // radio buttons below.
  top->addLayout(port, 1, 1, 1, 3);
#else
  top->addWidget(ME_PortTM, 1, 1, Qt::AlignLeft);
#endif
  top->addWidget(L_OpenMode, 2, 0);
  top->addWidget(RB_OpenNormal, 2, 1);
  top->addWidget(RB_OpenList, 2, 2);
  top->addWidget(L_SavePath, 3, 0);
  top->addWidget(E_SavePath, 3, 1, 1, 2);
  top->addWidget(B_SavePath, 3, 3);
  top->addWidget(CB_SaveMask, 4, 0, 1, 4);

  auto* fields = new QGridLayout;
  fields->addWidget(L_MaskPref, 0, 0);
  fields->addWidget(E_MaskPref, 0, 1);
  for (int i = 0; i < 3; ++i) {
    fields->addWidget(L_MaskDelimiter[i], 0, 2 + 2 * i);
    fields->addWidget(E_MaskDelimiter[i], 0, 3 + 2 * i);
  }
  fields->addWidget(L_MaskSuff, 0, 8);
  fields->addWidget(E_MaskSuff, 0, 9);
  auto* mask = new QVBoxLayout(GB_SaveMask);
  mask->addLayout(fields);
  mask->addLayout(elements);
  mask->addWidget(L_Example);
  mask->addWidget(ST_Example);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(B_OK);
  buttons->addStretch();
  buttons->addWidget(B_Cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GB_SaveMask);
  layout->addLayout(buttons);

  // Behaviour.
  connect(CB_HideHint, &QCheckBox::clicked, this, [](bool hidden) { ui::SetHintsHidden(hidden); });
  // clicked, not toggled: only user clicks reach this, so FormShow calls EnableMaskItems itself
  // after setting the box.
  connect(CB_SaveMask, &QCheckBox::clicked, this, &TDialogConfig::EnableMaskItems);
  // toggled fires for both buttons of the group on each change; only the button turned on acts, so
  // the handler runs once per switch.
  connect(RB_OpenNormal, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RB_OpenNormalClick();
  });
  connect(RB_OpenList, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RB_OpenListClick();
  });
  connect(ME_PortTM, &QLineEdit::textChanged, this, &TDialogConfig::ME_PortTMChange);
  for (QLineEdit* e : {E_MaskPref, E_MaskSuff, E_MaskDelimiter[0], E_MaskDelimiter[1], E_MaskDelimiter[2]}) {
    connect(e, &QLineEdit::textChanged, this, [this, e](const QString& text) {
      // Pasted text is cleaned as well: a refused character would break the file name.
      const QString clean = WithoutRefused(text);
      // setText re-emits textChanged with the clean text, and that second call computes the
      // example; returning here avoids computing it twice.
      if (clean != text) {
        e->setText(clean);
        return;
      }
      FormExampleText();
    });
  }
  connect(B_SavePath, &QPushButton::clicked, this, &TDialogConfig::B_SavePathClick);
  connect(B_OK, &QPushButton::clicked, this, &TDialogConfig::B_OKClick);
  // The cancel button goes through reject, so it ends the dialog exactly as Esc and the window's
  // close button do.
  connect(B_Cancel, &QPushButton::clicked, this, &TDialogConfig::reject);
}

void TDialogConfig::FormShow() {
  CB_HideHint->setChecked(settings_.HideHint);
  ME_PortTM->setText(QString::number(settings_.PortTM));
  E_SavePath->setText(QString::fromStdString(settings_.ListPathSave));
  (settings_.ListModeOpenSave ? RB_OpenList : RB_OpenNormal)->setChecked(true);
  if (settings_.ListModeOpenSave)
    RB_OpenListClick();
  else
    RB_OpenNormalClick();
  CB_SaveMask->setChecked(settings_.MaskMode);
  // Each setText here fires textChanged and recomputes the example from element choices not yet
  // loaded; the FormExampleText call at the end gives the final line.
  E_MaskPref->setText(QString::fromStdString(settings_.MaskPref));
  E_MaskSuff->setText(QString::fromStdString(settings_.MaskSuff));
  const std::string* delimiters[] = {&settings_.MaskDelim1, &settings_.MaskDelim2, &settings_.MaskDelim3};
  for (int i = 0; i < 3; ++i) E_MaskDelimiter[i]->setText(QString::fromStdString(*delimiters[i]));
  for (int n = 0; n < 4; ++n) {
    const int kind = settings_.MaskIdent[n];
    // A stored kind outside 0 to 4 falls back to n + 1, so elements 1 to 4 default to Префикс,
    // Псевдоним, Идентификатор and Постфикс.
    maskKinds_[n]->button(kind >= 0 && kind <= 4 ? kind : n + 1)->setChecked(true);
  }
  EnableMaskItems(settings_.MaskMode);
  FormExampleText();
  B_Cancel->setFocus();
}

void TDialogConfig::FormExampleText() {
  FileNameMask mask;
  // checkedId is -1 when no button of the group is checked; the same n + 1 default as in FormShow
  // applies then.
  for (int n = 0; n < 4; ++n) mask.kinds[n] = maskKinds_[n]->checkedId() >= 0 ? maskKinds_[n]->checkedId() : n + 1;
  mask.prefix = E_MaskPref->text().toStdString();
  mask.suffix = E_MaskSuff->text().toStdString();
  for (int i = 0; i < 3; ++i) mask.delimiters[i] = E_MaskDelimiter[i]->text().toStdString();
  ST_Example->setText(
      QString::fromStdString(ComposeFileName(mask, kExampleAlias.toStdString(), kExampleIdentifier.toStdString())));
}

void TDialogConfig::EnableMaskItems(bool enabled) {
  GB_SaveMask->setEnabled(enabled);  // its labels, fields, element groups and the example follow
  const QString colour = enabled ? QStringLiteral("rgb(128, 0, 0)") : QStringLiteral("rgb(128, 128, 128)");
  // The title colour comes from a style sheet in both states: dark red while the mask is on, grey
  // while it is off.
  for (QGroupBox* group : GB_Mask) group->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour));
}

void TDialogConfig::RB_OpenNormalClick() {
  // Normal mode uses no save folder, so its label, field and picker button are disabled;
  // RB_OpenListClick enables the same three again.
  for (QWidget* w :
       {static_cast<QWidget*>(L_SavePath), static_cast<QWidget*>(E_SavePath), static_cast<QWidget*>(B_SavePath)})
    w->setEnabled(false);
}

void TDialogConfig::RB_OpenListClick() {
  for (QWidget* w :
       {static_cast<QWidget*>(L_SavePath), static_cast<QWidget*>(E_SavePath), static_cast<QWidget*>(B_SavePath)})
    w->setEnabled(true);
}

void TDialogConfig::ME_PortTMChange() {
  QString digits = ME_PortTM->text();
  // Keeps only ASCII digits, e.g. a pasted "1a2" becomes "12"; the setText this triggers runs the
  // handler again, which then finds nothing to change.
  digits.removeIf([](QChar c) { return !(c >= '0' && c <= '9'); });
  if (digits != ME_PortTM->text()) ME_PortTM->setText(digits);
}

void TDialogConfig::B_SavePathClick() {
  // The picker is made on first use with the dialog as parent and then kept, so its tree survives
  // between showings.
  if (!picker_) picker_ = new TFormSelectPathTree(this);
  if (ui::ExecModal(*picker_) == TFormSelectPathTree::kResultOk && picker_->Path() != QStringLiteral("<none>"))
    E_SavePath->setText(picker_->Path());
  E_SavePath->setFocus();
}

void TDialogConfig::B_OKClick() {
  settings_.PortTM = ME_PortTM->text().toInt();  // empty gives 0
  // The reader is reopened on the new port at once, before the other settings are taken, even when
  // the port has not changed.
  if (reopenReader_) reopenReader_(settings_.PortTM);

  settings_.ListModeOpenSave = RB_OpenList->isChecked();
  QString folder = E_SavePath->text();
  // A trailing slash is ensured, e.g. "/home/op/cfg" is stored as "/home/op/cfg/".
  if (!folder.endsWith('/')) folder += '/';
  settings_.ListPathSave = folder.toStdString();

  settings_.HideHint = CB_HideHint->isChecked();
  ui::SetHintsHidden(settings_.HideHint);

  settings_.MaskMode = CB_SaveMask->isChecked();
  settings_.MaskPref = E_MaskPref->text().toStdString();
  settings_.MaskDelim1 = E_MaskDelimiter[0]->text().toStdString();
  settings_.MaskDelim2 = E_MaskDelimiter[1]->text().toStdString();
  settings_.MaskDelim3 = E_MaskDelimiter[2]->text().toStdString();
  settings_.MaskSuff = E_MaskSuff->text().toStdString();
  for (int n = 0; n < 4; ++n)
    settings_.MaskIdent[n] = maskKinds_[n]->checkedId() >= 0 ? maskKinds_[n]->checkedId() : n + 1;

  if (!SaveSettings(store_, settings_)) {
    // The settings still hold for this run; the operator learns that they will not outlive it.
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromUtf8("Не удалось сохранить настройки программы."),
                    QMessageBox::Ok, this);
    box.setObjectName("SettingsNotSaved");
    box.setInformativeText(QString::fromUtf8("Новые настройки действуют до закрытия программы."));
    ui::ExecModal(box);
  }
  // The dialog ends with kResultOk whether or not the store could be written; the new values
  // already sit in Settings.
  done(kResultOk);
}

// Ends with the class's own kResultCancel rather than QDialog's Rejected, so callers compare
// results against kResultOk and kResultCancel.
void TDialogConfig::reject() { done(kResultCancel); }

void TDialogConfig::showEvent(QShowEvent* event) {
  // Reloading before the base show makes each showing start from the current settings and drops
  // edits left from a cancelled one.
  FormShow();
  QDialog::showEvent(event);
}

bool TDialogConfig::eventFilter(QObject* watched, QEvent* event) {
  // A click on a field's label focuses the field.
  if (event->type() == QEvent::MouseButtonPress) {
    QWidget* target = nullptr;
    if (watched == L_PortTM) target = ME_PortTM;
    if (watched == L_SavePath) target = E_SavePath;
    if (watched == L_MaskPref) target = E_MaskPref;
    if (watched == L_MaskSuff) target = E_MaskSuff;
    for (int i = 0; i < 3; ++i)
      if (watched == L_MaskDelimiter[i]) target = E_MaskDelimiter[i];
    // A click on the open-mode label focuses whichever mode button is checked.
    if (watched == L_OpenMode) target = RB_OpenList->isChecked() ? RB_OpenList : RB_OpenNormal;
    // The click is consumed only when it moved focus; a disabled target, such as the folder field
    // in normal mode, leaves the press to the label.
    if (target && target->isEnabled()) {
      target->setFocus(Qt::MouseFocusReason);
      return true;
    }
    return false;
  }

  const QChar typed = TypedCharacter(event);
  if (typed.isNull()) return QDialog::eventFilter(watched, event);
  // Control characters such as backspace (0x08) and delete (0x7f) are never refused, so editing
  // keys keep working in every field.
  const bool printable = typed.unicode() >= 0x20 && typed.unicode() != 0x7f;
  // Returning true swallows the press: in the port field, any printable character that is not a
  // digit.
  if (watched == ME_PortTM) return printable && !(typed >= '0' && typed <= '9');
  if (watched == E_SavePath) {
    // Counts the characters the press would leave in place: with 16 characters and 3 selected, 13
    // remain, so the typed character is accepted and replaces the selection; with nothing selected
    // it is refused.
    const int kept = E_SavePath->text().size() - E_SavePath->selectedText().size();
    return printable && kept >= kFolderTypedLimit;
  }
  for (QLineEdit* e : {E_MaskPref, E_MaskSuff, E_MaskDelimiter[0], E_MaskDelimiter[1], E_MaskDelimiter[2]})
    if (watched == e) return RefusedMaskCharacters().contains(typed);
  return QDialog::eventFilter(watched, event);
}

}  // namespace orv

#include "moc_TDialogConfig.cpp"
