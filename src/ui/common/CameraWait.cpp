// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/CameraWait.h"

#include "i18n/Language.h"
#include "i18n/WaitTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

CameraWait::CameraWait(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraWait"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("cameraWaitBar"));
    m_bar->setRange(0, 0); // moving: no share of the work is known
    m_bar->setTextVisible(false);
    m_bar->setMaximumWidth(80);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("cameraWaitText"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cameraWaitCancel"));
    m_cancel->setAutoDefault(false);
    row->addWidget(m_bar);
    row->addWidget(m_text, 1);
    row->addWidget(m_cancel);
    m_limit = new QTimer(this);
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this]() { end(End::TimedOut); });
    connect(m_cancel, &QPushButton::clicked, this, &CameraWait::cancel);
    retranslate(lang::currentCode());
    hide();
}

CameraWait::~CameraWait()
{
    // Exchanges still running end with the strip, without their callbacks.
    delete m_context;
}

void CameraWait::retranslate(const QString &code)
{
    const WaitTexts &t = waitTextsFor(code);
    m_text->setText(t.waiting);
    m_cancel->setText(t.cancel);
}

QString CameraWait::endText(End end, int limitMs, const QString &code)
{
    const WaitTexts &t = waitTextsFor(code);
    if (end == End::Cancelled)
        return t.cancelled;
    return t.stoppedAnswering.arg((limitMs + 999) / 1000);
}

QObject *CameraWait::start(std::function<void(End)> onEnd, int limitMs)
{
    if (m_context)
        cancel();
    m_context = new QObject(this);
    m_onEnd = std::move(onEnd);
    const int limit = limitMs < 0 ? m_limitMs : limitMs;
    if (limit > 0)
        m_limit->start(limit);
    show();
    return m_context;
}

void CameraWait::finish()
{
    m_limit->stop();
    m_onEnd = nullptr;
    // Later: the action's callback that called this may still be running
    // inside an exchange under the context.
    if (m_context)
        m_context->deleteLater();
    m_context = nullptr;
    hide();
}

void CameraWait::cancel()
{
    if (m_context)
        end(End::Cancelled);
}

void CameraWait::end(End how)
{
    m_limit->stop();
    std::function<void(End)> onEnd = std::exchange(m_onEnd, nullptr);
    // Deleting the context ends the exchanges under it at once: nothing of
    // this action reaches the window after this.
    delete m_context;
    m_context = nullptr;
    hide();
    if (onEnd)
        onEnd(how);
}
