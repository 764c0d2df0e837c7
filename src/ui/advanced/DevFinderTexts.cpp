// The window's texts: the layout's own captions, and TransFerLan, which
// puts a language's table in their place.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DeviceListModel.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/ControlsByName.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

// Looks each name of the table up among the window's controls by object name and skips names with
// no control. The text goes where that kind of control shows it: a label's or button's text, a
// group box's title, or the tab caption when the control is one of PageControl1's pages. Any other
// kind of control keeps its text.
void TfrmDevFinder::applyControlTexts(const ControlTexts &texts)
{
    const QHash<QString, QWidget *> byName = controlsByName(this);
    for (const auto &[name, text] : texts) {
        QWidget *w = byName.value(QLatin1String(name));
        if (!w)
            continue;
        // The details group's caption is only stored, because showDetailsTitle chooses between it
        // and the banner for a camera that left the list.
        if (w == GroupBox1) {
            m_detailsCaption = text; // shown unless the camera is gone
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(text);
        else if (const int tab = PageControl1->indexOf(w); tab >= 0)
            PageControl1->setTabText(tab, text);
    }
    // Puts the stored caption, or the banner, on the group once the table is applied.
    showDetailsTitle();
}

// The design texts go first and the fixed texts second, so a name found in both ends with the
// fixed text. The window caption and the invalid-address message come from the PLK table.
void TfrmDevFinder::applyDesignTexts()
{
    applyControlTexts(advancedDesignTexts());
    applyControlTexts(advancedFixedTexts());
    const AdvancedTexts *design = advancedTextsFor(QStringLiteral("PLK"));
    setWindowTitle(design->windowCaption);
    m_invalidAddress = design->invalidAddress;
}

void TfrmDevFinder::setStartHeaders(const QString &code)
{
    const AdvancedTexts *start = advancedTextsFor(code);
    // A code without a table starts the headers with the PLK table's columns.
    if (!start)
        start = advancedTextsFor(QStringLiteral("PLK"));
    m_model->setHeaderTexts(start->columns);
}

void TfrmDevFinder::TransFerLan(const QString &code)
{
    // The net type is saved before the combo box is emptied and refilled, which resets its
    // selection. It is restored at the end even when the code has no table.
    const int netType = cbbnettype->currentIndex();
    if (const AdvancedTexts *t = advancedTextsFor(code)) {
        m_textCode = code;
        cbbnettype->clear();
        cbbnettype->addItems(t->netTypes);
        applyControlTexts(t->controls);
        m_model->setHeaderTexts(t->columns);
        setWindowTitle(t->windowCaption);
        // A table whose link or error text is null leaves the previous one in place.
        if (!t->conurl.isNull())
            Fconurl = t->conurl;
        if (!t->errorinfo.isNull())
            Ferrorinfo = t->errorinfo;
        m_messages = t->messages;
        setSharedMessageTexts(t->messages);
        m_invalidAddress = t->invalidAddress;
        // The table's caption of the count has no number: put it back.
        showCount();
        // The Tools page is retranslated only once it exists.
        if (m_tools)
            m_tools->retranslate(code);
        retranslateHints(code);
        retranslateAssign(code);
        retranslateOnvif(code);
    }
    cbbnettype->setCurrentIndex(netType);
}
