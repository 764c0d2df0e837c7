/*
 * Drives the pan-tilt burn-in. A QTimer calls tick, which takes the next direction from a step
 * counter and sends one PTZ step through CameraExtras to whatever camera the target function
 * returns at that moment. The counter and the credentials are at file scope, shared by every
 * BurnInTest, so setCredentials on one instance sets the login of every instance's later steps.
 */
#include "camera/BurnInTest.h"

#include <QPointer>
#include <QTimer>

namespace {

int g_step = 0;
Credentials g_login;

} // namespace

BurnInTest::BurnInTest(CameraExtras *extras, Target target, QObject *parent)
    : QObject(parent), m_extras(extras), m_target(std::move(target)), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &BurnInTest::tick);
}

void BurnInTest::setCredentials(const Credentials &login)
{
    g_login = login;
}

void BurnInTest::start()
{
    m_timer->start();
}

void BurnInTest::stop()
{
    m_timer->stop();
}

bool BurnInTest::isRunning() const
{
    return m_timer->isActive();
}

void BurnInTest::setIntervalMs(int ms)
{
    m_timer->setInterval(ms);
}

int BurnInTest::nextStep()
{
    return g_step;
}

void BurnInTest::tick()
{
    const PtzDirection direction = burnInDirection(g_step);
    // The counter advances even when no camera is selected (3 becomes 0), so that direction is
    // skipped, not retried.
    g_step = (g_step + 1) % 4;
    const std::optional<TDevInfo> camera = m_target ? m_target() : std::nullopt;
    if (!camera)
        return;
    QPointer<BurnInTest> self(this);
    // The QPointer lets the answer arrive after the test is gone: stepSent is then simply not
    // emitted.
    m_extras->ptzStep(*camera, g_login, direction, [self, direction](const ExtrasResult &r) {
        if (self)
            emit self->stepSent(direction, r);
    });
}
