// "Why is my camera not listed?": a window that runs the same checks as
// camscout-cli doctor (ports, interfaces, firewall, unread replies) on the
// window's own discovery session and shows the report. The checks run in
// the background; the dialog never waits for them. The report is worded in
// the window's language and reworded when the language changes.
#pragma once

#include "discovery/doctor/DoctorReport.h"

#include <QDialog>
#include <optional>

class DiscoverySession;
class QPlainTextEdit;
class QPushButton;

class DoctorDialog final : public QDialog {
    Q_OBJECT
public:
    // language: the code of the window's texts ("ENU", "KOREA", ...).
    DoctorDialog(const DiscoverySession *session, const QString &language, QWidget *parent);

    QPlainTextEdit *report() const { return mmoDoctor; }

    // Rewords the title and the report in a language ("ENU", "KOREA", ...).
    void retranslate(const QString &language);

signals:
    void reportShown();

private:
    void showReport(const DoctorReport &report);
    void showText();

    QString m_language;
    std::optional<DoctorReport> m_report; // once the checks are done
    QPlainTextEdit *mmoDoctor;
    QPushButton *btnDoctorClose;
};
