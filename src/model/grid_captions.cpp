/*
 * Maps a list kind and a column to a language key and builds the header captions and row labels of
 * a grid from it.
 */
#include "model/grid_captions.h"

#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/text_keys.h"

namespace {

constexpr int32_t kRadiusCaption = 10711;

// Zones (2) give 10200, so column 3 is 10203; kind 17 uses the base of kind 5, 10500; kind 20
// returns 11600, the base of kind 16.
int32_t CaptionBase(int16_t list) {
    if (list == ListContactDatabase) list = ListContacts;
    if (list == ListEncryptionCodes) return 11600;
    return 10000 + 100 * int32_t{list};
}

}   // namespace

int32_t GridHeadCaptionKey(int16_t list, int16_t column) { return CaptionBase(list) + column; }

QString GetGridHeadCaption(int16_t list, int16_t column) {
    const int32_t key = GridHeadCaptionKey(list, column);
    QString caption = GetLangText(key);
    // 10711 is column 11 of the zone bars (10700 + 11), the column where the zone-bar rows show
    // the radius.
    if (key == kRadiusCaption) {
        const TextKeyRange& unit = DisUnitSet() == 1 ? ModelText::UnitFeet : ModelText::UnitMetres;
        caption += QStringLiteral("(") + GetLangText(unit.Key()) + QStringLiteral(")");
    }
    return caption;
}

QStringList GetGridHeadTexts(int16_t list, int16_t columnCount) {
    QStringList captions;
    for (int16_t c = 0; c < columnCount; ++c)
        captions << (c < columnCount - 1 ? GetGridHeadCaption(list, c) : QString());
    return captions;
}

QString GetGridRowLabel(int16_t list, int32_t row, int16_t page) {
    return GetRowNoText(list, row, list == ListContactDatabase ? page : int16_t{0});
}
