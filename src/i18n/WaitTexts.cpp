// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/WaitTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// Each language function returns the seven strings in WaitTexts member order (waiting, cancel,
// cancelled, stoppedAnswering, noConnection, noReply, noModeChosen), so a string must stay in its
// slot or it lands in the wrong field.
WaitTexts english()
{
    // In stoppedAnswering %1 is a number of seconds; in noConnection and noReply %1 is the reason.
    return {QStringLiteral("Waiting for the camera…"),
            QStringLiteral("Cancel"),
            QStringLiteral("Cancelled: the camera's answer is no longer awaited."),
            QStringLiteral("The camera stopped answering: nothing came back within %1 seconds."),
            QStringLiteral("Could not connect to the camera (%1)."),
            QStringLiteral("The camera stopped answering (%1)."),
            QStringLiteral("Choose an infrared mode first.")};
}

// Same seven slots as english(); only the language differs.
WaitTexts turkish()
{
    return {QStringLiteral("Kamera bekleniyor…"),
            QStringLiteral("İptal"),
            QStringLiteral("İptal edildi: kameranın yanıtı artık beklenmiyor."),
            QStringLiteral("Kamera yanıt vermeyi kesti: %1 saniye içinde hiçbir şey gelmedi."),
            QStringLiteral("Kameraya bağlanılamadı (%1)."),
            QStringLiteral("Kamera yanıt vermeyi kesti (%1)."),
            QStringLiteral("Önce bir kızılötesi modu seçin.")};
}

WaitTexts portuguese()
{
    return {QStringLiteral("Aguardando a câmera…"),
            QStringLiteral("Cancelar"),
            QStringLiteral("Cancelado: a resposta da câmera não é mais aguardada."),
            QStringLiteral("A câmera parou de responder: nada voltou em %1 segundos."),
            QStringLiteral("Não foi possível conectar à câmera (%1)."),
            QStringLiteral("A câmera parou de responder (%1)."),
            QStringLiteral("Escolha primeiro um modo infravermelho.")};
}

WaitTexts chineseSimplified()
{
    return {QStringLiteral("正在等待摄像机…"),
            QStringLiteral("取消"),
            QStringLiteral("已取消：不再等待摄像机的回应。"),
            QStringLiteral("摄像机停止了回应：%1 秒内没有任何回复。"),
            QStringLiteral("无法连接到摄像机（%1）。"),
            QStringLiteral("摄像机停止了回应（%1）。"),
            QStringLiteral("请先选择红外模式。")};
}

WaitTexts chineseTraditional()
{
    return {QStringLiteral("正在等待攝影機…"),
            QStringLiteral("取消"),
            QStringLiteral("已取消：不再等待攝影機的回應。"),
            QStringLiteral("攝影機停止了回應：%1 秒內沒有任何回覆。"),
            QStringLiteral("無法連線到攝影機（%1）。"),
            QStringLiteral("攝影機停止了回應（%1）。"),
            QStringLiteral("請先選擇紅外線模式。")};
}

WaitTexts korean()
{
    return {QStringLiteral("카메라를 기다리는 중…"),
            QStringLiteral("취소"),
            QStringLiteral("취소됨: 카메라의 응답을 더 이상 기다리지 않습니다."),
            QStringLiteral("카메라가 응답을 멈췄습니다: %1초 안에 아무것도 오지 않았습니다."),
            QStringLiteral("카메라에 연결할 수 없습니다 (%1)."),
            QStringLiteral("카메라가 응답을 멈췄습니다 (%1)."),
            QStringLiteral("먼저 적외선 모드를 선택하십시오.")};
}

WaitTexts russian()
{
    // Here stoppedAnswering abbreviates the seconds after %1, but the slot and its placeholder are
    // the same as in the other languages.
    return {QStringLiteral("Ожидание ответа камеры…"),
            QStringLiteral("Отмена"),
            QStringLiteral("Отменено: ответ камеры больше не ожидается."),
            QStringLiteral("Камера перестала отвечать: за %1 с ничего не пришло."),
            QStringLiteral("Не удалось подключиться к камере (%1)."),
            QStringLiteral("Камера перестала отвечать (%1)."),
            QStringLiteral("Сначала выберите режим ИК-подсветки.")};
}

} // namespace

// Maps a language code to its texts; the returned reference stays valid for the whole run because
// it refers to a function-local static.
const WaitTexts &waitTextsFor(const QString &code)
{
    // All seven tables are built together on the first call, whatever code is asked for, and never
    // rebuilt; C++ makes this first-time initialisation of local statics safe across threads.
    static const WaitTexts en = english();
    static const WaitTexts tr = turkish();
    static const WaitTexts pt = portuguese();
    static const WaitTexts chs = chineseSimplified();
    static const WaitTexts cht = chineseTraditional();
    static const WaitTexts ko = korean();
    static const WaitTexts ru = russian();
    // Turkish, Portuguese, both Chinese variants and Korean match only on their exact code.
    if (code == QLatin1String(lang::TKY))
        return tr;
    if (code == QLatin1String(lang::portu))
        return pt;
    if (code == QLatin1String(lang::CHS))
        return chs;
    if (code == QLatin1String(lang::CHT))
        return cht;
    if (code == QLatin1String(lang::KOREA))
        return ko;
    // Russian alone goes through lang::tableCode, so any code that tableCode turns into lang::Rus
    // also gets the Russian texts.
    if (lang::tableCode(code) == QLatin1String(lang::Rus))
        return ru;
    // Every other code, the English one included, gets the English texts.
    return en;
}
