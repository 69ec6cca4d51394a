/*
 * Keeps an INI file as a list of raw lines, each classified as header, key or other, plus an index
 * of the first header per section and first line per key by case-folded name. Edits change the
 * lines and rebuild the index; bytes() rejoins the lines with the file's ending, so untouched
 * lines come back as read. The profile functions load a document per call, or inside an
 * IniKeepScope reuse one cached per path, and write the whole document back through QSaveFile.
 */
#include "platform/ini.h"
#include "platform/platform_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

// Names match case-insensitively: compared by their case-folded forms.
QString Folded(const QString& name) { return name.toCaseFolded(); }

QString unquote(QString v) {
    v = v.trimmed();
    // Example: "  'a b' " becomes a b; a lone quote or mismatched quotes stay as they are.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

}   // namespace

IniDocument::Line IniDocument::classify(const QByteArray& raw) {
    Line line;
    line.raw = raw;
    const QByteArray t = raw.trimmed();
    if (t.startsWith('[')) {
        const int close = t.indexOf(']');
        line.isSection = true;
        // Without a closing bracket the rest of the line is the name.
        line.section = QString::fromUtf8(close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed();
    } else if (!t.isEmpty() && t[0] != ';') {
        const int eq = t.indexOf('=');
        if (eq > 0) {
            line.isKey = true;
            line.key = QString::fromUtf8(t.left(eq)).trimmed();
        }
    }
    return line;
}

bool IniDocument::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Parsing nothing resets the lines, BOM and line ending left by an earlier load.
        parse({});
        return false;
    }
    parse(f.readAll());
    return true;
}

void IniDocument::parse(const QByteArray& input) {
    lines_.clear();
    QByteArray bytes = input;
    bom_ = bytes.startsWith("\xEF\xBB\xBF");
    if (bom_) bytes.remove(0, 3);
    // LF only when the file has LF and no CR LF anywhere; a mixed file or one with no line break
    // gets CR LF.
    eol_ = (bytes.contains('\n') && !bytes.contains("\r\n")) ? "\n" : "\r\n";
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        if (raw.endsWith('\r')) raw.chop(1);
        lines_.append(classify(raw));
        // A final line ending adds no empty line; bytes() writes an ending after every line, so a
        // last line without one gains one.
        start = end + 1;
    }
    reindex();
}

void IniDocument::reindex() {
    sections_.clear();
    Section* section = nullptr;   // the section the lines belong to, while it is its name's first
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.isSection) {
            const QString name = Folded(l.section);
            // A repeated header leaves section null, so keys under it stay out of the index and
            // value() never finds them; keys before any header are skipped too.
            section = sections_.contains(name) ? nullptr : &sections_[name];
            if (section) section->header = i;
        } else if (l.isKey && section) {
            const QString name = Folded(l.key);
            if (!section->keys.contains(name)) section->keys.insert(name, i);
        }
    }
}

QByteArray IniDocument::bytes() const {
    QByteArray out;
    if (bom_) out += "\xEF\xBB\xBF";
    for (const Line& l : lines_) {
        out += l.raw;
        out += eol_;
    }
    return out;
}

int IniDocument::sectionIndex(const QString& section) const {
    const auto it = sections_.constFind(Folded(section));
    return it == sections_.cend() ? -1 : it->header;
}

int IniDocument::sectionEnd(int headerIndex) const {
    int i = headerIndex + 1;
    while (i < lines_.size() && !lines_[i].isSection) ++i;
    return i;
}

int IniDocument::keyIndex(const QString& section, const QString& key) const {
    const auto it = sections_.constFind(Folded(section));
    return it == sections_.cend() ? -1 : it->keys.value(Folded(key), -1);
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const int i = keyIndex(section, key);
    if (i < 0) return std::nullopt;
    const QByteArray& raw = lines_[i].raw;
    // The value is everything after the first '='; a key cannot hold '=' because it ends there.
    return unquote(QString::fromUtf8(raw.mid(raw.indexOf('=') + 1)));
}

bool IniDocument::hasSection(const QString& section) const { return sectionIndex(section) >= 0; }

QStringList IniDocument::keys(const QString& section) const {
    QStringList out;
    const int s = sectionIndex(section);
    if (s < 0) return out;
    // Only the first block of a repeated section is listed, in file spelling, repeated keys
    // included.
    for (int i = s + 1, end = sectionEnd(s); i < end; ++i)
        if (lines_[i].isKey) out << lines_[i].key;
    return out;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    // Written as key=value with no spaces; an existing line is replaced whole, losing its former
    // spacing and quotes.
    const QByteArray raw = key.toUtf8() + '=' + value.toUtf8();
    const int i = keyIndex(section, key);
    if (i >= 0) {
        lines_[i] = classify(raw);
    } else if (const int s = sectionIndex(section); s < 0) {
        lines_.append(classify('[' + section.toUtf8() + ']'));
        lines_.append(classify(raw));
    } else {
        // After the last non-blank line of the section, so blank separators stay between sections.
        int at = sectionEnd(s);
        while (at > s + 1 && lines_[at - 1].raw.trimmed().isEmpty()) --at;
        // Example: [A], k=1, blank, [B]: sectionEnd is 3, the blank moves at back to 2, so the key
        // lands right after k=1.
        lines_.insert(at, classify(raw));
    }
    reindex();
}

void IniDocument::removeKey(const QString& section, const QString& key) {
    const int i = keyIndex(section, key);
    if (i < 0) return;
    lines_.removeAt(i);
    reindex();
}

void IniDocument::removeSection(const QString& section) {
    const int s = sectionIndex(section);
    if (s < 0) return;
    // From the first header up to the next header, comments and blank lines included.
    lines_.remove(s, sectionEnd(s) - s);
    reindex();
}

namespace {

struct KeptFiles {
    int scopes = 0;
    QHash<QString, IniDocument> documents;
};

KeptFiles& Kept() {
    static KeptFiles kept;
    return kept;
}

// The document of `file` as a read or write starts from: the kept copy inside a scope, else
// `fresh`, loaded now.
IniDocument& Document(const QString& file, IniDocument& fresh) {
    KeptFiles& kept = Kept();
    if (kept.scopes == 0) {
        fresh.load(file);
        return fresh;
    }
    auto it = kept.documents.find(file);
    if (it == kept.documents.end()) {
        // Inside a scope each path is loaded once; a missing file is kept as an empty document,
        // and paths are compared as given.
        it = kept.documents.insert(file, IniDocument());
        it->load(file);
    }
    return *it;
}

}   // namespace

IniKeepScope::IniKeepScope() { ++Kept().scopes; }

IniKeepScope::~IniKeepScope() {
    if (--Kept().scopes == 0) Kept().documents.clear();
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int bufLen,
                                const QString& file) {
    IniDocument fresh;
    const IniDocument& doc = Document(file, fresh);
    QString v = doc.value(section, key).value_or(def.trimmed());
    if (bufLen <= 0) return {};
    // Counted in UTF-16 units: bufLen 4 and value "abcdef" give "abc".
    if (v.size() > bufLen - 1) v.truncate(bufLen - 1);
    return v;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file) {
    IniDocument fresh;
    IniDocument& doc = Document(file, fresh);
    // isNull, not isEmpty: an empty but non-null value writes key= with nothing after it.
    if (key.isNull())
        doc.removeSection(section);
    else if (value.isNull())
        doc.removeKey(section, key);
    else
        doc.setValue(section, key, value);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(doc.bytes());
        if (out.commit()) return true;
    }
    // A kept copy now holds what the file does not: the next read takes the file again.
    Kept().documents.remove(file);
    // Not the value: a settings value may be a password.
    qCWarning(tzPlatform) << "cannot write" << file << "-" << out.errorString();
    return false;
}
