#pragma once
// Small builders and helpers shared by the pages: group boxes with a hint,
// check boxes, drop-down lists, caption colours, and a label that flips its
// check box when clicked.

#include <QString>
#include <initializer_list>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace orv {

QGroupBox* MakeGroup(const char* name, const char* captionUtf8, int hint);
QCheckBox* MakeCheck(const char* name, const char* captionUtf8, int hint);
QComboBox* MakeList(const char* name, std::initializer_list<const char*> entriesUtf8, int hint);
// Selects the entry at `index`, or none when the index has no entry.
void SelectEntry(QComboBox* list, int index);

// Group captions: maroon for a group in use, grey otherwise. The colour is
// also kept in the group's "captionColor" property.
void SetCaptionActive(QGroupBox* group, bool active);

// The field refuses ";" and "$": in config.ini they end a text value, so
// whatever followed them would be lost on the next reading. Typed characters
// are swallowed, pasted ones removed.
void RefuseValueEnds(QLineEdit* field);

// Clicking the label clicks the (enabled) button, as a user click would.
void FlipOnClick(QLabel* label, QAbstractButton* button);

}  // namespace orv
