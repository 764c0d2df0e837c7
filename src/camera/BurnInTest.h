// The pan-tilt burn-in test: one step a second, left, right, up, down and
// again, to whichever camera is selected at each step. The step counter
// and the credentials outlive a stop, so a restart goes on with the next
// direction.
#pragma once

#include "camera/CameraExtras.h"

#include <QObject>
#include <functional>
#include <optional>

class QTimer;

class BurnInTest final : public QObject {
    Q_OBJECT
public:
    using Target = std::function<std::optional<TDevInfo>()>;

    BurnInTest(CameraExtras *extras, Target target, QObject *parent = nullptr);

    // The credentials of the steps from now on.
    void setCredentials(const Credentials &login);
    void start();
    void stop();
    bool isRunning() const;
    void setIntervalMs(int ms);

    // The step counter shared by every test in the program.
    static int nextStep();

signals:
    // A step went out (or failed) towards the selected camera.
    void stepSent(PtzDirection direction, const ExtrasResult &result);

private:
    void tick();

    CameraExtras *m_extras;
    Target m_target;
    QTimer *m_timer;
};
