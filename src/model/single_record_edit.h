#pragma once
// The talker-alias and master-ID dialogs without their windows. Each edits a copy of its single
// record: loading normalises the copy (a choice outside its list becomes its first entry, the name
// is cut at its NUL and to its byte limit), OK writes the copy back, Cancel leaves the codeplug as
// it was.
#include "app/edit_model.h"
#include "model/contact_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct Codeplug;

// --- talker alias --------------------------------------------------------------------------------

constexpr int16_t TalkAliasNameBytes = 27;

// The entries of the four choices: send the alias, alias kind (both hidden), display priority of
// received aliases, alias data format.
std::array<QStringList, 4> TalkAliasChoiceLists();
// The record as the dialog shows it.
Talk_Alias LoadTalkAlias(const Codeplug& set);
// The four choices and the name written into the set.
void CommitTalkAlias(Codeplug& set, const Talk_Alias& value);
EditModel<Talk_Alias> TalkAliasModel(Codeplug& set);

// --- master ID -----------------------------------------------------------------------------------

constexpr int16_t MasterIdBytes = 8;
constexpr int16_t MasterNameBytes = 26;

struct MasterIdValue {
    int16_t valid = 0;   // 0 off, 1 on, 2 the check box's third state
    QString idText;      // the ID box
    QString name;
    bool operator==(const MasterIdValue&) const = default;
};

MasterIdValue LoadMasterId(const Codeplug& set);
// The ID box when the user leaves it: a number loses its leading zeros, anything else stays.
QString NormaliseMasterId(const QString& text);
// Why the ID may not be stored: outside 1..16776415 (the range in the message); empty when it may.
QString CheckMasterId(const MasterIdValue& value);
// An empty ID box keeps the stored ID; a number is stored as shown.
void CommitMasterId(Codeplug& set, const MasterIdValue& value);
EditModel<MasterIdValue> MasterIdModel(Codeplug& set);
