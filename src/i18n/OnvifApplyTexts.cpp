// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/OnvifApplyTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// One language's texts for three apply outcomes; lang::tableFor matches the code field.
struct OnvifApplyTable {
    const char *code;
    const char *deviceFault;        // %1 call, %2 the device's reason
    const char *acceptedRestarting;
    const char *notHostName;        // %1 field
};

const OnvifApplyTable kOnvifApplyTables[] = {
    {"ENU", "The camera refused %1: \"%2\".", "The camera accepted the settings and restarts to use them.",
     "The %1 must be a host name (letters, digits, \"-\" and \".\"): nothing was sent."},
    {"CHS", "摄像机拒绝了 %1：“%2”。", "摄像机已接受设置，正在重启以使其生效。",
     "%1必须是主机名（字母、数字、“-”和“.”）：未发送任何内容。"},
    {"CHT", "攝影機拒絕了 %1：「%2」。", "攝影機已接受設定，正在重新啟動以套用。",
     "%1必須是主機名稱（字母、數字、「-」和「.」）：未傳送任何內容。"},
    {"KOREA", "카메라가 %1 을(를) 거부했습니다: \"%2\".", "카메라가 설정을 받아들였으며 적용하려고 다시 시작합니다.",
     "%1은(는) 호스트 이름이어야 합니다(문자, 숫자, \"-\", \".\"). 아무것도 보내지 않았습니다."},
    {"TKY", "Kamera %1 isteğini reddetti: \"%2\".", "Kamera ayarları kabul etti ve uygulamak için yeniden başlıyor.",
     "%1 bir ana bilgisayar adı olmalıdır (harf, rakam, \"-\" ve \".\"): hiçbir şey gönderilmedi."},
    {"portu", "A câmera recusou %1: \"%2\".", "A câmera aceitou as configurações e reinicia para aplicá-las.",
     "O %1 deve ser um nome de host (letras, dígitos, \"-\" e \".\"): nada foi enviado."},
    {"Rus", "Камера отклонила %1: «%2».", "Камера приняла настройки и перезапускается, чтобы их применить.",
     "%1 должно быть именем хоста (буквы, цифры, «-» и «.»): ничего не отправлено."},
};

} // namespace

// Maps an apply result to a sentence. deviceFault takes the first two result arguments,
// notHostName takes the caller's field caption, and any other code yields an empty string.
QString onvifApplyText(const ApplyResult &r, const QString &field, const QString &languageCode)
{
    const OnvifApplyTable &t = lang::tableFor(kOnvifApplyTables, languageCode);
    switch (r.code) {
    case ApplyCode::DeviceFault:
        // value(i) gives an empty string for a missing argument. The two-argument arg fills %1 and
        // %2 in one pass, so a %2 inside the device's reason is not replaced again.
        return QString::fromUtf8(t.deviceFault).arg(r.args.value(0), r.args.value(1));
    case ApplyCode::AcceptedRestarting:
        return QString::fromUtf8(t.acceptedRestarting);
    case ApplyCode::NotHostName:
        // Only this text uses field; the other outcomes ignore it.
        return QString::fromUtf8(t.notHostName).arg(field);
    // Every other ApplyCode yields an empty string.
    default:
        return {};
    }
}
