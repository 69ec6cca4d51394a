#pragma once
// Record types of the contact and identity side of the codeplug: digital contacts (also the contact
// database and the alarm contact), radio IDs, call-book entries, messages, encryption codes, AES and
// ARC4 keys, the master ID and the talker-alias settings. Key values are user data held as text.
#include "model/fixed_text.h"

#include <array>
#include <cstdint>

// A digital contact. Packed form: 109 bytes.
struct ContactRecord {
    int32_t ID = 0;   // record number (index + 1); 0 in a free database entry
    int16_t Valid = 0;
    int16_t Call_Type = 0;   // 0 private, 1 group, 2 all call
    FixedText<16> Name;
    FixedText<2> Reserved_Name;
    FixedText<15> City;
    FixedText<1> Reserved_City;
    int32_t Code = 0;   // radio ID (talk group for group calls); 16777215 = all call
    int16_t Ring = 0;
    FixedText<8> CallSign;
    FixedText<1> Reserved_CallSign;
    FixedText<16> Prov;
    FixedText<1> Reserved_Prov;
    FixedText<16> Country;
    FixedText<1> Reserved_Country;
    FixedText<16> Remarks;
    FixedText<1> Reserved_Remarks;
    uint8_t MyFriend = 0;   // 1 = on the friend list

    bool operator==(const ContactRecord&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Call_Type", r.Call_Type);
        f("Name", r.Name);
        f("Reserved_Name", r.Reserved_Name);
        f("City", r.City);
        f("Reserved_City", r.Reserved_City);
        f("Code", r.Code);
        f("Ring", r.Ring);
        f("CallSign", r.CallSign);
        f("Reserved_CallSign", r.Reserved_CallSign);
        f("Prov", r.Prov);
        f("Reserved_Prov", r.Reserved_Prov);
        f("Country", r.Country);
        f("Reserved_Country", r.Reserved_Country);
        f("Remarks", r.Remarks);
        f("Reserved_Remarks", r.Reserved_Remarks);
        f("MyFriend", r.MyFriend);
    }
};

// A radio ID. Packed form: 37 bytes.
struct Person {
    int16_t ID = 0;
    int16_t Valid = 0;
    int32_t Code = 0;   // the radio ID
    int16_t CC = 0;
    FixedText<26> Name;
    FixedText<1> Reserved_Name;

    bool operator==(const Person&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Code", r.Code);
        f("CC", r.CC);
        f("Name", r.Name);
        f("Reserved_Name", r.Reserved_Name);
    }
};

// A call-book entry. Packed form: 52 bytes, the last 16 without a field of their own.
struct CB {
    int16_t ID = 0;
    int16_t Valid = 0;
    FixedText<14> CallID;   // the number to call, as digits
    int16_t Num = 0;
    FixedText<15> CBName;
    FixedText<1> Reserved_Name;
    std::array<uint8_t, 16> Reserved_CB{};

    bool operator==(const CB&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("CallID", r.CallID);
        f("Num", r.Num);
        f("CBName", r.CBName);
        f("Reserved_Name", r.Reserved_Name);
        f("Reserved_CB", r.Reserved_CB);
    }
};

// A message. Packed form: 306 bytes; 72 bytes follow the text.
struct SMSData {
    int16_t ID = 0;
    int16_t Valid = 0;
    int16_t Type = 0;
    int16_t Readed = 0;
    int16_t NextIndex = 0;
    int16_t NoteAdd = 0;
    int16_t Seq = 0;
    int16_t SectorNum = 0;
    int32_t Duration = 0;
    double Size = 0;
    int16_t Attr = 0;
    int32_t Code = 0;
    FixedText<200> Context;   // the message text
    std::array<uint8_t, 72> Reserved_SMS{};

    bool operator==(const SMSData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("Type", r.Type);
        f("Readed", r.Readed);
        f("NextIndex", r.NextIndex);
        f("NoteAdd", r.NoteAdd);
        f("Seq", r.Seq);
        f("SectorNum", r.SectorNum);
        f("Duration", r.Duration);
        f("Size", r.Size);
        f("Attr", r.Attr);
        f("Code", r.Code);
        f("Context", r.Context);
        f("Reserved_SMS", r.Reserved_SMS);
    }
};

// An encryption code pair; both 65535 = empty entry. Packed form: 8 bytes.
struct EMG_Code {
    int32_t Code_N = 0;
    int32_t Code_E = 0;

    bool operator==(const EMG_Code&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Code_N", r.Code_N);
        f("Code_E", r.Code_E);
    }
};

// An AES key entry; key_id 0 = empty entry.
struct AesKey {
    uint8_t isshowdata = 0;   // 1 = the key editor shows the stored key
    uint8_t key_id = 0;
    FixedText<64> EMG_Key;   // hexadecimal digits
    uint8_t aes_key_num = 0;

    bool operator==(const AesKey&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("isshowdata", r.isshowdata);
        f("key_id", r.key_id);
        f("EMG_Key", r.EMG_Key);
        f("aes_key_num", r.aes_key_num);
    }
};

// An ARC4 key entry; key_id 0 = empty entry.
struct Arc4Key {
    uint8_t isshowdata = 0;
    uint8_t key_id = 0;
    FixedText<10> emg_key;   // 10 hexadecimal digits

    bool operator==(const Arc4Key&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("isshowdata", r.isshowdata);
        f("key_id", r.key_id);
        f("emg_key", r.emg_key);
    }
};

// The master ID (single record).
struct MasterCodeData {
    int16_t Valid = 0;
    int32_t Code = 0;
    FixedText<26> Name;

    bool operator==(const MasterCodeData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Valid", r.Valid);
        f("Code", r.Code);
        f("Name", r.Name);
    }
};

// The talker-alias settings (single record).
struct Talk_Alias {
    uint8_t SctTxTalkAliasEn = 0;   // 1 = send the talker alias
    uint8_t SctTxTalkAliasKind = 0;
    FixedText<27> ExTxTalkAliasName;
    uint8_t SctRxTalkAliasDis = 0;
    uint8_t SctTalkAliasForm = 0;

    bool operator==(const Talk_Alias&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("SctTxTalkAliasEn", r.SctTxTalkAliasEn);
        f("SctTxTalkAliasKind", r.SctTxTalkAliasKind);
        f("ExTxTalkAliasName", r.ExTxTalkAliasName);
        f("SctRxTalkAliasDis", r.SctRxTalkAliasDis);
        f("SctTalkAliasForm", r.SctTalkAliasForm);
    }
};
