/*
 * Hands every caller the same dialogs: a test's installed override while one is set, the real ones
 * otherwise. It also turns the line-break markers of translated texts into newlines.
 */
#include "ui/common/UserDialogs.h"

namespace {
// This file does not own or delete the override; it must stay alive until setCurrent(nullptr)
// restores the real dialogs.
UserDialogs *g_override = nullptr;
}

// The real dialogs are defined with the prompts (realUserDialogs()).
UserDialogs &realUserDialogs();

UserDialogs &UserDialogs::current()
{
    return g_override ? *g_override : realUserDialogs();
}

void UserDialogs::setCurrent(UserDialogs *dialogs)
{
    g_override = dialogs;
}

QString withLineBreaks(QString text)
{
    text.replace(QLatin1String("#10#13"), QLatin1String("\n"));
    text.replace(QLatin1String("#13#10"), QLatin1String("\n"));
    text.replace(QLatin1String("$n"), QLatin1String("\n"));
    return text;
}
