/*
 * Shows a link to the doctor's report once the session's device model has stayed empty for
 * kEmptyCycles search cycles, and hides it again when rows arrive or a cycle ends with rows. A
 * click opens one DoctorDialog, or raises the one already open; retranslate passes the language on
 * to that dialog as well.
 */
#include "ui/advanced/WhyNotListedLink.h"

#include "discovery/DiscoverySession.h"
#include "i18n/HintTexts.h"
#include "i18n/Language.h"
#include "ui/advanced/DoctorDialog.h"

WhyNotListedLink::WhyNotListedLink(DiscoverySession *session, QWidget *parent) : QLabel(parent), m_session(session)
{
    setObjectName(QStringLiteral("lblWhyNotListed"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    retranslate(lang::currentCode());
    hide();
    connect(this, &QLabel::linkActivated, this, &WhyNotListedLink::openReport);
    connect(session, &DiscoverySession::cycleDone, this, &WhyNotListedLink::cycleDone);
    // Rows that arrive between cycles hide the link at once and restart the count.
    connect(session->model(), &QAbstractItemModel::rowsInserted, this, [this]() {
        m_emptyCycles = 0;
        hide();
    });
}

void WhyNotListedLink::retranslate(const QString &code)
{
    m_language = code;
    setText(QStringLiteral("<a href=\"#doctor\">%1</a>").arg(hintTextsFor(code).whyNotListed.toHtmlEscaped()));
    if (m_dialog)
        m_dialog->retranslate(code);
}

void WhyNotListedLink::cycleDone()
{
    if (m_session->model()->rowCount() > 0) {
        m_emptyCycles = 0;
        hide();
        return;
    }
    // With kEmptyCycles at 2, the first empty cycle only counts and the second shows the link.
    if (++m_emptyCycles >= kEmptyCycles)
        show();
}

void WhyNotListedLink::openReport()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new DoctorDialog(m_session, m_language, window());
    m_dialog->show();
}
