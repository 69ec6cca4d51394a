#pragma once
// The auto-repeater offset, GPS zone-bar and roaming-channel editors without their windows. Each
// keeps its boxes as plain state, applies the checks the boxes run when they are left, and stores.
#include "model/channel_records.h"
#include "model/member_pair.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

struct Codeplug;
class GridRefresh;
class Reporter;

constexpr int32_t AutoRepLastNumber = 250;
constexpr int32_t ZoneBarLastNumber = 32;
constexpr int32_t RoamChannelLastNumber = 250;

// --- auto-repeater offsets --------------------------------------------------------------------------

// The offset box of entry n (1..250): "#0.00000".
QString AutoRepText(const Codeplug& set, int32_t number);
// The value a typed offset stores: 0 for a text that is not a number or a magnitude below 0.00001;
// below 0.001 MHz 0 after message 99023; above 90 MHz 90 after message 99024; else the magnitude.
double AutoRepValue(const QString& text, Reporter& reporter);
// Writes entry n and lets the optional settings drop a choice of an entry that now holds no offset.
// A text that is no number (an emptied box is 0) is refused with the range: false, nothing written.
bool StoreAutoRep(Codeplug& set, int32_t number, const QString& text, Reporter& reporter);

// --- GPS zone bars -----------------------------------------------------------------------------------

class ZoneBarEdit {
public:
    // The radius is shown in feet when the codeplug's options say so, else in metres.
    ZoneBarEdit(Codeplug& set, Reporter& reporter);

    void Load(int32_t number);

    // Lists: on/off; zones in use (each entry carries its zone index) and "Off" (255); degrees;
    // hemispheres (one choice shared by both pages).
    ValueChoice onOff, zone, latDegree, lonDegree, latKind, lonKind;
    // The user's choice of zone. Until there is one, a bar on a zone not in use keeps that zone.
    void PickZone(int index);
    // Boxes: minutes "#00.00" (first page), decimal degrees "#0.00000" (second page), the radius.
    QString latMinutes, lonMinutes, latDecimal, lonDecimal, radius;
    int page = 0;   // 0 "ddd.mm.mm", 1 "ddd.ddddd"
    bool Feet() const { return feet_; }

    // The checks a box runs when it is left (each with its page conversion).
    void CheckLatDecimal();
    void CheckLonDecimal();
    void CheckLatMinutes();
    void CheckLonMinutes();
    // A typed radius outside the range (in the shown unit), or a stored one beyond what the data
    // file holds, is refused with the range and stays as it is; false then. The range is said once
    // for a text: checked again unchanged (the box left, then OK), it is refused without a word.
    bool CheckRadius();
    // The radius range in the shown unit.
    std::pair<int64_t, int64_t> RadiusRange() const;
    // Shows the other page: the shown page's boxes are checked and converted first.
    void ChangePage(int newPage);

    // OK checks the shown page's boxes first; Prev and Next store the boxes as they stand. A radius
    // out of range stores nothing (false).
    bool Store(bool ok);

private:
    void ConvertFrom(int fromPage);

    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    bool feet_ = false;
    int keptZone_ = -1;                      // the stored zone the list does not offer, until another is picked
    QString shownRadius_;                    // the radius as Load showed it
    std::optional<QString> refusedRadius_;   // the radius text last refused with the range
};

// --- roaming channels --------------------------------------------------------------------------------

class RoamChannelEdit {
public:
    RoamChannelEdit(Codeplug& set, Reporter& reporter);

    void Load(int32_t number);

    // Quick select: one entry per duplex channel in use ("name|ID"); choosing one copies its
    // frequencies, colour code and slot into the boxes.
    ValueChoice quick, colourCode, slot;
    QString rxText, txText, nameText;
    void ChooseQuick(int index);
    void SetNameText(const QString& text);

    enum class StoreResult { Stored, Refused };
    StoreResult Store(GridRefresh& refresh);
    // The box a refused store points at: 0 receive, 1 transmit, 2 name, -1 none.
    int FocusBox() const { return focus_; }

private:
    Codeplug& set_;
    Reporter& reporter_;
    int32_t number_ = 1;
    int focus_ = -1;
};
