// Privacy keys and encryption codes in the radio image (layout in key_layout.h). A key never reaches
// a message or a log: the failure texts of these codecs carry the entry number only.
#include "radio/image/key_layout.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"

namespace key_codec {

// Gives the value 0 to 15 of a hexadecimal digit in either case, for example 11 for 'b', and -1
// for any other character.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// A key that is no hexadecimal text never goes to the radio: the write stops and says which key.
template <class Table, class KeyOf>
bool KeysAreHex(CodecContext& ctx, const Table& table, KeyOf&& keyOf, const char* kind) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (IsHexKeyText(keyOf(table[i]))) continue;
        // The first key that fails stops the check. Clearing CommEncodeOK marks the whole write as
        // failed, and the message carries only the kind and the one-based entry number.
        ctx.CommEncodeOK = false;
        ctx.Report.Message(GetLangText(99191).arg(QLatin1String(kind)).arg(i + 1));
        return false;
    }
    return true;
}

}   // namespace key_codec

bool IsHexKeyText(const QString& text) {
    // An empty key text passes, and it becomes all-zero key bytes.
    for (QChar c : TrimAtNul(text))
        if (key_codec::HexValue(c) < 0) return false;
    return true;
}

// Example: for "ABC" with maxPairs 10 and N 15, the loop stores bytes[0] = 0xAB and then stops,
// because 3 < 3 fails. The odd length then puts 'C' into bytes[1] as 0x0C, so an odd last digit
// lands in the low nibble.
template <size_t N>
std::array<uint8_t, N> KeyTextToBytes(const QString& text, int maxPairs) {
    std::array<uint8_t, N> bytes{};
    const auto length = static_cast<int>(text.size());
    int written = 0;
    // The loop stops at maxPairs, at the text's last full digit pair, or when the array is full.
    for (; written < maxPairs && 2 * written + 1 < length && static_cast<size_t>(written) < N; ++written) {
        const int high = key_codec::HexValue(text[2 * written]);
        const int low = key_codec::HexValue(text[2 * written + 1]);
        bytes[static_cast<size_t>(written)] = static_cast<uint8_t>(high < 0 ? 0 : low < 0 ? high : high * 16 + low);
    }
    if (length % 2 == 1 && static_cast<size_t>(written) < N) {
        const int last = key_codec::HexValue(text[length - 1]);
        bytes[static_cast<size_t>(written)] = static_cast<uint8_t>(last < 0 ? 0 : last);
    }
    return bytes;
}
// Explicit instantiations let other files call the template that the header only declares.
template Arc4KeyBytes KeyTextToBytes<15>(const QString&, int);
template AesKeyBytes KeyTextToBytes<32>(const QString&, int);

// An odd digits value drops its last digit. The bytes 0xAB, 0x0C with digits 4 give "AB0C".
QString KeyBytesToText(const uint8_t* bytes, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(digits);
    for (int k = 0; k < digits / 2; ++k) {
        text += QChar(hex[bytes[k] >> 4]);
        text += QChar(hex[bytes[k] & 15]);
    }
    return text;
}

namespace key_codec {

// The write-gate item that the encryption codes are written under.
constexpr int kEmgCodeItem = 17;

// One key table: the presence bitmap (an entry with a key number is present), each entry with its key
// bytes. A table with a key that is no hexadecimal text writes nothing.
template <class Key, size_t N, class Table, class KeyText, class Walk>
void EncodeKeyTable(CodecContext& ctx, Table& table, const ImageTable& keys, const ImageTable& bitmapTable,
                    const char* name, const char* kind, KeyText&& keyText, int pairs, Walk&& walk,
                    bool failureClearsOK) {
    // The hex check runs before RunEncoder, so a bad key leaves the whole table unwritten, bitmap
    // included.
    if (!KeysAreHex(ctx, table, keyText, kind)) return;
    RunEncoder(
        ctx, name,
        [&] {
            // The key tables are always sent, whatever the factory export chose.
            ctx.OpenWriteGate(CodecContext::AlwaysSent);
            auto bitmap = ctx.Writer(bitmapTable.Block(0));
            for (int32_t i = 0; i < keys.Count; ++i) {
                Key& k = table[static_cast<size_t>(i)];
                int16_t present = k.key_id != 0 ? 1 : 0;
                // Sets bit i of the bitmap block, for entry i.
                bitmap.Bit(present, static_cast<uint32_t>(i));
                std::array<uint8_t, N> key = KeyTextToBytes<N>(TrimAtNul(keyText(k)), pairs);
                WriteRecord(ctx, keys.Name, i + 1, k, [&] {
                    auto w = ctx.Writer(keys.Block(i));
                    walk(w, k, key);
                });
            }
        },
        failureClearsOK);
}

}   // namespace key_codec

void SetCommDataByARC4(CodecContext& ctx) {
    // ARC4 entries hold 15 key bytes and take up to 10 digit pairs of text. The last argument is
    // false here, while the AES table passes true.
    key_codec::EncodeKeyTable<Arc4Key, 15>(
        ctx, ctx.Tables.Arc4Keys, Arc4KeyTable, Arc4BitmapTable, "SetCommDataByARC4", "ARC4",
        [](const Arc4Key& k) { return k.emg_key.Raw(); }, 10,
        [](ImageWriter& w, Arc4Key& k, Arc4KeyBytes& key) { WalkArc4Key(w, k, key); }, false);
}

void GetARC4FromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetEMG_CodeFromCommData", [&](DecodeSpot& spot) {
        for (int32_t i = 0; i < Arc4KeyTable.Count; ++i) {
            spot.Set(QString::number(i), {});   // no bytes in the message: they are a key
            Arc4Key& k = ctx.Tables.Arc4Keys[static_cast<size_t>(i)];
            Arc4KeyBytes key{};
            ImageReader r(ctx.Image, Arc4KeyTable.Block(i));
            WalkArc4Key(r, k, key);
            k.isshowdata = 0;
            // The text is rebuilt from the first 5 key bytes as 10 upper-case digits.
            k.emg_key = KeyBytesToText(key.data(), 10);
        }
    });
}

void SetCommDataByEMG_Code(CodecContext& ctx) {
    key_codec::EncodeKeyTable<AesKey, 32>(
        ctx, ctx.Tables.AesKeys, AesKeyTable, AesBitmapTable, "SetCommDataByEMG_Code", "AES",
        [](const AesKey& k) { return k.EMG_Key.Raw(); }, 32,
        [](ImageWriter& w, AesKey& k, AesKeyBytes& key) { WalkAesKey(w, k, key); }, true);
}

void GetEMG_CodeFromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetEMG_CodeFromCommData", [&](DecodeSpot& spot) {
        for (int32_t i = 0; i < AesKeyTable.Count; ++i) {
            spot.Set(QString::number(i), {});
            AesKey& k = ctx.Tables.AesKeys[static_cast<size_t>(i)];
            AesKeyBytes key{};
            ImageReader r(ctx.Image, AesKeyTable.Block(i));
            WalkAesKey(r, k, key);
            k.isshowdata = 0;
            // Only an entry with a non-zero aes_key_num gets text: all 32 bytes as 64 digits.
            // Otherwise the text is empty.
            k.EMG_Key = k.aes_key_num != 0 ? KeyBytesToText(key.data(), 64) : QString();
        }
    });
}

void SetCommDataByEMG_Code1(CodecContext& ctx) {
    RunEncoder(ctx, "SetCommDataByEMG_Code", [&] {
        // Each code i writes Code_N into the N table and Code_E into the code table under one
        // write gate.
        ctx.OpenWriteGate(key_codec::kEmgCodeItem);
        for (int32_t i = 0; i < EmgCodeTable.Count; ++i) {
            EMG_Code& c = ctx.Tables.EMG_Codes[static_cast<size_t>(i)];
            auto n = ctx.Writer(EmgCodeNTable.Block(i));
            WalkEmgCodeN(n, c);
            auto e = ctx.Writer(EmgCodeTable.Block(i));
            WalkEmgCode(e, c);
        }
    });
}

void GetEMG_Code1FromCommData(CodecContext& ctx) {
    RunDecoder(ctx, "GetEMG_CodeFromCommData", [&](DecodeSpot& spot) {
        for (int32_t i = 0; i < EmgCodeTable.Count; ++i) {
            spot.Set(QString::number(i), {});
            EMG_Code& c = ctx.Tables.EMG_Codes[static_cast<size_t>(i)];
            // Fills Code_N and Code_E of code i from the same two tables the encoder writes.
            ImageReader n(ctx.Image, EmgCodeNTable.Block(i));
            WalkEmgCodeN(n, c);
            ImageReader e(ctx.Image, EmgCodeTable.Block(i));
            WalkEmgCode(e, c);
        }
    });
}
