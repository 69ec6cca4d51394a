// The privacy keys (ARC4 and AES keys, the encryption codes), the one-key record (quick calls,
// state texts, one-touch keys) and the alarm settings. The key files are written only when the
// user ticks their boxes; a key line finds its entry by its key number, so keys land where their
// numbers say whichever entry they were exported from. The code and one-key lines find their
// entries by counting.
#include "exchange/json/table_desc.h"

namespace {

// A table of an array member of the one-key record whose lines count their entries.
template <auto Member>
TableDesc AlertKeysOneKeyTable(const char* table, const char* startKey, int count) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.recordCount = count;
    t.record = [](Codeplug& cp, int index) -> void* {
        return &(cp.SettingsData.OneKey.*Member)[static_cast<size_t>(index)];
    };
    t.locate = LocateRule::Stepping;
    t.locateKey = QString::fromLatin1(startKey);
    t.counter = t.table;
    t.counterStart = -1;
    return t;
}

// A key table: a line finds its entry by its key number; number 0 marks a free entry.
template <auto Table>
TableDesc KeyTable(const char* table, const char* file, ExportChoice when) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = QString::fromLatin1(file);
    t.recordCount = 255;
    t.record = TableRecord<Table>();
    t.locate = LocateRule::ByIdKey;
    t.locateKey = QStringLiteral("KEY_ID");
    t.idSubtract = 1;
    t.zeroIdSkipsLine = true;
    t.counter = QStringLiteral("B");
    t.writtenWhen = when;
    return t;
}

}   // namespace

std::vector<TableDesc> PrivacyKeyAndOneKeyTables() {
    TableDesc arc4 = KeyTable<&Codeplug::Arc4Keys>("arc4s", "ARC4s.json", ExportChoice::Arc4Keys);
    arc4.selectTail = QStringLiteral(" where key_id>0");
    arc4.columns = {Col("key_id", "int", &Arc4Key::key_id), Col("emg_key", "varchar(10)", &Arc4Key::emg_key),
                    Col("isshowdata", "int", &Arc4Key::isshowdata)};

    // Every entry is written, those without a key number too; their lines store nothing and are no
    // fault of the file.
    TableDesc aes = KeyTable<&Codeplug::AesKeys>("EMG_Code32s", "EMG_Code32s.json", ExportChoice::AesKeys);
    aes.columns = {Col("key_id", "int", &AesKey::key_id), Col("EMG_Key", "varchar(64)", &AesKey::EMG_Key),
                   Col("aes_key_num", "int", &AesKey::aes_key_num)};

    TableDesc codes;
    codes.table = QStringLiteral("emg_codes");
    codes.file = QStringLiteral("EMG_Codes.json");
    codes.recordCount = 32;
    codes.record = TableRecord<&Codeplug::EMG_Codes>();
    codes.locate = LocateRule::Stepping;
    codes.locateKey = QStringLiteral("CODE_N");
    codes.counter = QStringLiteral("EMG_Codes");
    codes.counterStart = -1;
    codes.writtenWhen = ExportChoice::CommonKeys;
    codes.columns = {Col("Code_N", "int", &EMG_Code::Code_N), Col("Code_E", "int", &EMG_Code::Code_E)};

    TableDesc quick = AlertKeysOneKeyTable<&OneKey::QiuckCall>("QiuckCall", "KIND", 4);
    quick.columns = {Col("Kind", "int", &QiuckCall::Kind), Col("Call_ID", "int", &QiuckCall::Call_ID)};

    // The ID column does not locate: lines fill the entries in file order.
    TableDesc states = AlertKeysOneKeyTable<&OneKey::StatusInformation>("StatusInformation", "VALID", 32);
    states.columns = {Col("Valid", "int", &StatusInformation::Valid), Col("ID", "int", &StatusInformation::ID),
                      Col("Content", "varchar(50)", &StatusInformation::Content)};

    using K = OneKeys;
    TableDesc keys = AlertKeysOneKeyTable<&OneKey::OneKeys>("OneKeys", "KIND", 18);
    keys.columns = {Col("Kind", "int", &K::Kind),
                    Col("MenuType", "int", &K::MenuType),
                    Col("CallAttr", "int", &K::CallAttr),
                    Col("CallList", "int", &K::CallList),
                    Col("CallKind", "int", &K::CallKind),
                    Col("Content_ID", "int", &K::Content_ID),
                    Col("Call_ID_Index", "int", &K::Call_ID_Index),
                    Col("Content_Index", "int", &K::Content_Index)};
    return {arc4, aes, codes, quick, states, keys};
}

std::vector<TableDesc> AlertTables() {
    using A = Alert;
    TableDesc alert;
    alert.table = QStringLiteral("alert_Information");
    alert.file = QStringLiteral("alert_Information.json");
    alert.record = [](Codeplug& cp, int) -> void* { return &cp.SettingsData.Alert; };
    alert.columns = {
        Col("AnaKind", "int", &A::AnaKind),
        Col("ToneType", "int", &A::ToneType),
        Col("Tone_ID", "int", &A::Tone_ID),
        Col("Time", "int", &A::Time),
        Col("Tx_Time", "int", &A::Tx_Time),
        Col("Rx_Time", "int", &A::Rx_Time),
        Col("AnaChan", "int", &A::AnaChan),
        Col("Set1", "int", &A::Set1),
        Col("Cycle", "int", &A::Cycle),
        Col("DigiKind", "int", &A::DigiKind),
        Col("DigiChan", "int", &A::DigiChan),
        Col("Digi_Time", "int", &A::Digi_Time),
        Col("Digi_Tx_Time", "int", &A::Digi_Tx_Time),
        Col("Digi_Rx_Time", "int", &A::Digi_Rx_Time),
        Col("Digi_Set", "int", &A::Digi_Set),
        Col("Digi_Cycle", "int", &A::Digi_Cycle),
        Col("AloneTime", "int", &A::AloneTime),
        Col("AloneProTime", "int", &A::AloneProTime),
        Col("AloneAck", "int", &A::AloneAck),
        Col("DigiAlarmRevEn", "int", &A::DigiAlarmRevEn),
        Col("SMS_Str", "varchar(250)", &A::SMS_Str),
        Col("D_Stun_Str", "varchar(250)", &A::D_Stun_Str),
        Col("D_Kill_Str", "varchar(250)", &A::D_Kill_Str),
        Col("D_Awake_Str", "varchar(250)", &A::D_Awake_Str),
    };
    return {alert, AlarmContactTable()};
}
