// camscout: the window program. One copy at a time; the main window opens
// in the build's default language.
#include "app/CamscoutApplication.h"
#include "platform/InstanceBeacon.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "ui/common/UserDialogs.h"
#include "ui/main/TfrmDev.h"

#include "Version.h"
#include "i18n/Language.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// The lock in the runtime directory carries the program's own name, so
// that no other program's file of a common name can hold it.
const QString kInstanceName = QStringLiteral("camscout.lock");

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

// --language takes the usual short codes; the window's own codes are
// internal names.
struct LanguageOption {
    const char *option;
    int index;
};
const LanguageOption kLanguageOptions[] = {
    {"en", 0}, {"zh-CN", 1}, {"zh-TW", 2}, {"ko", 3}, {"tr", 4}, {"pt", 5}, {"ru", 6},
};

struct StartOptions {
    int exitCode = -1; // >= 0: exit now with it
    QString languageCode;
    bool wizard = false; // open on the setup wizard's first step
};

StartOptions readStartOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Find the IP cameras on the local network and change their settings."));
    // Our own -h/--help: Qt's would add --help-all with the toolkit's options.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    parser.addOption({QStringLiteral("version"), QStringLiteral("Show the version.")});
    parser.addOption({QStringLiteral("language"),
                      QStringLiteral("Language of this run: en, zh-CN, zh-TW, ko, tr, pt or ru."), QStringLiteral("CODE")});
    // For the wizard's desktop shortcut.
    parser.addOption({QStringLiteral("wizard"), QStringLiteral("Open on the first step of the setup wizard.")});
    StartOptions out;
    QTextStream err(stderr);
    if (!parser.parse(arguments)) {
        err << "camscout: " << parser.errorText() << "\n";
        out.exitCode = 2;
        return out;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        out.exitCode = 0;
        return out;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << "camscout " << CAMSCOUT_VERSION << "\n";
        out.exitCode = 0;
        return out;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "camscout: unexpected argument \"" << parser.positionalArguments().constFirst() << "\"\n";
        out.exitCode = 2;
        return out;
    }
    out.wizard = parser.isSet(QStringLiteral("wizard"));
    if (parser.isSet(QStringLiteral("language"))) {
        const QString wanted = parser.value(QStringLiteral("language"));
        for (const LanguageOption &l : kLanguageOptions)
            if (wanted == QLatin1String(l.option))
                out.languageCode = lang::codeForIndex(l.index);
        if (out.languageCode.isEmpty()) {
            err << "camscout: --language takes en, zh-CN, zh-TW, ko, tr, pt or ru, not \"" << wanted << "\"\n";
            out.exitCode = 2;
        }
    }
    return out;
}

bool asksHelpOrVersion(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h" || a == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // --help and --version need no display.
    if (asksHelpOrVersion(argc, argv)) {
        QCoreApplication plain(argc, argv);
        const StartOptions start = readStartOptions(plain.arguments());
        return qMax(start.exitCode, 0);
    }
    CamscoutApplication app(argc, argv);
    initSettingsIdentity();
    // Ties the window to its installed desktop entry (icon, name, taskbar grouping).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.camscout.Camscout"));
    // Qt's own options (-platform, -style ...) were taken out by now.
    const StartOptions start = readStartOptions(app.arguments());
    if (start.exitCode >= 0)
        return start.exitCode;

    SingleInstance instance(kInstanceName);
    const SingleInstance::Outcome outcome = instance.acquire();
    switch (outcome) {
    case SingleInstance::Outcome::AlreadyRunning:
        // The running copy comes to the front; this one says why it ends.
        InstanceBeacon::askRunningCopy(kInstanceName);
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
    InstanceBeacon beacon(kInstanceName);
    QObject::connect(&beacon, &InstanceBeacon::raiseRequested, &frmDev, [&frmDev]() {
        frmDev.showNormal();
        frmDev.raise();
        frmDev.activateWindow();
    });
    if (outcome == SingleInstance::Outcome::First)
        beacon.listen();
    if (!start.languageCode.isEmpty()) {
        lang::setCurrentCode(start.languageCode);
        frmDev.ApplyLan(start.languageCode);
    }
    if (start.wizard)
        frmDev.setStartMode(TfrmDev::StartMode::Wizard);
    frmDev.show();
    return app.exec();
}
