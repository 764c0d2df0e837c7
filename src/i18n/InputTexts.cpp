// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/InputTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// One language, UTF-8.
struct InputTable {
    // Language code that lang::tableFor matches against the caller's code; the rows use the same
    // spellings as the lang constants, such as "portu" and "Rus".
    const char *code;
    // Each text field holds one sentence whose %N placeholders inputFaultText or wepText fill from
    // the InputCheck; a field without a placeholder note is used as it stands.
    const char *empty;
    const char *tooManyBytes; // %1 bytes, %2 limit
    const char *control;
    const char *wpaKey;
    const char *wepKey;       // any length, any form
    const char *wepKeyBits;   // %1 bits, %2 ASCII characters, %3 hex digits
    const char *wepKeyAscii;  // %1 bits, %2 characters
    const char *wepKeyHex;    // %1 bits, %2 hex digits
    const char *uid;
    const char *model;        // %1 the most characters
    const char *host;
    const char *notConfigured; // %1 the setting
    // Appended by inputRefusalText after every fault sentence rather than chosen by an InputFault.
    const char *nothingSent;
    const char *unreadable;
};

// One row per language, with fields in struct order, so the n-th string of a row lands in the n-th
// field.
const InputTable kInputTables[] = {
    {"ENU", "It is empty.", "It is %1 bytes long; at most %2 bytes fit.",
     "It holds a line end, a tab or another control character.",
     "A WPA key takes 8 to 63 printable ASCII characters, or 64 hex digits.",
     "A WEP key takes 5 or 13 ASCII characters, or 10 or 26 hex digits.",
     "A %1-bit WEP key takes %2 ASCII characters or %3 hex digits.",
     "A %1-bit ASCII WEP key takes %2 printable ASCII characters.",
     "A %1-bit hex WEP key takes %2 hex digits (0-9, A-F).",
     "A UID is exactly 20 letters and digits (A-Z, a-z, 0-9).",
     "A model number takes 1 to %1 printable ASCII characters, without &, = or #.",
     "Give a host name or an IPv4 address of four numbers, such as 192.168.1.20.",
     "The setting %1 has no value yet: set it first.", "Nothing was sent.", "It cannot be read."},
    {"CHS", "内容为空。", "长度为 %1 字节，最多只能 %2 字节。", "含有换行符、制表符或其他控制字符。",
     "WPA 密钥须为 8 到 63 个可打印 ASCII 字符，或 64 位十六进制数字。",
     "WEP 密钥须为 5 或 13 个 ASCII 字符，或 10 或 26 位十六进制数字。",
     "%1 位 WEP 密钥须为 %2 个 ASCII 字符或 %3 位十六进制数字。", "%1 位 ASCII WEP 密钥须为 %2 个可打印 ASCII 字符。",
     "%1 位十六进制 WEP 密钥须为 %2 位十六进制数字（0-9、A-F）。", "UID 须恰好为 20 个字母和数字（A-Z、a-z、0-9）。",
     "型号须为 1 到 %1 个可打印 ASCII 字符，不含 &、= 或 #。",
     "请输入主机名或由四个数字组成的 IPv4 地址，例如 192.168.1.20。", "设置 %1 尚未填写，请先设置。",
     "未发送任何内容。", "无法读取。"},
    {"CHT", "內容為空。", "長度為 %1 位元組，最多只能 %2 位元組。", "含有換行字元、定位字元或其他控制字元。",
     "WPA 金鑰須為 8 到 63 個可列印 ASCII 字元，或 64 位十六進位數字。",
     "WEP 金鑰須為 5 或 13 個 ASCII 字元，或 10 或 26 位十六進位數字。",
     "%1 位元 WEP 金鑰須為 %2 個 ASCII 字元或 %3 位十六進位數字。",
     "%1 位元 ASCII WEP 金鑰須為 %2 個可列印 ASCII 字元。",
     "%1 位元十六進位 WEP 金鑰須為 %2 位十六進位數字（0-9、A-F）。",
     "UID 須恰好為 20 個字母和數字（A-Z、a-z、0-9）。", "型號須為 1 到 %1 個可列印 ASCII 字元，不含 &、= 或 #。",
     "請輸入主機名稱或由四個數字組成的 IPv4 位址，例如 192.168.1.20。", "設定 %1 尚未填寫，請先設定。",
     "未傳送任何內容。", "無法讀取。"},
    {"KOREA", "비어 있습니다.", "길이가 %1바이트입니다. 최대 %2바이트까지 가능합니다.",
     "줄바꿈, 탭 또는 기타 제어 문자가 있습니다.",
     "WPA 키는 인쇄 가능한 ASCII 문자 8~63자 또는 16진수 64자리여야 합니다.",
     "WEP 키는 ASCII 문자 5자 또는 13자, 또는 16진수 10자리 또는 26자리여야 합니다.",
     "%1비트 WEP 키는 ASCII 문자 %2자 또는 16진수 %3자리여야 합니다.",
     "%1비트 ASCII WEP 키는 인쇄 가능한 ASCII 문자 %2자여야 합니다.",
     "%1비트 16진수 WEP 키는 16진수 %2자리(0-9, A-F)여야 합니다.",
     "UID는 정확히 20자의 영문자와 숫자(A-Z, a-z, 0-9)여야 합니다.",
     "모델 번호는 인쇄 가능한 ASCII 문자 1~%1자여야 하며 &, =, #은 쓸 수 없습니다.",
     "호스트 이름 또는 네 개의 숫자로 된 IPv4 주소(예: 192.168.1.20)를 입력하십시오.",
     "설정 %1에 아직 값이 없습니다. 먼저 설정하십시오.", "아무것도 보내지 않았습니다.", "읽을 수 없습니다."},
    {"TKY", "Boş.", "%1 bayt uzunluğunda; en fazla %2 bayt sığar.",
     "Satır sonu, sekme veya başka bir denetim karakteri içeriyor.",
     "WPA anahtarı 8 ile 63 arası yazdırılabilir ASCII karakter veya 64 onaltılık basamak olmalıdır.",
     "WEP anahtarı 5 veya 13 ASCII karakter ya da 10 veya 26 onaltılık basamak olmalıdır.",
     "%1 bitlik WEP anahtarı %2 ASCII karakter veya %3 onaltılık basamak olmalıdır.",
     "%1 bitlik ASCII WEP anahtarı %2 yazdırılabilir ASCII karakter olmalıdır.",
     "%1 bitlik onaltılık WEP anahtarı %2 onaltılık basamak (0-9, A-F) olmalıdır.",
     "UID tam olarak 20 harf ve rakamdan (A-Z, a-z, 0-9) oluşur.",
     "Model numarası 1 ile %1 arası yazdırılabilir ASCII karakterdir; &, = veya # içeremez.",
     "Bir ana bilgisayar adı veya dört sayıdan oluşan bir IPv4 adresi girin (örneğin 192.168.1.20).",
     "%1 ayarının henüz bir değeri yok: önce onu ayarlayın.", "Hiçbir şey gönderilmedi.", "Okunamıyor."},
    {"portu", "Está vazio.", "Tem %1 bytes; cabem no máximo %2 bytes.",
     "Contém uma quebra de linha, uma tabulação ou outro caractere de controle.",
     "Uma chave WPA tem de 8 a 63 caracteres ASCII imprimíveis, ou 64 dígitos hexadecimais.",
     "Uma chave WEP tem 5 ou 13 caracteres ASCII, ou 10 ou 26 dígitos hexadecimais.",
     "Uma chave WEP de %1 bits tem %2 caracteres ASCII ou %3 dígitos hexadecimais.",
     "Uma chave WEP ASCII de %1 bits tem %2 caracteres ASCII imprimíveis.",
     "Uma chave WEP hexadecimal de %1 bits tem %2 dígitos hexadecimais (0-9, A-F).",
     "Um UID tem exatamente 20 letras e dígitos (A-Z, a-z, 0-9).",
     "Um número de modelo tem de 1 a %1 caracteres ASCII imprimíveis, sem &, = ou #.",
     "Informe um nome de host ou um endereço IPv4 de quatro números, como 192.168.1.20.",
     "A configuração %1 ainda não tem valor: defina-a primeiro.", "Nada foi enviado.", "Não pode ser lido."},
    {"Rus", "Значение пустое.", "Длина %1 байт; помещается не более %2 байт.",
     "Содержит перевод строки, табуляцию или другой управляющий символ.",
     "Ключ WPA — от 8 до 63 печатных символов ASCII или 64 шестнадцатеричные цифры.",
     "Ключ WEP — 5 или 13 символов ASCII либо 10 или 26 шестнадцатеричных цифр.",
     "%1-битный ключ WEP — %2 символов ASCII или %3 шестнадцатеричных цифр.",
     "%1-битный ключ WEP в ASCII — %2 печатных символов ASCII.",
     "%1-битный шестнадцатеричный ключ WEP — %2 шестнадцатеричных цифр (0-9, A-F).",
     "UID — ровно 20 латинских букв и цифр (A-Z, a-z, 0-9).",
     "Номер модели — от 1 до %1 печатных символов ASCII, без &, = и #.",
     "Укажите имя хоста или IPv4-адрес из четырёх чисел, например 192.168.1.20.",
     "У параметра %1 ещё нет значения: сначала задайте его.", "Ничего не отправлено.", "Не удаётся прочитать."},
};

// Chooses the WEP sentence from the key size and form in the check. Only 64 and 128 bits get a
// specific sentence, because only those two sizes have the character counts worked out below.
QString wepText(const InputTable &t, const InputCheck &c)
{
    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    // Any other size, 0 included, gets the general sentence that names both sizes.
    if (c.bits != 64 && c.bits != 128)
        return text(t.wepKey);
    // A 64-bit key takes 5 ASCII characters or 10 hex digits, and a 128-bit key takes 13 or 26;
    // these numbers fill %2 and %3.
    const int ascii = c.bits == 64 ? 5 : 13;
    const int hex = c.bits == 64 ? 10 : 26;
    // Example: bits 128 with form Hex give "A 128-bit hex WEP key takes 26 hex digits (0-9, A-F)."
    // in English.
    switch (c.form) {
    case WepKeyForm::Ascii: return text(t.wepKeyAscii).arg(c.bits).arg(ascii);
    case WepKeyForm::Hex: return text(t.wepKeyHex).arg(c.bits).arg(hex);
    // No single form was required, so both counts are named after the switch.
    case WepKeyForm::Any: break;
    }
    // For bits 64 this reads "A 64-bit WEP key takes 5 ASCII characters or 10 hex digits."; a form
    // value outside the enum also ends here.
    return text(t.wepKeyBits).arg(c.bits).arg(ascii).arg(hex);
}

} // namespace

// Turns a check into one sentence in the chosen language by switching on its fault and filling the
// placeholders from the check's count, limit, setting or WEP fields.
QString inputFaultText(const InputCheck &c, const QString &languageCode)
{
    const InputTable &t = lang::tableFor(kInputTables, languageCode);
    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    switch (c.fault) {
    // A passing check yields an empty string rather than a sentence.
    case InputFault::None: return {};
    case InputFault::Empty: return text(t.empty);
    // count fills %1 and limit fills %2: count 40 with limit 32 reads "It is 40 bytes long; at
    // most 32 bytes fit."
    case InputFault::TooManyBytes: return text(t.tooManyBytes).arg(c.count).arg(c.limit);
    case InputFault::ControlCharacter: return text(t.control);
    case InputFault::WpaKeyForm: return text(t.wpaKey);
    case InputFault::WepKeyForm: return wepText(t, c);
    case InputFault::UidForm: return text(t.uid);
    // Only the limit is filled here, as the longest allowed model number.
    case InputFault::ModelForm: return text(t.model).arg(c.limit);
    case InputFault::HostForm: return text(t.host);
    // setting names the option that still lacks a value and fills %1.
    case InputFault::NotConfigured: return text(t.notConfigured).arg(c.setting);
    case InputFault::Unreadable: return text(t.unreadable);
    }
    // Reached only for a fault value outside the listed cases, and gives an empty string.
    return {};
}

// Builds "caption: sentence Nothing was sent." from a field's caption, first stripping the
// caption's decoration so the result reads as prose.
QString inputRefusalText(const QString &field, const InputCheck &check, const QString &languageCode)
{
    QString name = field.trimmed();
    // Loops so that repeated colons are all removed, both ASCII and full-width: "Host name：："
    // becomes "Host name".
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    // Every '&' is dropped, so "&Host:" ends up as "Host" and the output starts with "Host: ".
    name.remove(u'&'); // a caption's accelerator mark
    // The fault sentence and the nothingSent sentence come from the same language table and are
    // joined by a single space.
    return name + QStringLiteral(": ") + inputFaultText(check, languageCode) + u' '
        + QString::fromUtf8(lang::tableFor(kInputTables, languageCode).nothingSent);
}
