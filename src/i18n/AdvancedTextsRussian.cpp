// The advanced window's two Russian tables: "RUS", worded formally, and
// "Rus", worded plainly, as the main window's language list chooses it.
#include "i18n/AdvancedTexts.h"

namespace advanced_texts {

// "RUS" leaves Get Information, Set WIFI and the Wi-Fi launcher's texts as
// they are.
AdvancedTexts russianFormal()
{
    // Members this function does not assign, conurl and errorinfo among them, keep whatever a
    // default-constructed AdvancedTexts holds. The controls list below also has no GetParamBtn or
    // btnsetwifi entry, though the plain table has both.
    AdvancedTexts t;
    // The window title: the formal table says IP cameras, the plain one says only cameras.
    t.windowCaption = QStringLiteral("Поиск IP-камер");
    // Three network types in a fixed order, the same order in both Russian tables. The message at
    // index 10 quotes the third entry word for word, so renaming that entry means changing the
    // message too.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("Динамический IP"), QStringLiteral("Статический IP")};
    // One header per column of the device list, three of them, in the same order in both tables.
    t.columns = {QStringLiteral("Серия"), QStringLiteral("Имя"), QStringLiteral("IP")};
    // Pairs of a widget's object name and its caption, so the keys must match the widget names
    // exactly. A leading & marks the keyboard mnemonic letter in Qt. Label1, Label7, Label9,
    // Label10 and Label12 follow the computer tab's entries, while Label5, Label6, Label8, Label11
    // and Label13 repeat the same wording for the device details.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Текущий компьютер")},
        {"lblCard", QStringLiteral("Сетевая карта:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("Маска подсети:")},
        {"Label9", QStringLiteral("Шлюз:")},
        {"Label10", QStringLiteral("Основной DNS:")},
        {"Label12", QStringLiteral("Дополнительный DNS:")},
        {"btnFill", QStringLiteral("Автонастройка")},
        {"TeGroupBox2", QStringLiteral("Устройства")},
        {"lblDevNum", QStringLiteral("Количество:")},
        {"spbExport", QStringLiteral("&Экспорт")},
        {"GroupBox1", QStringLiteral("Сведения об устройстве")},
        {"TabSheet1", QStringLiteral("Общие")},
        {"TabSheet2", QStringLiteral("Прочие")},
        {"Label2", QStringLiteral("Имя:")},
        {"Label3", QStringLiteral("HTTP-порт:")},
        {"Label4", QStringLiteral("Сеть:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("Маска подсети:")},
        {"Label8", QStringLiteral("Шлюз:")},
        {"rbfix", QStringLiteral("Вручную")},
        {"rbauto", QStringLiteral("Автоматически")},
        {"Label11", QStringLiteral("Основной DNS:")},
        {"Label13", QStringLiteral("Дополнительный DNS:")},
        {"Label14", QStringLiteral("Внутренний доступ:")},
        {"Label15", QStringLiteral("Внешний доступ:")},
        {"btnopenin", QStringLiteral("Открыть")},
        {"btnopenout", QStringLiteral("Открыть")},
        {"btncheckout", QStringLiteral("Проверить")},
        {"SetUiDBtn", QStringLiteral("Установить UID")},
        {"btnsearch", QStringLiteral("&Поиск")},
        {"btnapply", QStringLiteral("&Применить")},
        {"btnclose", QStringLiteral("&Закрыть")},
        {"Label17", QStringLiteral("Версия")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"Label16", QStringLiteral("Пароль DDNS:")},
        {"lbl1", QStringLiteral("Версия WEB")},
        {"lbl2", QStringLiteral("Версия:SE-2.53.31.38")},
    };
    // Read by position: both Russian tables hold twelve messages in the same order, so index n
    // names the same message in each. Trailing spaces and the #10#13 and $n markers are part of
    // the text and sit at the same places in both tables.
    t.messages = {
        QStringLiteral("Введите HTTP-порт. "),
        QStringLiteral("Предупреждение "),
        QStringLiteral("Настроить IP-камеру в соответствии с конфигурацией текущего компьютера? Если вы выберете "
                       "\"Да\", подождите одну-две минуты."),
        QStringLiteral("Информация "),
        QStringLiteral("Проверка выполнена успешно.  "),
        QStringLiteral("Ошибка: учётная запись DDNS не задана.#10#13#10#13Проверьте настройки DDNS в IP-камере."),
        QStringLiteral("Ошибка: учётная запись и пароль DDNS верны, но вход на DNS-сервер не выполнен.$nПроверьте:$n"
                       "1.Есть ли у IP-камеры доступ в Интернет.$n2.Шлюз IP-камеры.$n3.DNS-сервер IP-камеры."),
        QStringLiteral("Ошибка: неверный пароль DDNS#10#13#10#13Проверьте настройки DDNS в IP-камере."),
        QStringLiteral("Ошибка: неизвестная ошибка"),
        QStringLiteral("Ошибка: не удалось подключиться к серверу DDNS"),
        QStringLiteral("Тип сети не \"Статический IP\", операция невозможна."),
        QStringLiteral("Количество: "),
    };
    // Two placeholders, %1 before the quoted %2. The plain table words it differently but keeps
    // both, so one fill serves either table.
    t.invalidAddress = QStringLiteral("%1 \"%2\" не является допустимым адресом. Ничего не отправлено.");
    return t;
}

// Assigns every member the formal table sets, plus four more: the GetParamBtn and btnsetwifi
// captions, conurl and errorinfo.
AdvancedTexts russianPlain()
{
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("Поиск камер");
    // The same three positions as the formal table; the message at index 10 again quotes the third
    // entry verbatim.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("Автоматический адрес"), QStringLiteral("Постоянный адрес")};
    t.columns = {QStringLiteral("Тип"), QStringLiteral("Название"), QStringLiteral("Адрес")};
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Этот компьютер")},
        {"lblCard", QStringLiteral("Сетевой адаптер:")},
        {"Label1", QStringLiteral("Адрес:")},
        {"Label7", QStringLiteral("Маска:")},
        {"Label9", QStringLiteral("Основной шлюз:")},
        {"Label10", QStringLiteral("Первый DNS:")},
        {"Label12", QStringLiteral("Второй DNS:")},
        {"btnFill", QStringLiteral("Заполнить сами")},
        {"TeGroupBox2", QStringLiteral("Оборудование")},
        {"lblDevNum", QStringLiteral("Найдено:")},
        {"spbExport", QStringLiteral("&Сохранить список")},
        {"GroupBox1", QStringLiteral("Параметры камеры")},
        {"TabSheet1", QStringLiteral("Основные")},
        {"TabSheet2", QStringLiteral("Ещё")},
        {"Label2", QStringLiteral("Название:")},
        {"Label3", QStringLiteral("Порт HTTP:")},
        {"Label4", QStringLiteral("Тип сети:")},
        {"Label5", QStringLiteral("Адрес:")},
        {"Label6", QStringLiteral("Маска:")},
        {"Label8", QStringLiteral("Основной шлюз:")},
        {"rbfix", QStringLiteral("Задать")},
        {"rbauto", QStringLiteral("Авто")},
        {"Label11", QStringLiteral("Первый DNS:")},
        {"Label13", QStringLiteral("Второй DNS:")},
        {"Label14", QStringLiteral("Адрес в сети:")},
        {"Label15", QStringLiteral("Адрес в Интернете:")},
        {"btnopenin", QStringLiteral("Перейти")},
        {"btnopenout", QStringLiteral("Перейти")},
        {"btncheckout", QStringLiteral("Проверка")},
        {"GetParamBtn", QStringLiteral("Получить данные")},
        {"SetUiDBtn", QStringLiteral("Задать UID")},
        {"btnsearch", QStringLiteral("&Найти")},
        {"btnapply", QStringLiteral("&Сохранить")},
        {"btnclose", QStringLiteral("&Выход")},
        {"Label17", QStringLiteral("Прошивка")},
        {"lblPreMac", QStringLiteral("MAC-адрес")},
        {"btnsetwifi", QStringLiteral("Настроить Wi-Fi")},
        {"Label16", QStringLiteral("Пароль DDNS:")},
        {"lbl1", QStringLiteral("Веб-интерфейс")},
        {"lbl2", QStringLiteral("Версия программы:SE-2.53.31.38")},
    };
    // A prefix: it ends in a space so that whatever is appended after it reads as a separate word.
    t.conurl = QStringLiteral("Нет связи с ");
    t.errorinfo = QStringLiteral("Неправильное имя пользователя или пароль, проверьте!");
    // The same twelve positions as the formal list. The last entry repeats the lblDevNum caption
    // with a trailing space, and the entry at index 10 must keep matching netTypes[2].
    t.messages = {
        QStringLiteral("Укажите порт HTTP. "),
        QStringLiteral("Внимание "),
        QStringLiteral("Настроить камеру по параметрам этого компьютера? Если нажмёте \"Да\", подождите "
                       "минуту-другую."),
        QStringLiteral("Сведения "),
        QStringLiteral("Проверка пройдена.  "),
        QStringLiteral("Ошибка: нет учётной записи DDNS.#10#13#10#13Проверьте параметры DDNS в камере."),
        QStringLiteral("Ошибка: логин и пароль DDNS правильные, но камера не вошла на DNS-сервер.$nПроверьте:$n"
                       "1.Может ли камера выйти в Интернет.$n2.Шлюз камеры.$n3.DNS-сервер камеры."),
        QStringLiteral("Ошибка: неправильный пароль DDNS#10#13#10#13Проверьте параметры DDNS в камере."),
        QStringLiteral("Ошибка: причина неизвестна"),
        QStringLiteral("Ошибка: нет связи с сервером DDNS"),
        QStringLiteral("Тип сети не \"Постоянный адрес\", это действие недоступно."),
        QStringLiteral("Найдено: "),
    };
    // Adds a colon after %1 where the formal table has none; both placeholders stay.
    t.invalidAddress = QStringLiteral("%1: \"%2\" — неправильный адрес. Ничего не отправлено.");
    return t;
}

} // namespace advanced_texts
