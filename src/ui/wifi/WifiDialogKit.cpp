/*
 * Helpers shared by the Wi-Fi dialogs. They set control captions by object name from a text table,
 * refill and select combo items, toggle the busy cursor and buttons, and word an outcome in the
 * user's language.
 */
#include "ui/wifi/WifiDialogKit.h"

#include "i18n/ReasonTexts.h"

#include <QAbstractButton>
#include <QLabel>

namespace wifiui {

void applyTexts(QWidget *dialog, WifiTextTable table, const QString &code)
{
    // Each target is both the text key and the object name of a child; a missing child, or one
    // that is neither a label nor a button, is skipped.
    for (const QString &target : wifiControlTargets(table)) {
        const QString text = wifiText(table, target.toLatin1().constData(), code);
        QWidget *w = dialog->findChild<QWidget *>(target);
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
    }
    dialog->setWindowTitle(wifiText(table, "caption", code));
}

void setItems(QComboBox *box, const QStringList &items)
{
    // The saved index is restored only when it still fits: index 4 with three new items becomes
    // -1. The blocker keeps connected slots from running during the refill.
    const int index = box->currentIndex();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index < box->count() ? index : -1);
}

void selectIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

bool selectText(QComboBox *box, const QString &text)
{
    for (int i = 0; i < box->count(); ++i) {
        // Only the searched text is trimmed; item texts are compared as they are.
        if (box->itemText(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    // When nothing matches, the selection is cleared.
    box->setCurrentIndex(-1);
    return false;
}

void setBusy(QWidget *dialog, bool busy, const QList<QWidget *> &buttons)
{
    if (busy)
        dialog->setCursor(Qt::WaitCursor);
    else
        dialog->unsetCursor();
    for (QWidget *b : buttons)
        b->setEnabled(!busy);
}

QString outcomeText(const wifi::Outcome &o, const QString &code)
{
    // Any status not listed below falls back to the "refused" text.
    const char *key = "refused";
    switch (o.status) {
    // Success has no text at all.
    case wifi::Status::Done: return {};
    case wifi::Status::LoginRefused: key = "loginRefused"; break;
    case wifi::Status::Refused: key = "refused"; break;
    case wifi::Status::NoAnswer: key = "noAnswer"; break;
    case wifi::Status::TimedOut: key = "timedOut"; break;
    case wifi::Status::BadReply: key = "badReply"; break;
    case wifi::Status::NotConnected: key = "notConnected"; break;
    case wifi::Status::StoppedAnswering: key = "stoppedAnswering"; break;
    case wifi::Status::CutAtLimit: key = "cutAtLimit"; break;
    }
    QString text = wifiText(WifiTextTable::Common, key, code);
    // Why, in the same language: the camera's own words quoted, or the
    // reason's phrase (never the English detail meant for logs).
    if (o.status != wifi::Status::LoginRefused) {
        // The camera's own words are quoted. An empty detail gives "\"\"", which the next line
        // drops.
        const QString why = o.reason == Reason::CameraAnswered ? u'"' + o.detail.trimmed() + u'"'
                                                               : reasonText(o.reason, code);
        if (!why.isEmpty() && why != QStringLiteral("\"\""))
            text += QStringLiteral("\n(") + why + QLatin1Char(')');
    }
    return text;
}

} // namespace wifiui
