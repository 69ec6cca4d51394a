#include "exchange/csv/csv_kinds.h"

#include "app/lang_text.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

struct KindInfo {
    int32_t limit;
    int16_t columns;
    int16_t columnsSameName;
};

constexpr std::array<KindInfo, CsvKindCount> kKinds = {{
    {4002, 55, 56},   // 0 channels with VFO A and B
    {250, 2, 2},      // 1 radio IDs
    {250, 5, 11},     // 2 zones
    {250, 11, 17},    // 3 scan lists
    {128, 2, 2},      // 4 call book
    {10000, 9, 9},    // 5 digital contacts
    {100, 1, 1},      // 6 prefab messages
    {100, 2, 2},      // 7 FM channels
    {250, 2, 3},      // 8 RX group lists
    {100, 4, 4},      // 9 5-Tone IDs
    {24, 3, 3},       // 10 2-Tone IDs
    {16, 1, 1},       // 11 DTMF IDs
    {4, 2, 2},        // 12 quick calls
    {32, 1, 1},       // 13 state texts
    {18, 7, 8},       // 14 one-touch keys
    {500000, 9, 9},   // 15 contact database
    {250, 1, 1},      // 16 auto-repeater offsets
    {250, 5, 5},      // 17 roaming channels
    {64, 2, 2},       // 18 roaming zones
    {1, 232, 232},    // 19 APRS settings
    {32, 11, 11},     // 20 GPS zone bars
    {1, 177, 177},    // 21 optional settings
    {1, 49, 49},      // 22 tone tips
    {255, 2, 2},      // 23 AES keys
    {255, 1, 1},      // 24 ARC4 keys
}};

bool ValidKind(int kind) { return kind >= 0 && kind < CsvKindCount; }

}   // namespace

int32_t GetListMaxCount(int kind) { return ValidKind(kind) ? kKinds[kind].limit : -1; }

int ListColumnCount(int kind, bool sameName) {
    if (!ValidKind(kind)) return -1;
    return sameName ? kKinds[kind].columnsSameName : kKinds[kind].columns;
}

int32_t ListCaptionKey(int kind) { return kind < 20 ? 29110 + kind : 291100 + (kind - 20); }

QString ListCaption(int kind) { return GetLangText(ListCaptionKey(kind)); }

QString ListFileName(int kind) {
    QString name = ListCaption(kind);
    name.remove(u'&');
    name.remove(u' ');
    return name + QStringLiteral(".CSV");
}

QString GetFileDir(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut);
}

QString ListMemberPath(const QString& listFile, const QString& name) {
    if (name.contains(u'/') || name.contains(u'\\') || QFileInfo(name).isAbsolute()) return name;
    const QString dir = GetFileDir(listFile);
    return dir.isEmpty() ? name : dir + QDir::separator() + name;
}
