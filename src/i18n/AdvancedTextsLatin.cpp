// The advanced window in English, Polish, Turkish and Portuguese.
#include "i18n/AdvancedTexts.h"

namespace advanced_texts {

// Table for "ENU". Its control list names SetUiDBtn before GetParamBtn; the order of the pairs has
// no effect on control(), which matches by name and stops at the first hit.
AdvancedTexts english()
{
    // Starts from default members; each assignment below replaces one whole member.
    AdvancedTexts t;
    // Caption of the window itself, kept apart from the per-control list.
    t.windowCaption = QStringLiteral("Search IP Camera");
    // Index 0 is PPPoE, 1 dynamic and 2 fixed, as in every table. The notFixedIp message below
    // quotes the third entry's wording, "Fixed IP", so the two must change together.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("Dynamic IP"), QStringLiteral("Fixed IP")};
    // Headers for the family, name and address columns; the address header reads "IP" in every
    // table here.
    t.columns = {QStringLiteral("Series"), QStringLiteral("Name"), QStringLiteral("IP")};
    // Captions without an & get no mnemonic. btnsetwifi reads "Set WIFI" here, while the layout's
    // own caption in advancedDesignTexts is "&Set WIFI" with S as its shortcut.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Current Computer")},
        {"lblCard", QStringLiteral("Network Card:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("Sub Mask:")},
        {"Label9", QStringLiteral("Gateway:")},
        {"Label10", QStringLiteral("Primary DNS:")},
        {"Label12", QStringLiteral("Secondary DNS:")},
        {"btnFill", QStringLiteral("Auto Config")},
        {"TeGroupBox2", QStringLiteral("Equipments")},
        {"lblDevNum", QStringLiteral("Count:")},
        {"spbExport", QStringLiteral("&Export")},
        {"GroupBox1", QStringLiteral("Equipment Information")},
        {"TabSheet1", QStringLiteral("General")},
        {"TabSheet2", QStringLiteral("Others")},
        {"Label2", QStringLiteral("Name:")},
        {"Label3", QStringLiteral("HTTP Port:")},
        {"Label4", QStringLiteral("Network:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("Sub Mask:")},
        {"Label8", QStringLiteral("Gateway:")},
        {"rbfix", QStringLiteral("Custom")},
        {"rbauto", QStringLiteral("Auto")},
        {"Label11", QStringLiteral("Primary DNS:")},
        {"Label13", QStringLiteral("Secondary DNS:")},
        {"Label14", QStringLiteral("Inner access:")},
        {"Label15", QStringLiteral("Outer access:")},
        {"btnopenin", QStringLiteral("Open")},
        {"btnopenout", QStringLiteral("Open")},
        {"btncheckout", QStringLiteral("Check")},
        {"SetUiDBtn", QStringLiteral("SetUID")},
        {"GetParamBtn", QStringLiteral("Get Information")},
        {"btnsearch", QStringLiteral("&Find")},
        {"btnapply", QStringLiteral("&Apply")},
        {"btnclose", QStringLiteral("&Close")},
        {"Label17", QStringLiteral("Version")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("Set WIFI")},
        {"Label16", QStringLiteral("DDNS Password:")},
        {"lbl1", QStringLiteral("WEB Version")},
        {"lbl2", QStringLiteral("The version:SE-2.53.31.38")},
    };
    // Prefix of the launcher's cannot-connect text. The trailing space keeps it apart from what
    // follows it.
    t.conurl = QStringLiteral("Can't connect the ");
    // Among the tables in these files, only polish() leaves this null.
    t.errorinfo = QStringLiteral("Username or Password is wrong,please check it!");
    // The twelve strings fill AdvancedMessageTexts by position, portMessage first and countPrefix
    // last. A field added to that struct in the middle would push every later string into the
    // wrong role, and a list shorter than the struct leaves its last fields null.
    t.messages = {
        QStringLiteral("Please input HTTP port. "),
        QStringLiteral("Warning "),
        QStringLiteral("Sure to configurate IP Camera according to current computer configuration?If you select "
                       "\"yes\",Please wait one or two minutes."),
        QStringLiteral("Information "),
        QStringLiteral("Check successfully.  "),
        QStringLiteral("Error: no DDNS account setting.#10#13#10#13Please check the DDNS setting in IP camera."),
        QStringLiteral("Error: DDNS account and password is correct, but have not log in DNS server.$nPlease "
                       "check:$n1.Whether the IP camera can connect the internet.$n2.Check the Gateway of IP "
                       "camera.$n3.Check the DNS server of IP camera."),
        QStringLiteral("Error: DDNS password is incorrect#10#13#10#13Please check the DDNS setting in IP camera."),
        QStringLiteral("Error: unknown error"),
        QStringLiteral("Error: could not connect the DDNS server"),
        QStringLiteral("The network is not \"Fixed IP\", this operation could not be done."),
        QStringLiteral("Count: "),
    };
    // The second placeholder sits inside double quotes, so leading or trailing spaces in the typed
    // value show between the quotes.
    t.invalidAddress = QStringLiteral("%1 \"%2\" is not a valid address. Nothing was sent.");
    return t;
}

// "PLK" leaves Get Information, Set WIFI and the Wi-Fi launcher's texts as
// they are.
AdvancedTexts polish()
{
    // Default-constructed. conurl and errorinfo are never assigned in this function, so they stay
    // null strings, which is how this table leaves the launcher's texts as they are.
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("Wyszukiwanie kamer IP");
    // "Stały IP" is the wording the notFixedIp message quotes below.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("Dynamiczny IP"), QStringLiteral("Stały IP")};
    // Same column order as the other tables: family, name, address.
    t.columns = {QStringLiteral("Seria"), QStringLiteral("Nazwa"), QStringLiteral("IP")};
    // There is no GetParamBtn or btnsetwifi pair, so control() returns a null string for both.
    // advancedDesignTexts appends its own captions for those two when it reuses this list.
    // "Za&mknij" puts the close button's mnemonic on m, and "&Szukaj" and "&Zastosuj" put theirs
    // on S and Z.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Bieżący komputer")},
        {"lblCard", QStringLiteral("Karta sieciowa:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("Maska podsieci:")},
        {"Label9", QStringLiteral("Brama:")},
        {"Label10", QStringLiteral("Główny DNS:")},
        {"Label12", QStringLiteral("Zapasowy DNS:")},
        {"btnFill", QStringLiteral("Autokonfiguracja")},
        {"TeGroupBox2", QStringLiteral("Urządzenia")},
        {"lblDevNum", QStringLiteral("Liczba:")},
        {"spbExport", QStringLiteral("&Eksport")},
        {"GroupBox1", QStringLiteral("Informacje o urządzeniu")},
        {"TabSheet1", QStringLiteral("Ogólne")},
        {"TabSheet2", QStringLiteral("Inne")},
        {"Label2", QStringLiteral("Nazwa:")},
        {"Label3", QStringLiteral("Port HTTP:")},
        {"Label4", QStringLiteral("Sieć:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("Maska podsieci:")},
        {"Label8", QStringLiteral("Brama:")},
        {"rbfix", QStringLiteral("Własny")},
        {"rbauto", QStringLiteral("Automatyczny")},
        {"Label11", QStringLiteral("Główny DNS:")},
        {"Label13", QStringLiteral("Zapasowy DNS:")},
        {"Label14", QStringLiteral("Dostęp wewnętrzny:")},
        {"Label15", QStringLiteral("Dostęp zewnętrzny:")},
        {"btnopenin", QStringLiteral("Otwórz")},
        {"btnopenout", QStringLiteral("Otwórz")},
        {"btncheckout", QStringLiteral("Sprawdź")},
        {"SetUiDBtn", QStringLiteral("Ustaw UID")},
        {"btnsearch", QStringLiteral("&Szukaj")},
        {"btnapply", QStringLiteral("&Zastosuj")},
        {"btnclose", QStringLiteral("Za&mknij")},
        {"Label17", QStringLiteral("Wersja")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"Label16", QStringLiteral("Hasło DDNS:")},
        {"lbl1", QStringLiteral("Wersja WEB")},
        {"lbl2", QStringLiteral("Wersja:SE-2.53.31.38")},
    };
    // Unlike the launcher texts, all twelve messages are given, so none of them stays null for
    // this language. They are positional, from portMessage to countPrefix.
    t.messages = {
        QStringLiteral("Proszę podać port HTTP. "),
        QStringLiteral("Ostrzeżenie "),
        QStringLiteral("Czy skonfigurować kamerę IP według bieżącej konfiguracji komputera? Jeśli wybierzesz "
                       "\"tak\", poczekaj minutę lub dwie."),
        QStringLiteral("Informacja "),
        QStringLiteral("Sprawdzenie zakończone pomyślnie.  "),
        QStringLiteral("Błąd: brak ustawień konta DDNS.#10#13#10#13Sprawdź ustawienia DDNS w kamerze IP."),
        QStringLiteral("Błąd: konto i hasło DDNS są poprawne, ale kamera nie zalogowała się do serwera DNS.$n"
                       "Sprawdź:$n1.Czy kamera IP ma dostęp do internetu.$n2.Bramę kamery IP.$n3.Serwer DNS "
                       "kamery IP."),
        QStringLiteral("Błąd: nieprawidłowe hasło DDNS#10#13#10#13Sprawdź ustawienia DDNS w kamerze IP."),
        QStringLiteral("Błąd: nieznany błąd"),
        QStringLiteral("Błąd: nie można połączyć się z serwerem DDNS"),
        QStringLiteral("Typ sieci nie jest \"Stały IP\", tej operacji nie można wykonać."),
        QStringLiteral("Liczba: "),
    };
    t.invalidAddress = QStringLiteral("%1 \"%2\" nie jest prawidłowym adresem. Nic nie zostało wysłane.");
    // advancedTextsFor and advancedDesignTexts each call this once through their own statics, so
    // the Polish table is built twice in all.
    return t;
}

// Table for "TKY". It fills every member, the launcher texts included.
AdvancedTexts turkish()
{
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("IP Kamera Ara");
    // "Sabit IP" at index 2 is the wording the notFixedIp message quotes.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("Dinamik IP"), QStringLiteral("Sabit IP")};
    t.columns = {QStringLiteral("Seri"), QStringLiteral("Ad"), QStringLiteral("IP")};
    // The mnemonics fall on D, B, U and K for export, search, apply and close. Dotted and dotless
    // I (İ, ı) appear only in captions, never in the object names that control() compares.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Bu Bilgisayar")},
        {"lblCard", QStringLiteral("Ağ Kartı:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("Alt Ağ Maskesi:")},
        {"Label9", QStringLiteral("Ağ Geçidi:")},
        {"Label10", QStringLiteral("Birincil DNS:")},
        {"Label12", QStringLiteral("İkincil DNS:")},
        {"btnFill", QStringLiteral("Otomatik Yapılandır")},
        {"TeGroupBox2", QStringLiteral("Cihazlar")},
        {"lblDevNum", QStringLiteral("Sayı:")},
        {"spbExport", QStringLiteral("&Dışa Aktar")},
        {"GroupBox1", QStringLiteral("Cihaz Bilgileri")},
        {"TabSheet1", QStringLiteral("Genel")},
        {"TabSheet2", QStringLiteral("Diğer")},
        {"Label2", QStringLiteral("Ad:")},
        {"Label3", QStringLiteral("HTTP Portu:")},
        {"Label4", QStringLiteral("Ağ:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("Alt Ağ Maskesi:")},
        {"Label8", QStringLiteral("Ağ Geçidi:")},
        {"rbfix", QStringLiteral("Özel")},
        {"rbauto", QStringLiteral("Otomatik")},
        {"Label11", QStringLiteral("Birincil DNS:")},
        {"Label13", QStringLiteral("İkincil DNS:")},
        {"Label14", QStringLiteral("İç erişim:")},
        {"Label15", QStringLiteral("Dış erişim:")},
        {"btnopenin", QStringLiteral("Aç")},
        {"btnopenout", QStringLiteral("Aç")},
        {"btncheckout", QStringLiteral("Denetle")},
        {"GetParamBtn", QStringLiteral("Bilgileri Al")},
        {"SetUiDBtn", QStringLiteral("UID Ayarla")},
        {"btnsearch", QStringLiteral("&Bul")},
        {"btnapply", QStringLiteral("&Uygula")},
        {"btnclose", QStringLiteral("&Kapat")},
        {"Label17", QStringLiteral("Sürüm")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("WIFI Ayarla")},
        {"Label16", QStringLiteral("DDNS Parolası:")},
        {"lbl1", QStringLiteral("WEB Sürümü")},
        {"lbl2", QStringLiteral("Sürüm:SE-2.53.31.38")},
    };
    // Ends with a colon and a space, like the Korean prefix.
    t.conurl = QStringLiteral("Bağlanılamadı: ");
    t.errorinfo = QStringLiteral("Kullanıcı adı veya parola yanlış, lütfen kontrol edin!");
    // Positional like the other message lists. Its twelfth string, countPrefix, is "Sayı: " with a
    // trailing space, unlike the lblDevNum caption "Sayı:".
    t.messages = {
        QStringLiteral("Lütfen HTTP portunu girin. "),
        QStringLiteral("Uyarı "),
        QStringLiteral("IP kamera bu bilgisayarın yapılandırmasına göre ayarlansın mı? \"Evet\"i seçerseniz "
                       "lütfen bir iki dakika bekleyin."),
        QStringLiteral("Bilgi "),
        QStringLiteral("Denetim başarılı.  "),
        QStringLiteral("Hata: DDNS hesabı ayarlanmamış.#10#13#10#13Lütfen IP kameradaki DDNS ayarlarını "
                       "kontrol edin."),
        QStringLiteral("Hata: DDNS hesabı ve parolası doğru, ancak DNS sunucusunda oturum açılmamış.$nLütfen "
                       "kontrol edin:$n1.IP kamera internete bağlanabiliyor mu.$n2.IP kameranın ağ geçidi.$n"
                       "3.IP kameranın DNS sunucusu."),
        QStringLiteral("Hata: DDNS parolası yanlış#10#13#10#13Lütfen IP kameradaki DDNS ayarlarını kontrol edin."),
        QStringLiteral("Hata: bilinmeyen hata"),
        QStringLiteral("Hata: DDNS sunucusuna bağlanılamadı"),
        QStringLiteral("Ağ türü \"Sabit IP\" değil, bu işlem yapılamaz."),
        QStringLiteral("Sayı: "),
    };
    // Both placeholders are kept in the English order, label first and the quoted typed value
    // after it.
    t.invalidAddress = QStringLiteral("%1 \"%2\" geçerli bir adres değil. Hiçbir şey gönderilmedi.");
    return t;
}

// Table for "portu", the only all-lower-case code in kAdvancedTables. advancedTextsFor compares
// exactly, so "PORTU" or "Portu" finds nothing.
AdvancedTexts portuguese()
{
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("Procurar Câmera IP");
    // "IP Fixo" at index 2 is the wording the notFixedIp message quotes.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("IP Dinâmico"), QStringLiteral("IP Fixo")};
    t.columns = {QStringLiteral("Série"), QStringLiteral("Nome"), QStringLiteral("IP")};
    // The mnemonics fall on E, P, A and F for export, search, apply and close; each marker is the
    // first letter of its caption.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("Computador Atual")},
        {"lblCard", QStringLiteral("Placa de Rede:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("Máscara:")},
        {"Label9", QStringLiteral("Gateway:")},
        {"Label10", QStringLiteral("DNS Primário:")},
        {"Label12", QStringLiteral("DNS Secundário:")},
        {"btnFill", QStringLiteral("Configurar Automaticamente")},
        {"TeGroupBox2", QStringLiteral("Equipamentos")},
        {"lblDevNum", QStringLiteral("Total:")},
        {"spbExport", QStringLiteral("&Exportar")},
        {"GroupBox1", QStringLiteral("Informações do Equipamento")},
        {"TabSheet1", QStringLiteral("Geral")},
        {"TabSheet2", QStringLiteral("Outros")},
        {"Label2", QStringLiteral("Nome:")},
        {"Label3", QStringLiteral("Porta HTTP:")},
        {"Label4", QStringLiteral("Rede:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("Máscara:")},
        {"Label8", QStringLiteral("Gateway:")},
        {"rbfix", QStringLiteral("Personalizado")},
        {"rbauto", QStringLiteral("Automático")},
        {"Label11", QStringLiteral("DNS Primário:")},
        {"Label13", QStringLiteral("DNS Secundário:")},
        {"Label14", QStringLiteral("Acesso interno:")},
        {"Label15", QStringLiteral("Acesso externo:")},
        {"btnopenin", QStringLiteral("Abrir")},
        {"btnopenout", QStringLiteral("Abrir")},
        {"btncheckout", QStringLiteral("Verificar")},
        {"GetParamBtn", QStringLiteral("Obter Informações")},
        {"SetUiDBtn", QStringLiteral("Definir UID")},
        {"btnsearch", QStringLiteral("&Procurar")},
        {"btnapply", QStringLiteral("&Aplicar")},
        {"btnclose", QStringLiteral("&Fechar")},
        {"Label17", QStringLiteral("Versão")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("Configurar WIFI")},
        {"Label16", QStringLiteral("Senha DDNS:")},
        {"lbl1", QStringLiteral("Versão WEB")},
        {"lbl2", QStringLiteral("Versão:SE-2.53.31.38")},
    };
    // Ends with "a " so the text put after this prefix completes the sentence.
    t.conurl = QStringLiteral("Não foi possível conectar a ");
    t.errorinfo = QStringLiteral("Usuário ou senha incorretos, verifique!");
    // Positional like the other message lists. The fill confirmation's quoted answer uses escaped
    // double quotes, and countPrefix, "Total: ", keeps the trailing space the lblDevNum caption
    // lacks.
    t.messages = {
        QStringLiteral("Informe a porta HTTP. "),
        QStringLiteral("Aviso "),
        QStringLiteral("Configurar a câmera IP de acordo com a configuração deste computador? Se escolher "
                       "\"sim\", aguarde um ou dois minutos."),
        QStringLiteral("Informação "),
        QStringLiteral("Verificação concluída com sucesso.  "),
        QStringLiteral("Erro: nenhuma conta DDNS configurada.#10#13#10#13Verifique a configuração DDNS na "
                       "câmera IP."),
        QStringLiteral("Erro: a conta e a senha DDNS estão corretas, mas a câmera não entrou no servidor DNS.$n"
                       "Verifique:$n1.Se a câmera IP consegue acessar a internet.$n2.O gateway da câmera IP.$n"
                       "3.O servidor DNS da câmera IP."),
        QStringLiteral("Erro: senha DDNS incorreta#10#13#10#13Verifique a configuração DDNS na câmera IP."),
        QStringLiteral("Erro: erro desconhecido"),
        QStringLiteral("Erro: não foi possível conectar ao servidor DDNS"),
        QStringLiteral("A rede não é \"IP Fixo\", esta operação não pode ser feita."),
        QStringLiteral("Total: "),
    };
    // %1 comes before "%2" as in the English wording, so the label comes first and the typed text
    // follows in quotes.
    t.invalidAddress = QStringLiteral("%1 \"%2\" não é um endereço válido. Nada foi enviado.");
    return t;
}

} // namespace advanced_texts
