// SPDX-License-Identifier: GPL-3.0-or-later
// A strip that says an action waits for a camera: a moving bar, "Waiting for
// the camera…" and Cancel. The action runs its exchanges under the context
// that start() returns; Cancel, or the overall limit for a silent camera,
// deletes that context, which ends every exchange under it without its
// callback, and the strip then says how the wait ended. One action at a
// time per strip.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class CameraWait final : public QWidget {
    Q_OBJECT
public:
    // About as long as anyone waits for a camera on the same LAN.
    static constexpr int kLimitMs = 10000;

    enum class End {
        Cancelled, // the user pressed Cancel
        TimedOut,  // the overall limit passed without an outcome
    };

    explicit CameraWait(QWidget *parent = nullptr);
    ~CameraWait() override;

    // Starts a wait and shows the strip. The action's exchanges run under
    // the returned object. onEnd runs once when the wait ends without the
    // action's outcome (it is not called after finish()). A wait still
    // running is cancelled first. limitMs: the overall limit of this wait
    // (-1: the strip's limit; 0: none, for an action that shows its own
    // progress and limits).
    QObject *start(std::function<void(End)> onEnd, int limitMs = -1);
    // The action told its outcome: the strip hides and the context goes.
    void finish();
    void cancel();
    bool isWaiting() const { return m_context != nullptr; }
    // The context of the running wait; nullptr when none runs.
    QObject *context() const { return m_context; }

    // The strip's overall limit for a silent camera.
    void setLimitMs(int ms) { m_limitMs = ms; }
    int limitMs() const { return m_limitMs; }
    void retranslate(const QString &code);
    // The sentence for a wait that ended without an outcome.
    static QString endText(End end, int limitMs, const QString &code);

private:
    void end(End how);

    QProgressBar *m_bar;
    QLabel *m_text;
    QPushButton *m_cancel;
    QTimer *m_limit;
    int m_limitMs = kLimitMs;
    QPointer<QObject> m_context;
    std::function<void(End)> m_onEnd;
};
