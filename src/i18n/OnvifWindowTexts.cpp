// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/OnvifWindowTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// One row of texts per language, found by its code. The caption and message columns must stay in
// the same order as the members of OnvifWindowTexts, because onvifWindowTexts copies them across
// by position.
struct Table {
    // Compared exactly, case included, with the code after lang::tableCode. The Russian row is
    // therefore filed as "Rus", and a caller's "RUS" still finds it.
    const char *code;
    const char *informationTitle, *manufacturer, *model, *firmware, *serial, *hardwareId;
    // %1 is the camera in all four messages; fault and failed also carry %2, the device's reason
    // or why reading failed.
    const char *refused, *fault, *timedOut, *failed;
};

// English must stay the first row: lang::tableFor returns tables[0] for any code that no row
// carries.
const Table kOnvifWindowTables[] = {
    {"ENU", "Device information", "Manufacturer:", "Model:", "Firmware:", "Serial number:", "Hardware ID:",
     "Camera %1 refused the user name or password; nothing was filled in or sent.",
     "Camera %1 answered with a fault: \"%2\"; nothing was filled in or sent.",
     "Camera %1 did not answer in time; nothing was filled in or sent.",
     "Could not read the details of camera %1 (%2); nothing was filled in or sent."},
    {"CHS", "设备信息", "制造商:", "型号:", "固件:", "序列号:", "硬件 ID:",
     "摄像机 %1 拒绝了用户名或密码；未填入也未发送任何内容。",
     "摄像机 %1 返回错误：“%2”；未填入也未发送任何内容。",
     "摄像机 %1 未及时应答；未填入也未发送任何内容。",
     "无法读取摄像机 %1 的详细信息（%2）；未填入也未发送任何内容。"},
    {"CHT", "裝置資訊", "製造商:", "型號:", "韌體:", "序號:", "硬體 ID:",
     "攝影機 %1 拒絕了使用者名稱或密碼；未填入也未傳送任何內容。",
     "攝影機 %1 回傳錯誤：「%2」；未填入也未傳送任何內容。",
     "攝影機 %1 未及時回應；未填入也未傳送任何內容。",
     "無法讀取攝影機 %1 的詳細資訊（%2）；未填入也未傳送任何內容。"},
    {"KOREA", "장치 정보", "제조사:", "모델:", "펌웨어:", "일련 번호:", "하드웨어 ID:",
     "카메라 %1이(가) 사용자 이름 또는 비밀번호를 거부했습니다. 아무것도 채우거나 보내지 않았습니다.",
     "카메라 %1이(가) 오류로 응답했습니다: \"%2\". 아무것도 채우거나 보내지 않았습니다.",
     "카메라 %1이(가) 제시간에 응답하지 않았습니다. 아무것도 채우거나 보내지 않았습니다.",
     "카메라 %1의 정보를 읽을 수 없습니다(%2). 아무것도 채우거나 보내지 않았습니다."},
    {"TKY", "Cihaz bilgileri", "Üretici:", "Model:", "Donanım yazılımı:", "Seri numarası:", "Donanım kimliği:",
     "%1 kamerası kullanıcı adını veya parolayı reddetti; hiçbir şey doldurulmadı ve gönderilmedi.",
     "%1 kamerası bir hatayla yanıt verdi: \"%2\"; hiçbir şey doldurulmadı ve gönderilmedi.",
     "%1 kamerası zamanında yanıt vermedi; hiçbir şey doldurulmadı ve gönderilmedi.",
     "%1 kamerasının bilgileri okunamadı (%2); hiçbir şey doldurulmadı ve gönderilmedi."},
    {"portu", "Informações do dispositivo", "Fabricante:", "Modelo:", "Firmware:", "Número de série:",
     "ID de hardware:",
     "A câmera %1 recusou o nome de usuário ou a senha; nada foi preenchido nem enviado.",
     "A câmera %1 respondeu com um erro: \"%2\"; nada foi preenchido nem enviado.",
     "A câmera %1 não respondeu a tempo; nada foi preenchido nem enviado.",
     "Não foi possível ler os dados da câmera %1 (%2); nada foi preenchido nem enviado."},
    {"Rus", "Сведения об устройстве", "Производитель:", "Модель:", "Прошивка:", "Серийный номер:",
     "ID оборудования:",
     "Камера %1 отклонила имя пользователя или пароль; ничего не заполнено и не отправлено.",
     "Камера %1 ответила ошибкой: «%2»; ничего не заполнено и не отправлено.",
     "Камера %1 не ответила вовремя; ничего не заполнено и не отправлено.",
     "Не удалось прочитать сведения камеры %1 (%2); ничего не заполнено и не отправлено."},
};

} // namespace

OnvifWindowTexts onvifWindowTexts(const QString &languageCode)
{
    // A reference into the static table, so the pointers stay valid for the conversions below.
    const Table &t = lang::tableFor(kOnvifWindowTables, languageCode);
    // The literals are UTF-8, and fromUtf8 keeps the non-ASCII characters of the other languages
    // intact.
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // Brace-initialised by position: the ten values land in informationTitle through failed in
    // declaration order, so reordering either the struct or this list swaps captions without any
    // error.
    return {s(t.informationTitle), s(t.manufacturer), s(t.model), s(t.firmware), s(t.serial), s(t.hardwareId),
            s(t.refused), s(t.fault), s(t.timedOut), s(t.failed)};
}
