// The per-language tables of the main window, each defined in its own file.
#pragma once

#include "i18n/MainWindowTexts.h"

extern const mainwin::Table kMainTextsENU;
extern const mainwin::Table kMainTextsCHS;
extern const mainwin::Table kMainTextsCHT;
extern const mainwin::Table kMainTextsKOREA;
extern const mainwin::Table kMainTextsTKY;
extern const mainwin::Table kMainTextsPortu;
extern const mainwin::Table kMainTextsRus;
