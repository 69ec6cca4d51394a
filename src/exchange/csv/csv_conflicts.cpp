#include "exchange/csv/csv_conflicts.h"

#include "app/lang_text.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_values.h"
#include "model/value_texts.h"
#include "platform/code_page.h"
#include "platform/reporter.h"

#include <algorithm>

QString GetImportErrorText(int code) {
    switch (code) {
    case 1: return GetLangText(99007);
    case 2: return GetLangText(99008) + QStringLiteral("\r\n") + GetLangText(99010);
    case 3: return GetLangText(99008) + QStringLiteral("\r\n") + GetLangText(99009);
    default: return GetLangText(99006 + code);
    }
}

void CsvConflicts::BeginRun() {
    for (int k = 0; k < CsvKindCount; ++k) ForgetKind(k);
    idShown_ = false;
    nameAsked_ = false;
    nameMode_ = 0;
    lines_.clear();
}

void CsvConflicts::ForgetKind(int kind) {
    if (kind >= 0 && kind < CsvKindCount) index_[kind] = KindIndex{};
}

CsvConflicts::KindIndex& CsvConflicts::IndexOf(const CsvKind& kind) {
    KindIndex& ix = index_[kind.Kind()];
    const auto n = static_cast<size_t>(kind.RecordCount());
    if (ix.listed.size() != n) {
        ix.nameAt.assign(n, {});
        ix.idAt.assign(n, -1);
        ix.listed.assign(n, false);
    }
    return ix;
}

template <class Map, class Key>
int32_t CsvConflicts::FirstOther(const Map& map, const Key& key, int32_t self) {
    const auto it = map.constFind(key);
    if (it == map.constEnd()) return -1;
    int32_t best = -1;
    for (int32_t i : *it)
        if (i != self && (best < 0 || i < best)) best = i;
    return best;
}

void CsvConflicts::AddLine(int code, int kind, int32_t number, const QString& text, int32_t other) {
    if (lines_.size() >= ConflictLineLimit) return;
    const QString no = GetLangText(99012);
    lines_.append(GetLangText(99006 + code) + u',' + ListCaption(kind) + u':' + text + u'(' + no +
                  QString::number(number) + u',' + no + QString::number(other + 1) + u')');
}

CsvConflicts::Verdict CsvConflicts::CheckRow(const CsvKind& kind, const CsvStaging& staging, int32_t number,
                                             QString* name, const QString* id, const QString* callType,
                                             bool sameName, Reporter& reporter, const QString* rest) {
    (void)staging;
    const CsvConflictRules& rules = kind.Conflicts();
    if (!rules.names && !rules.ids && !rules.channels) return Verdict::Store;
    KindIndex& ix = IndexOf(kind);
    const int32_t self = number - 1;

    if (rules.ids && id) {
        double v = 0;
        int32_t code = 0;
        if (CsvNumber(TrimAtNul(*id), v)) {
            const double r = RoundHalfEven(v);
            code = r >= INT32_MIN && r <= INT32_MAX ? static_cast<int32_t>(r) : 0;
        }
        // The fixed English texts, as stored files of every language carry them.
        const QString type = callType ? TrimAtNul(*callType) : QString();
        const int16_t t = type == u"Group Call" ? 1 : type == u"All Call" ? 2 : 0;
        const int32_t other = FirstOther(ix.ids, ContactIdKey(code, t), self);
        if (other >= 0) {
            AddLine(1, kind.Kind(), number, id ? TrimAtNul(*id) : QString(), other);
            reporter.Message(GetImportErrorText(1));
            idShown_ = true;
            return Verdict::Refuse;
        }
    }

    // A repeated name is listed, asked about once per run, then renamed or kept.
    auto repeated = [&](const QString& text, int32_t other, const QString* key) {
        AddLine(2, kind.Kind(), number, text, other);
        if (!nameAsked_) {
            nameAsked_ = true;
            if (reporter.Ask(GetImportErrorText(2), MsgButtons::YesNo) != MsgResult::Yes) return Verdict::Refuse;
            nameMode_ = reporter.Ask(GetImportErrorText(3), MsgButtons::YesNo) == MsgResult::Yes ? 1 : 2;
        }
        if (nameMode_ == 1) *name = UniqueName(kind, text, key);
        return Verdict::Store;
    };
    if (rules.channels && name && rest) {
        const QString text = TrimAtNul(*name);
        const int32_t other = FirstOther(ix.names, ChannelConflictKey(text, *rest), self);
        if (other >= 0 && repeated(text, other, rest) == Verdict::Refuse) return Verdict::Refuse;
    }
    if (rules.names && name && !(rules.namesFreeWithSameName && sameName)) {
        const QString text = TrimAtNul(*name);
        const int32_t other = text.isEmpty() ? -1 : FirstOther(ix.names, text, self);
        if (other >= 0 && repeated(text, other, nullptr) == Verdict::Refuse) return Verdict::Refuse;
    }
    return Verdict::Store;
}

void CsvConflicts::Stored(const CsvKind& kind, const CsvStaging& staging, int32_t number) {
    const CsvConflictRules& rules = kind.Conflicts();
    if (!rules.names && !rules.ids && !rules.channels) return;
    KindIndex& ix = IndexOf(kind);
    const int32_t i = number - 1;
    if (i < 0 || static_cast<size_t>(i) >= ix.listed.size()) return;
    auto drop = [i](auto& map, const auto& key) {
        auto it = map.find(key);
        if (it == map.end()) return;
        std::erase(*it, i);
        if (it->empty()) map.erase(it);
    };
    if (ix.listed[i]) {
        drop(ix.names, ix.nameAt[i]);
        drop(ix.ids, ix.idAt[i]);
        ix.listed[i] = false;
    }
    if (!kind.StagedInUse(staging, i)) return;
    ix.nameAt[i] = kind.StagedName(staging, i);
    ix.idAt[i] = kind.StagedIdKey(staging, i);
    ix.names[ix.nameAt[i]].push_back(i);
    ix.ids[ix.idAt[i]].push_back(i);
    ix.listed[i] = true;
}

QString ChannelConflictRest(const QString& frequency, const QString& contact, const QString& colourCode,
                            const QString& slot) {
    double v = 0;
    const QString f = TrimAtNul(frequency);
    const QString cc = CsvNumber(TrimAtNul(colourCode), v) ? QString::number(RoundHalfEven(v)) : QStringLiteral("0");
    return (CsvNumber(f, v) ? FormatFreq5(v) : f) + u'\x1f' + TrimAtNul(contact) + u'\x1f' + cc + u'\x1f' +
           (TrimAtNul(slot) == u"2" ? u'1' : u'0');
}

QString ChannelConflictKey(const QString& name, const QString& rest) { return name + u'\x1f' + rest; }

QString CsvConflicts::UniqueName(const CsvKind& kind, const QString& name, const QString* rest) const {
    const KindIndex& ix = index_[kind.Kind()];
    const int limit = kind.Conflicts().nameBytes;
    const int codePage = SystemAnsiCodePage();
    auto isNumber = [](QStringView digits) {
        return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    };
    QString s = RTrimAtNul(name);
    int d = 1;
    for (int n = 1; n < 10000000; ++n) {
        if (s.size() < d) s += d == 1 ? u'1' : u'0';
        if (!isNumber(QStringView(s).right(d))) s += d == 1 ? u'1' : u'0';
        if (limit > 0 && CodePage::ByteLength(s, codePage) > limit) s.remove(0, 1);
        s = s.left(s.size() - d) + QString::number(n);
        if (!ix.names.contains(rest ? ChannelConflictKey(s, *rest) : s)) return s;
        if (QString::number(n + 1).size() > d) ++d;
    }
    return s;
}
