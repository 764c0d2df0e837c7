// Gathers a DoctorReport without blocking: opens (or finds open) every
// discovery port, lists the interfaces, and asks ss and the firewall tools
// in parallel, each within a time limit. The window and camscout-cli share
// it; the window passes its own discovery session so that the report counts
// the replies that session heard.
#pragma once

#include "discovery/doctor/DoctorReport.h"

#include <QObject>
#include <QPointer>

class DiscoverySession;

class DoctorRun final : public QObject {
    Q_OBJECT
public:
    // Time limit of each system tool.
    static constexpr int kToolDeadlineMs = 3000;

    explicit DoctorRun(QObject *parent = nullptr);

    // Starts the checks; finished() follows once, within kToolDeadlineMs
    // and a little. session may be null (no scan to report on).
    void start(const DiscoverySession *session);

    // The UDP ports discovery works on, with what each is for.
    static QList<PortCheck> discoveryPorts();

signals:
    void finished(const DoctorReport &report);

private:
    void toolDone();

    DoctorReport m_report;
    QPointer<const DiscoverySession> m_session;
    int m_pending = 0;
    QString m_ssOutput;
};
