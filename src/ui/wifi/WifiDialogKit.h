// What the four Wi-Fi dialogs share: controls made under their object
// names, texts applied from the language tables, the busy state while a
// camera is asked, and how an outcome is worded for the user.
#pragma once

#include "i18n/WifiTexts.h"
#include "ui/common/NamedWidget.h"
#include "wifi/WifiModel.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>

namespace wifiui {

using ui::make;

// Captions of every control the table names, and the window caption.
void applyTexts(QWidget *dialog, WifiTextTable table, const QString &code);

// Refills a combo box, keeping the selected index.
void setItems(QComboBox *box, const QStringList &items);

// Selects index, or nothing when it is outside the items.
void selectIndex(QComboBox *box, int index);

// Selects the item whose text matches whole, without regard to case;
// nothing when none does. Returns whether one matched.
bool selectText(QComboBox *box, const QString &text);

// The wait shows: the busy cursor over the dialog, the buttons disabled.
void setBusy(QWidget *dialog, bool busy, const QList<QWidget *> &buttons);

// A failure in the user's language; the camera's own words after it.
QString outcomeText(const wifi::Outcome &outcome, const QString &code);

} // namespace wifiui
