/*
 * Loads and saves the recording search conditions and the link port as text settings, one key per
 * field. Loading goes key by key through ReadNumber and ReadTime, which leave the target as it was
 * when a key is absent or unreadable, so values set before the call survive. Saving writes every
 * key even after one fails and reports whether all of them succeeded.
 */
#include "tools/recordings/recording_search_store.h"

#include "app/settings_file.h"

#include <cmath>
#include <limits>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// A stored number, rounded when it has a fraction; false when the text is none or out of range.
template <class T>
bool ReadNumber(const QString& key, T& value) {
    bool ok = false;
    const double d = ReadSettingText(key).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    // Halfway values round to even under the default rounding mode, e.g. "2.5" gives 2 and "3.5"
    // gives 4; the range test then runs on the rounded value, so 32767.4 still fits an int16_t
    // while 32767.6 does not.
    const double r = std::nearbyint(d);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max())) return false;
    value = T(r);
    return true;
}

void ReadTime(const QString& key, QDateTime& value) {
    const QDateTime t = RecSearchTimeFromText(ReadSettingText(key));
    if (t.isValid()) value = t;
}

}   // namespace

QString RecSearchTimeText(const QDateTime& t) { return t.toString(kTimeFormat); }

QDateTime RecSearchTimeFromText(const QString& text) {
    QDateTime t = QDateTime::fromString(text.trimmed(), kTimeFormat);
    // The parsed fields are relabelled as UTC without being shifted, so one text gives the same
    // instant on every machine, whatever its time zone.
    if (t.isValid()) t.setTimeSpec(Qt::UTC);
    return t;
}

void Load_RecSearchSet(RecSearchSet& s, int16_t& comPort) {
    ReadNumber(QStringLiteral("comPort"), comPort);
    ReadTime(QStringLiteral("StartTime"), s.StartTime);
    ReadTime(QStringLiteral("EndTime"), s.EndTime);
    ReadNumber(QStringLiteral("RecKind"), s.RecKind);
    ReadNumber(QStringLiteral("RecAttr"), s.RecAttr);
    s.CallID = ReadSettingText(QStringLiteral("CallID"));
    ReadNumber(QStringLiteral("ByTime"), s.ByTime);
    ReadNumber(QStringLiteral("ByTime2"), s.ByTime2);
    ReadNumber(QStringLiteral("StartDuration"), s.StartDuration);
    ReadNumber(QStringLiteral("EndDuration"), s.EndDuration);
    ReadNumber(QStringLiteral("StartInterval"), s.StartInterval);
    ReadNumber(QStringLiteral("EndInterval"), s.EndInterval);
}

bool Save_RecSearchSet(const RecSearchSet& s, int16_t comPort) {
    const std::pair<const char*, QString> keys[] = {
        {"comPort", QString::number(comPort)},
        {"StartTime", RecSearchTimeText(s.StartTime)},
        {"EndTime", RecSearchTimeText(s.EndTime)},
        {"RecKind", QString::number(s.RecKind)},
        {"RecAttr", QString::number(s.RecAttr)},
        {"CallID", s.CallID},
        {"ByTime", QString::number(s.ByTime)},
        {"ByTime2", QString::number(s.ByTime2)},
        {"StartDuration", QString::number(s.StartDuration)},
        {"EndDuration", QString::number(s.EndDuration)},
        {"StartInterval", QString::number(s.StartInterval)},
        {"EndInterval", QString::number(s.EndInterval)},
    };
    bool ok = true;
    // The write stands before && so that a failed key does not stop the later keys from being
    // written.
    for (const auto& [key, value] : keys) ok = WriteSettingText(QString::fromLatin1(key), value) && ok;
    return ok;
}
