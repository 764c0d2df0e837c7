// camscout: the window program. One copy at a time; the main window opens
// in the build's default language.
#include "app/CamscoutApplication.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "ui/common/UserDialogs.h"
#include "ui/main/TfrmDev.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// The refusal of a second copy is fixed: it does not follow the language.
const char *const kAlreadyRunningText = "프로그램이 현재 사용중입니다. 중복하여 사용할 수 없습니다!";
const char *const kAlreadyRunningCaption = "그릇된";

// Without a display nobody could close the box, so it goes to stderr only;
// stderr always carries it, for whoever started the program from a shell.
void tellAlreadyRunning()
{
    std::fprintf(stderr, "%s: %s\n", kAlreadyRunningCaption, kAlreadyRunningText);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    UserDialogs::current().showMsg(nullptr, QString::fromUtf8(kAlreadyRunningText),
                                   QString::fromUtf8(kAlreadyRunningCaption), QMessageBox::Warning);
}

} // namespace

int main(int argc, char **argv)
{
    CamscoutApplication app(argc, argv);
    initSettingsIdentity();

    SingleInstance instance(QStringLiteral("abcd"));
    switch (instance.acquire()) {
    case SingleInstance::Outcome::AlreadyRunning:
        tellAlreadyRunning();
        return 1;
    case SingleInstance::Outcome::Unchecked:
        std::fprintf(stderr, "camscout: cannot create the lock %s; not checking for a second copy\n",
                     qPrintable(instance.lockPath()));
        break;
    case SingleInstance::Outcome::First:
        break;
    }

    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("网络摄像机*搜索"));
    TfrmDev frmDev;
    // "--wizard" (the wizard's desktop shortcut) opens straight on its first step.
    if (QCoreApplication::arguments().contains(QStringLiteral("--wizard")))
        frmDev.setStartMode(TfrmDev::StartMode::Wizard);
    frmDev.show();
    return app.exec();
}
