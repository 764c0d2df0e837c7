// The Tools page in English, Turkish and Portuguese.
#include "i18n/ToolsTexts.h"

namespace tools_texts {

// Builds the English set, which toolsTextsFor also returns for any code it does not recognise,
// such as "PLK", so this set must carry every text.
ToolsTexts english()
{
    ToolsTexts t;
    // These object names are the reference. A name missing from another language gives an empty
    // caption there, not the English one, because control searches only the chosen set.
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("Tools")},
        {"grpExtras", QStringLiteral("Camera")},
        {"lblModel", QStringLiteral("Model number:")},
        {"GetModelBtn", QStringLiteral("Get")},
        {"SetModelBtn", QStringLiteral("Set")},
        {"lblRed", QStringLiteral("Infrared lamp:")},
        {"InfraRedBtn", QStringLiteral("Set")},
        {"lblPlay", QStringLiteral("Audio:")},
        {"Playbtn", QStringLiteral("Play")},
        {"PlayListBtn", QStringLiteral("Play all")},
        {"lblPtz", QStringLiteral("Pan-tilt test:")},
        {"lblTempera", QStringLiteral("Temperature:")},
        {"lblHum", QStringLiteral("Humidity:")},
        {"grpFirmware", QStringLiteral("Firmware upgrade")},
        {"lblSFireware", QStringLiteral("System firmware:")},
        {"btnSel", QStringLiteral("Choose...")},
        {"btnUpgrade", QStringLiteral("Upgrade")},
    };
    // Each list keeps the count and order of its field comment in the header; a language with
    // fewer entries would leave the later positions without text.
    t.infraredModes = {QStringLiteral("Automatic switching"), QStringLiteral("Forced on"), QStringLiteral("Forced off")};
    t.playChoices = {QStringLiteral("Off"), QStringLiteral("First song"), QStringLiteral("Second song"),
                     QStringLiteral("Third song")};
    t.directions = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"), QStringLiteral("down")};
    t.ptzStart = QStringLiteral("Start");
    t.ptzStop = QStringLiteral("Stop");
    // For example, arg("left") gives "Last sent: left".
    t.lastDirection = QStringLiteral("Last sent: %1");
    // Translations change only the name before the parentheses; the "(*.bin)" inside them is the
    // pattern the dialog matches.
    t.firmwareFilter = QStringLiteral("System Firmware (*.bin)");
    t.notifyCaption = QStringLiteral("Notify");
    // The header quotes this string as the UID length message; the 20 is fixed in the text in
    // every language.
    t.uidLength = QStringLiteral("Please Enter 20 length chars");
    // Begins with a space, as the matching texts of the other languages do; keep that space when
    // editing.
    t.setOk = QStringLiteral(" Set OK");
    t.setError = QStringLiteral(" Set error");
    t.modelSet = QStringLiteral("Model number set.");
    t.infraredSet = QStringLiteral("Infrared lamp set.");
    t.sent = QStringLiteral("Sent to the camera.");
    // %1 is what the camera said; for example, arg("busy") gives "The camera did not accept the
    // command: busy".
    t.refused = QStringLiteral("The camera did not accept the command: %1");
    t.noAnswer = QStringLiteral("The camera did not answer: %1");
    t.noConnection = QStringLiteral("Could not connect to the camera: %1");
    // %1 is the family name and opens the sentence.
    t.notSupported = QStringLiteral("%1 cameras do not take this command.");
    t.onlyVornir = QStringLiteral("Only Vornir cameras take this command.");
    t.informationRead = QStringLiteral("Information read from the camera.");
    t.noInformation = QStringLiteral("The camera gave no information.");
    // Filled as arg(sent).arg(total): 512 and 2048 give "512 of 2048 bytes sent".
    t.upgradeProgress = QStringLiteral("%1 of %2 bytes sent");
    t.upgradeDone = QStringLiteral("The camera accepted the firmware (%1).");
    t.upgradeRefused = QStringLiteral("The camera refused the firmware (%1).");
    // %1 counts bytes handed to the network, which the sentence keeps apart from anything the
    // camera confirmed.
    t.upgradeNoAnswer = QStringLiteral("The camera did not answer: it did not confirm the firmware (%1 bytes were handed to the network).");
    // For example, arg(512).arg(2048).arg(reason) gives "Sending the firmware stopped after 512 of
    // 2048 bytes: " followed by the reason.
    t.upgradeFailed = QStringLiteral("Sending the firmware stopped after %1 of %2 bytes: %3");
    t.noFirmwareFile = QStringLiteral("There is no firmware file at \"%1\".");
    // arg(5000).arg(4096) gives "The file has 5000 bytes; at most 4096 bytes can be sent."
    t.firmwareTooLarge = QStringLiteral("The file has %1 bytes; at most %2 bytes can be sent.");
    // No placeholder; the sentence stands alone.
    t.noDdnsService = QStringLiteral("The outer address names no DDNS service; nothing was sent.");
    return t;
}

// The Turkish set, with the same object names, list sizes and placeholder numbers as English, so
// callers fill it identically.
ToolsTexts turkish()
{
    ToolsTexts t;
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("Araçlar")},
        {"grpExtras", QStringLiteral("Kamera")},
        {"lblModel", QStringLiteral("Model numarası:")},
        {"GetModelBtn", QStringLiteral("Oku")},
        {"SetModelBtn", QStringLiteral("Ayarla")},
        {"lblRed", QStringLiteral("Kızılötesi lamba:")},
        {"InfraRedBtn", QStringLiteral("Ayarla")},
        {"lblPlay", QStringLiteral("Ses:")},
        {"Playbtn", QStringLiteral("Çal")},
        {"PlayListBtn", QStringLiteral("Tümünü çal")},
        {"lblPtz", QStringLiteral("Pan-tilt testi:")},
        {"lblTempera", QStringLiteral("Sıcaklık:")},
        {"lblHum", QStringLiteral("Nem:")},
        {"grpFirmware", QStringLiteral("Yazılım güncelleme")},
        {"lblSFireware", QStringLiteral("Sistem yazılımı:")},
        {"btnSel", QStringLiteral("Seç...")},
        {"btnUpgrade", QStringLiteral("Güncelle")},
    };
    t.infraredModes = {QStringLiteral("Otomatik geçiş"), QStringLiteral("Zorla açık"), QStringLiteral("Zorla kapalı")};
    t.playChoices = {QStringLiteral("Kapalı"), QStringLiteral("Birinci şarkı"), QStringLiteral("İkinci şarkı"),
                     QStringLiteral("Üçüncü şarkı")};
    t.directions = {QStringLiteral("sol"), QStringLiteral("sağ"), QStringLiteral("yukarı"), QStringLiteral("aşağı")};
    t.ptzStart = QStringLiteral("Başlat");
    t.ptzStop = QStringLiteral("Durdur");
    t.lastDirection = QStringLiteral("Son gönderilen: %1");
    t.firmwareFilter = QStringLiteral("Sistem yazılımı (*.bin)");
    t.notifyCaption = QStringLiteral("Bilgi");
    t.uidLength = QStringLiteral("Lütfen 20 karakter girin");
    t.setOk = QStringLiteral(" Ayarlandı");
    t.setError = QStringLiteral(" Ayarlanamadı");
    t.modelSet = QStringLiteral("Model numarası ayarlandı.");
    t.infraredSet = QStringLiteral("Kızılötesi lamba ayarlandı.");
    t.sent = QStringLiteral("Kameraya gönderildi.");
    t.refused = QStringLiteral("Kamera komutu kabul etmedi: %1");
    t.noAnswer = QStringLiteral("Kamera yanıt vermedi: %1");
    t.noConnection = QStringLiteral("Kameraya bağlanılamadı: %1");
    // The family name leads as %1, followed by the plural "kameraları".
    t.notSupported = QStringLiteral("%1 kameraları bu komutu almaz.");
    t.onlyVornir = QStringLiteral("Bu komutu yalnızca Vornir kameraları alır.");
    t.informationRead = QStringLiteral("Bilgiler kameradan okundu.");
    t.noInformation = QStringLiteral("Kamera bilgi vermedi.");
    // %1 is bytes sent and %2 the total; 512 and 2048 give "512 / 2048 bayt gönderildi".
    t.upgradeProgress = QStringLiteral("%1 / %2 bayt gönderildi");
    t.upgradeDone = QStringLiteral("Kamera yazılımı kabul etti (%1).");
    t.upgradeRefused = QStringLiteral("Kamera yazılımı reddetti (%1).");
    t.upgradeNoAnswer = QStringLiteral("Kamera yanıt vermedi: yazılımı aldığını onaylamadı (ağa verilen: %1 bayt).");
    // %1 and %2 sit before the colon, and %3 carries the reason after it.
    t.upgradeFailed = QStringLiteral("Yazılım gönderimi %1 / %2 baytta durdu: %3");
    t.noFirmwareFile = QStringLiteral("\"%1\" konumunda yazılım dosyası yok.");
    t.firmwareTooLarge = QStringLiteral("Dosya %1 bayt; en çok %2 bayt gönderilebilir.");
    t.noDdnsService = QStringLiteral("Dış adres bir DDNS hizmeti belirtmiyor; hiçbir şey gönderilmedi.");
    return t;
}

// The Portuguese set, built the same way; its infrared, play and direction lists have the English
// counts and order.
ToolsTexts portuguese()
{
    ToolsTexts t;
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("Ferramentas")},
        {"grpExtras", QStringLiteral("Câmera")},
        {"lblModel", QStringLiteral("Número do modelo:")},
        {"GetModelBtn", QStringLiteral("Ler")},
        {"SetModelBtn", QStringLiteral("Definir")},
        {"lblRed", QStringLiteral("Luz infravermelha:")},
        {"InfraRedBtn", QStringLiteral("Definir")},
        {"lblPlay", QStringLiteral("Áudio:")},
        {"Playbtn", QStringLiteral("Tocar")},
        {"PlayListBtn", QStringLiteral("Tocar todas")},
        {"lblPtz", QStringLiteral("Teste pan-tilt:")},
        {"lblTempera", QStringLiteral("Temperatura:")},
        {"lblHum", QStringLiteral("Umidade:")},
        {"grpFirmware", QStringLiteral("Atualização de firmware")},
        {"lblSFireware", QStringLiteral("Firmware do sistema:")},
        {"btnSel", QStringLiteral("Escolher...")},
        {"btnUpgrade", QStringLiteral("Atualizar")},
    };
    t.infraredModes = {QStringLiteral("Troca automática"), QStringLiteral("Sempre ligada"), QStringLiteral("Sempre desligada")};
    t.playChoices = {QStringLiteral("Desligado"), QStringLiteral("Primeira música"), QStringLiteral("Segunda música"),
                     QStringLiteral("Terceira música")};
    t.directions = {QStringLiteral("esquerda"), QStringLiteral("direita"), QStringLiteral("cima"), QStringLiteral("baixo")};
    t.ptzStart = QStringLiteral("Iniciar");
    t.ptzStop = QStringLiteral("Parar");
    t.lastDirection = QStringLiteral("Último enviado: %1");
    t.firmwareFilter = QStringLiteral("Firmware do sistema (*.bin)");
    t.notifyCaption = QStringLiteral("Aviso");
    t.uidLength = QStringLiteral("Digite 20 caracteres");
    t.setOk = QStringLiteral(" Definido");
    t.setError = QStringLiteral(" Erro ao definir");
    t.modelSet = QStringLiteral("Número do modelo definido.");
    t.infraredSet = QStringLiteral("Luz infravermelha definida.");
    t.sent = QStringLiteral("Enviado à câmera.");
    t.refused = QStringLiteral("A câmera não aceitou o comando: %1");
    t.noAnswer = QStringLiteral("A câmera não respondeu: %1");
    t.noConnection = QStringLiteral("Não foi possível conectar à câmera: %1");
    // Unlike the English and Turkish texts, %1 follows the noun "Câmeras" here.
    t.notSupported = QStringLiteral("Câmeras %1 não aceitam este comando.");
    t.onlyVornir = QStringLiteral("Só câmeras Vornir aceitam este comando.");
    t.informationRead = QStringLiteral("Informações lidas da câmera.");
    t.noInformation = QStringLiteral("A câmera não deu informações.");
    // Same placeholder order as English: 512 and 2048 give "512 de 2048 bytes enviados".
    t.upgradeProgress = QStringLiteral("%1 de %2 bytes enviados");
    t.upgradeDone = QStringLiteral("A câmera aceitou o firmware (%1).");
    t.upgradeRefused = QStringLiteral("A câmera recusou o firmware (%1).");
    t.upgradeNoAnswer = QStringLiteral("A câmera não respondeu: não confirmou o firmware (%1 bytes entregues à rede).");
    t.upgradeFailed = QStringLiteral("O envio do firmware parou após %1 de %2 bytes: %3");
    t.noFirmwareFile = QStringLiteral("Não há arquivo de firmware em \"%1\".");
    // %1 is the file's size and %2 the limit, in the same order as in English.
    t.firmwareTooLarge = QStringLiteral("O arquivo tem %1 bytes; no máximo %2 bytes podem ser enviados.");
    t.noDdnsService = QStringLiteral("O endereço externo não indica um serviço DDNS; nada foi enviado.");
    return t;
}

} // namespace tools_texts
