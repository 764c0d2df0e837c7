// The Tools page in Russian.
#include "i18n/ToolsTexts.h"

namespace tools_texts {

// Fills a ToolsTexts field by field with the Russian strings, leaving the %1, %2 and %3
// placeholders in place for QString::arg.
ToolsTexts russian()
{
    ToolsTexts t;
    // Keys are names, not text to translate, so each stays exactly as spelled here, whatever the
    // language.
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("Инструменты")},
        {"grpExtras", QStringLiteral("Камера")},
        {"lblModel", QStringLiteral("Номер модели:")},
        {"GetModelBtn", QStringLiteral("Прочитать")},
        {"SetModelBtn", QStringLiteral("Задать")},
        {"lblRed", QStringLiteral("ИК-подсветка:")},
        {"InfraRedBtn", QStringLiteral("Задать")},
        {"lblPlay", QStringLiteral("Звук:")},
        {"Playbtn", QStringLiteral("Играть")},
        {"PlayListBtn", QStringLiteral("Играть все")},
        {"lblPtz", QStringLiteral("Тест поворота:")},
        {"lblTempera", QStringLiteral("Температура:")},
        {"lblHum", QStringLiteral("Влажность:")},
        {"grpFirmware", QStringLiteral("Обновление прошивки")},
        {"lblSFireware", QStringLiteral("Прошивка:")},
        {"btnSel", QStringLiteral("Выбрать...")},
        {"btnUpgrade", QStringLiteral("Обновить")},
    };
    // Three infrared modes in the order automatic, always on, always off; reordering them changes
    // which text sits at each index.
    t.infraredModes = {QStringLiteral("Автоматически"), QStringLiteral("Всегда включена"), QStringLiteral("Всегда выключена")};
    // Four choices: off first, then the first, second and third tune, so index 0 is the off
    // choice.
    t.playChoices = {QStringLiteral("Выключено"), QStringLiteral("Первая мелодия"), QStringLiteral("Вторая мелодия"),
                     QStringLiteral("Третья мелодия")};
    // Left, right, up, down, in that order and in lower case.
    t.directions = {QStringLiteral("влево"), QStringLiteral("вправо"), QStringLiteral("вверх"), QStringLiteral("вниз")};
    t.ptzStart = QStringLiteral("Старт");
    t.ptzStop = QStringLiteral("Стоп");
    // %1 is the command inserted after the colon.
    t.lastDirection = QStringLiteral("Последняя команда: %1");
    t.firmwareFilter = QStringLiteral("Прошивка (*.bin)");
    t.notifyCaption = QStringLiteral("Уведомление");
    // The text itself names the 20-character length.
    t.uidLength = QStringLiteral("Введите 20 символов");
    // setOk and setError both begin with a space, which is part of the string.
    t.setOk = QStringLiteral(" Установлено");
    t.setError = QStringLiteral(" Ошибка установки");
    t.modelSet = QStringLiteral("Номер модели установлен.");
    t.infraredSet = QStringLiteral("ИК-подсветка установлена.");
    t.sent = QStringLiteral("Отправлено на камеру.");
    t.refused = QStringLiteral("Камера не приняла команду: %1");
    t.noAnswer = QStringLiteral("Камера не ответила: %1");
    t.noConnection = QStringLiteral("Не удалось подключиться к камере: %1");
    t.notSupported = QStringLiteral("Камеры %1 не принимают эту команду.");
    t.onlyVornir = QStringLiteral("Эту команду принимают только камеры Vornir.");
    t.informationRead = QStringLiteral("Сведения получены от камеры.");
    t.noInformation = QStringLiteral("Камера не дала сведений.");
    // %1 is the bytes sent so far, %2 the total.
    t.upgradeProgress = QStringLiteral("Отправлено %1 из %2 байт");
    t.upgradeDone = QStringLiteral("Камера приняла прошивку (%1).");
    t.upgradeRefused = QStringLiteral("Камера отклонила прошивку (%1).");
    // %1 is the byte count handed to the network.
    t.upgradeNoAnswer = QStringLiteral("Камера не ответила и не подтвердила получение прошивки (передано в сеть: %1 байт).");
    // %1 and %2 are the bytes sent and the total, %3 the reason the sending stopped.
    t.upgradeFailed = QStringLiteral("Отправка прошивки прервалась после %1 из %2 байт: %3");
    // The file name goes between escaped double quotes.
    t.noFirmwareFile = QStringLiteral("Файла прошивки \"%1\" нет.");
    // %1 is the file's size, %2 the largest size that may be sent.
    t.firmwareTooLarge = QStringLiteral("В файле %1 байт; можно отправить не больше %2 байт.");
    t.noDdnsService = QStringLiteral("Внешний адрес не указывает службу DDNS; ничего не отправлено.");
    return t;
}

} // namespace tools_texts
