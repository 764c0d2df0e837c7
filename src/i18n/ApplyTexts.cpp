/*
 * Turns the outcome of applying settings to a camera into one sentence in the user's language.
 * lang::tableFor picks a row of kApplyTables by language code, and codeOf decides which sentence
 * the result stands for. applyResultText then fills that sentence's %n places with the translated
 * field name from setFieldLabel and with the result's arguments. Send and restart failures take
 * their reason from failureReason, which keeps the raw system text only for English or for an
 * unspecified reason. Three codes are worded by onvifApplyText instead.
 */
#include "i18n/ApplyTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"
#include "i18n/OnvifApplyTexts.h"
#include "i18n/ReasonTexts.h"

namespace {

// One language: a sentence per result code and a name per field, UTF-8.
// %1 is the field's name where the code has a field; the code's arguments
// follow as %2, %3.
struct ApplyTable {
    // The language code lang::tableFor matches against. failureReason also compares this pointer
    // with the first row's to tell English apart.
    const char *code;
    const char *sent;
    const char *accepted;
    const char *refused;
    const char *wrongPassword;
    const char *notConfirmed; // %1 seconds
    const char *sendFailed;   // %1 reason
    const char *restartFailed; // %1 reason
    const char *nothingToChange;
    const char *invalidAddress; // %1 field, %2 text
    const char *notSettable;    // %1 field
    const char *tooLong;        // %1 field, %2 bytes, %3 limit
    const char *breaksCommand;  // %1 field
    const char *notEncodable;   // %1 field
    const char *busy;
    // Ten names, indexed by a field's offset from SetField::Name as setFieldLabel computes it, so
    // every row must keep this order.
    const char *fields[10]; // SetField::Name .. SetField::Password
};

// The English row must stay first, because failureReason recognises English by comparing against
// kApplyTables[0]. Each translated sentence keeps the same %n places as the English one, though
// the words around them may be ordered differently.
const ApplyTable kApplyTables[] = {
    {"ENU",
     "The settings were sent. Cameras of this family do not confirm them.",
     "The camera accepted the settings.",
     "The camera refused the settings.",
     "The camera refused the settings: wrong user name or password.",
     "The camera did not confirm the settings within %1 seconds.",
     "The settings could not be sent: %1",
     "The camera accepted the settings, but its restart request failed: %1",
     "Nothing to change: the values are the camera's own. Nothing was sent.",
     "Invalid %1 \"%2\": nothing was sent.",
     "Cameras of this family cannot set the %1: nothing was sent.",
     "The %1 is %2 bytes long; cameras of this family take at most %3: nothing was sent.",
     "The %1 holds a comma, a control character or a leading double quote, which the camera would misread: nothing was sent.",
     "The %1 holds characters cameras of this family cannot receive (plain ASCII only): nothing was sent.",
     "An earlier change is still waiting for the camera's answer.",
     {"device name", "HTTP port", "DHCP setting", "IP address", "subnet mask", "gateway", "first DNS server",
      "second DNS server", "user name", "password"}},
    {"CHS",
     "设置已发送。此类摄像机不回复确认。",
     "摄像机已接受设置。",
     "摄像机拒绝了设置。",
     "摄像机拒绝了设置：用户名或密码错误。",
     "摄像机在 %1 秒内没有确认设置。",
     "设置无法发送：%1",
     "摄像机已接受设置，但重启请求失败：%1",
     "没有需要修改的内容：这些值与摄像机当前的值相同。未发送任何内容。",
     "无效的%1“%2”：未发送任何内容。",
     "此类摄像机不能设置%1：未发送任何内容。",
     "%1长 %2 字节，此类摄像机最多接受 %3 字节：未发送任何内容。",
     "%1含有逗号、控制字符或开头的双引号，摄像机会误读：未发送任何内容。",
     "%1含有此类摄像机无法接收的字符（仅限 ASCII）：未发送任何内容。",
     "上一次修改仍在等待摄像机的回复。",
     {"设备名称", "HTTP 端口", "DHCP 设置", "IP 地址", "子网掩码", "网关", "首选 DNS 服务器", "备用 DNS 服务器",
      "用户名", "密码"}},
    {"CHT",
     "設定已傳送。此類攝影機不回覆確認。",
     "攝影機已接受設定。",
     "攝影機拒絕了設定。",
     "攝影機拒絕了設定：使用者名稱或密碼錯誤。",
     "攝影機在 %1 秒內沒有確認設定。",
     "設定無法傳送：%1",
     "攝影機已接受設定，但重新啟動請求失敗：%1",
     "沒有需要修改的內容：這些值與攝影機目前的值相同。未傳送任何內容。",
     "無效的%1「%2」：未傳送任何內容。",
     "此類攝影機不能設定%1：未傳送任何內容。",
     "%1長 %2 位元組，此類攝影機最多接受 %3 位元組：未傳送任何內容。",
     "%1含有逗號、控制字元或開頭的雙引號，攝影機會誤讀：未傳送任何內容。",
     "%1含有此類攝影機無法接收的字元（僅限 ASCII）：未傳送任何內容。",
     "上一次修改仍在等待攝影機的回覆。",
     {"裝置名稱", "HTTP 連接埠", "DHCP 設定", "IP 位址", "子網路遮罩", "閘道", "慣用 DNS 伺服器", "其他 DNS 伺服器",
      "使用者名稱", "密碼"}},
    {"KOREA",
     "설정을 보냈습니다. 이 계열의 카메라는 확인 응답을 보내지 않습니다.",
     "카메라가 설정을 받아들였습니다.",
     "카메라가 설정을 거부했습니다.",
     "카메라가 설정을 거부했습니다: 사용자 이름 또는 비밀번호가 틀렸습니다.",
     "카메라가 %1초 안에 설정을 확인하지 않았습니다.",
     "설정을 보낼 수 없습니다: %1",
     "카메라가 설정을 받아들였지만 재시작 요청이 실패했습니다: %1",
     "바꿀 것이 없습니다: 카메라의 현재 값과 같습니다. 아무것도 보내지 않았습니다.",
     "잘못된 %1 \"%2\": 아무것도 보내지 않았습니다.",
     "이 계열의 카메라는 %1 항목을 설정할 수 없습니다: 아무것도 보내지 않았습니다.",
     "%1 항목이 %2바이트입니다. 이 계열의 카메라는 최대 %3바이트까지 받습니다: 아무것도 보내지 않았습니다.",
     "%1 항목에 쉼표, 제어 문자 또는 맨 앞의 큰따옴표가 있어 카메라가 잘못 읽습니다: 아무것도 보내지 않았습니다.",
     "%1 항목에 이 계열의 카메라가 받을 수 없는 문자가 있습니다(ASCII만 가능): 아무것도 보내지 않았습니다.",
     "이전 변경이 아직 카메라의 응답을 기다리고 있습니다.",
     {"장치 이름", "HTTP 포트", "DHCP 설정", "IP 주소", "서브넷 마스크", "게이트웨이", "기본 DNS 서버",
      "보조 DNS 서버", "사용자 이름", "비밀번호"}},
    {"TKY",
     "Ayarlar gönderildi. Bu ailenin kameraları onay göndermez.",
     "Kamera ayarları kabul etti.",
     "Kamera ayarları reddetti.",
     "Kamera ayarları reddetti: kullanıcı adı veya parola yanlış.",
     "Kamera ayarları %1 saniye içinde onaylamadı.",
     "Ayarlar gönderilemedi: %1",
     "Kamera ayarları kabul etti, ancak yeniden başlatma isteği başarısız oldu: %1",
     "Değiştirilecek bir şey yok: değerler kameranın kendi değerleri. Hiçbir şey gönderilmedi.",
     "Geçersiz %1 \"%2\": hiçbir şey gönderilmedi.",
     "Bu ailenin kameraları şu alanı ayarlayamaz: %1. Hiçbir şey gönderilmedi.",
     "%1 %2 bayt uzunluğunda; bu ailenin kameraları en fazla %3 bayt alır: hiçbir şey gönderilmedi.",
     "%1 virgül, denetim karakteri veya baştaki çift tırnak içeriyor; kamera bunu yanlış okur: hiçbir şey gönderilmedi.",
     "%1 bu ailenin kameralarının alamayacağı karakterler içeriyor (yalnızca ASCII): hiçbir şey gönderilmedi.",
     "Önceki bir değişiklik hâlâ kameranın yanıtını bekliyor.",
     {"cihaz adı", "HTTP bağlantı noktası", "DHCP ayarı", "IP adresi", "alt ağ maskesi", "ağ geçidi",
      "birinci DNS sunucusu", "ikinci DNS sunucusu", "kullanıcı adı", "parola"}},
    {"portu",
     "As configurações foram enviadas. As câmeras desta família não as confirmam.",
     "A câmera aceitou as configurações.",
     "A câmera recusou as configurações.",
     "A câmera recusou as configurações: nome de usuário ou senha incorretos.",
     "A câmera não confirmou as configurações em %1 segundos.",
     "Não foi possível enviar as configurações: %1",
     "A câmera aceitou as configurações, mas o pedido de reinício falhou: %1",
     "Nada a alterar: os valores são os da própria câmera. Nada foi enviado.",
     "%1 inválido \"%2\": nada foi enviado.",
     "As câmeras desta família não podem definir o campo %1: nada foi enviado.",
     "O campo %1 tem %2 bytes; as câmeras desta família aceitam no máximo %3: nada foi enviado.",
     "O campo %1 contém uma vírgula, um caractere de controle ou aspas iniciais, que a câmera leria errado: nada foi enviado.",
     "O campo %1 contém caracteres que as câmeras desta família não recebem (apenas ASCII): nada foi enviado.",
     "Uma alteração anterior ainda aguarda a resposta da câmera.",
     {"nome do dispositivo", "porta HTTP", "configuração DHCP", "endereço IP", "máscara de sub-rede", "gateway",
      "primeiro servidor DNS", "segundo servidor DNS", "nome de usuário", "senha"}},
    {"Rus",
     "Настройки отправлены. Камеры этого семейства не подтверждают их.",
     "Камера приняла настройки.",
     "Камера отклонила настройки.",
     "Камера отклонила настройки: неверное имя пользователя или пароль.",
     "Камера не подтвердила настройки за %1 с.",
     "Не удалось отправить настройки: %1",
     "Камера приняла настройки, но запрос на перезапуск не удался: %1",
     "Нечего менять: значения совпадают с текущими значениями камеры. Ничего не отправлено.",
     "Недопустимое значение поля «%1»: \"%2\". Ничего не отправлено.",
     "Камеры этого семейства не могут изменить поле «%1». Ничего не отправлено.",
     "Поле «%1» занимает %2 байт; камеры этого семейства принимают не более %3. Ничего не отправлено.",
     "Поле «%1» содержит запятую, управляющий символ или начальную кавычку, которые камера прочтёт неверно. Ничего не отправлено.",
     "Поле «%1» содержит символы, которые камеры этого семейства не принимают (только ASCII). Ничего не отправлено.",
     "Предыдущее изменение ещё ждёт ответа камеры.",
     {"имя устройства", "HTTP-порт", "DHCP", "IP-адрес", "маска подсети", "шлюз", "первый DNS-сервер",
      "второй DNS-сервер", "имя пользователя", "пароль"}},
};

// The code a result stands for: its own, else the one its outcome implies.
ApplyCode codeOf(const ApplyResult &r)
{
    // A result that carries its own code keeps it; only an Unspecified code is derived from the
    // outcome.
    if (r.code != ApplyCode::Unspecified)
        return r.code;
    switch (r.outcome) {
    case ApplyOutcome::Sent: return ApplyCode::Sent;
    case ApplyOutcome::Accepted: return ApplyCode::Accepted;
    case ApplyOutcome::Refused: return ApplyCode::Refused;
    case ApplyOutcome::NotConfirmed: return ApplyCode::NotConfirmed;
    // An invalid input and a failed send read alike, as a send failure whose reason failureReason
    // supplies.
    case ApplyOutcome::Invalid:
    case ApplyOutcome::Failed: return ApplyCode::SendFailed;
    }
    // Reached only for an outcome value outside the cases above, which then also reads as a send
    // failure.
    return ApplyCode::SendFailed;
}

// Why sending failed: in English the system's own words (they are English
// and say most), in every other language the reason's phrase, so that no
// English stands inside a translated sentence.
QString failureReason(const ApplyResult &r, const ApplyTable &t, const QString &languageCode)
{
    // The first argument wins when it is not empty; otherwise the result's message stands in. With
    // args {"timeout"}, given is "timeout" whatever the message says.
    const QString given = r.args.value(0).isEmpty() ? r.message : r.args.value(0);
    // CameraAnswered is the only reason that hands the given text to reasonText along with the
    // language.
    if (r.reason == Reason::CameraAnswered)
        return reasonText(r.reason, languageCode, given);
    // This compares pointers, not text: only the English row carries the first row's code pointer,
    // and copying a row copies that pointer too. An unspecified reason has no phrase to translate,
    // so the raw text is used in every language.
    if (r.reason == Reason::Unspecified || t.code == kApplyTables[0].code)
        return given;
    // Any other reason, outside English, gets the translated phrase alone and the system text is
    // dropped. For example, a KOREA result with a specific reason shows only the Korean phrase.
    return reasonText(r.reason, languageCode);
}

} // namespace

QString setFieldLabel(SetField field, const QString &languageCode)
{
    // The offset from SetField::Name: Name gives 0, which is "device name" in English. Anything
    // outside 0..9 yields an empty label, so a %1 in a sentence then becomes empty.
    const int i = int(field) - int(SetField::Name);
    if (i < 0 || i >= 10)
        return {};
    return QString::fromUtf8(lang::tableFor(kApplyTables, languageCode).fields[i]);
}

QString applyResultText(const ApplyResult &r, const QString &languageCode)
{
    const ApplyTable &t = lang::tableFor(kApplyTables, languageCode);
    // Computed once for every code, but only the sentences that name a field, and onvifApplyText,
    // use it.
    const QString field = setFieldLabel(r.field, languageCode);
    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    // QStringList::value gives an empty string for a missing index, so absent arguments fill their
    // places with nothing.
    const QString arg0 = r.args.value(0);
    const QString arg1 = r.args.value(1);
    switch (codeOf(r)) {
    case ApplyCode::Unspecified:
    case ApplyCode::Sent: return text(t.sent);
    case ApplyCode::Accepted: return text(t.accepted);
    case ApplyCode::Refused: return text(t.refused);
    case ApplyCode::WrongPassword: return text(t.wrongPassword);
    // An empty count shows as a question mark, e.g. "did not confirm the settings within ?
    // seconds".
    case ApplyCode::NotConfirmed: return text(t.notConfirmed).arg(arg0.isEmpty() ? QStringLiteral("?") : arg0);
    case ApplyCode::SendFailed: return text(t.sendFailed).arg(failureReason(r, t, languageCode));
    case ApplyCode::RestartFailed: return text(t.restartFailed).arg(failureReason(r, t, languageCode));
    case ApplyCode::NothingToChange: return text(t.nothingToChange);
    // The multi-argument arg fills %1 and %2 in one pass, so a % typed into the rejected text is
    // not taken as a further place.
    case ApplyCode::InvalidAddress: return text(t.invalidAddress).arg(field, arg0);
    case ApplyCode::NotSettable: return text(t.notSettable).arg(field);
    // args[0] is the byte length and args[1] the limit. With 40 and 32 and the name field, the
    // English reads "The device name is 40 bytes long; cameras of this family take at most 32".
    case ApplyCode::TooLong: return text(t.tooLong).arg(field, arg0, arg1);
    case ApplyCode::BreaksCommand: return text(t.breaksCommand).arg(field);
    case ApplyCode::NotEncodable: return text(t.notEncodable).arg(field);
    case ApplyCode::Busy: return text(t.busy);
    case ApplyCode::DeviceFault:
    case ApplyCode::AcceptedRestarting:
    // These three codes are worded by onvifApplyText, which receives the field name already
    // translated.
    case ApplyCode::NotHostName: return onvifApplyText(r, field, languageCode);
    }
    // Only a code value outside every case above reaches here, and it reads as a refusal.
    return text(t.refused);
}
