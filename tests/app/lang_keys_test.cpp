// Every language key the program looks up has an English text: the source tree is scanned for
// GetLangText / GetLangTextDirect calls with a literal key (and a literal section, "OTHER" when
// none is given); keys computed from stored values and grid columns come from the model's key table.
#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/opt_captions.h"
#include "model/opt_lists.h"
#include "model/text_keys.h"
#include "platform/ini.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Both paths derive from the build-time TZ_RESOURCES_DIR macro. The source tree is taken as a
// sibling of the resources folder.
const QString kSourceDir = QStringLiteral(TZ_RESOURCES_DIR "/../src");
const QString kEnglishFile = QStringLiteral(TZ_RESOURCES_DIR "/language/english.ini");

// One literal look-up found by the scan: its ini section, its numeric key, and its source path
// relative to kSourceDir, used in failure messages.
struct KeyUse {
    QString section;
    int key;
    QString where;
};

// The literal lookups of one source text.
QList<KeyUse> KeyUsesIn(const QString& text, const QString& where) {
    // GetLangText(1234) / GetLangText(1234, QStringLiteral("MSG")) / GetLangText(1234, u"OPTION") /
    // GetLangTextDirect(9001, QStringLiteral("MSG"), 512)
    static const QRegularExpression call(QStringLiteral(
        R"(\bGetLangText(Direct)?\s*\(\s*(\d+)\s*(\)|,\s*(?:QStringLiteral\(|QLatin1String\(|u)?"(\w+)\")?)"));
    QList<KeyUse> uses;
    for (auto m = call.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        // Capture 4 is the quoted section word and capture 3 is what follows the key. A bare
        // GetLangText closed right after the key gets OTHER. A Direct call without a literal
        // section is skipped, and so is any call whose next text is not a literal section.
        // Example: "GetLangText(77, section)" leaves capture 3 empty, so it is skipped.
        const bool literalSection = !match.captured(4).isEmpty();
        const bool noSection = match.captured(3) == u")";
        if (!literalSection && (!noSection || !match.captured(1).isEmpty())) continue;   // computed section
        uses.append({literalSection ? match.captured(4) : QStringLiteral("OTHER"), match.captured(2).toInt(), where});
    }
    return uses;
}

QList<KeyUse> LiteralKeyUses() {
    QList<KeyUse> uses;
    // Walks every .cpp and .h under the source tree. Files that fail to open are skipped silently,
    // so the non-empty check in the main test is what catches a wrong source path.
    QDirIterator it(kSourceDir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            uses += KeyUsesIn(QString::fromUtf8(f.readAll()), QDir(kSourceDir).relativeFilePath(path));
    }
    return uses;
}

TEST(EnglishTexts, ScannerFindsLiteralLookupsAndSkipsComputedOnes) {
    // a gets OTHER, b shows blanks around the key are allowed, and c is Direct with a literal
    // section. d has a computed key and f a variable section, so both are skipped. e's key is not
    // a number literal, so the pattern does not match it at all.
    const QString sample = QStringLiteral(
        "a = GetLangText(2001);\n"
        "b = GetLangText( 60024 , QStringLiteral(\"OPTION\"));\n"
        "c = GetLangTextDirect(9001, QStringLiteral(\"MSG\"), 512);\n"
        "d = GetLangText(99000 + i);\n"
        "e = GetLangText(key, QStringLiteral(\"MSG\"));\n"
        "f = GetLangText(77, section);\n");
    const QList<KeyUse> uses = KeyUsesIn(sample, "sample");
    ASSERT_EQ(uses.size(), 3);
    EXPECT_EQ(uses[0].key, 2001);
    EXPECT_EQ(uses[0].section, "OTHER");
    EXPECT_EQ(uses[1].key, 60024);
    EXPECT_EQ(uses[1].section, "OPTION");
    EXPECT_EQ(uses[2].key, 9001);
    EXPECT_EQ(uses[2].section, "MSG");
}

// A load failure is recorded, but an empty document is still returned. Every key looked up in it
// then fails on its own.
IniDocument English() {
    IniDocument doc;
    EXPECT_TRUE(doc.load(kEnglishFile)) << kEnglishFile.toStdString();
    return doc;
}

TEST(EnglishTexts, EveryLiteralKeyInTheSourceHasAText) {
    const IniDocument english = English();
    const QList<KeyUse> uses = LiteralKeyUses();
    EXPECT_FALSE(uses.isEmpty()) << "the scan found no lookups in " << kSourceDir.toStdString();
    // A missing key and a key with an empty text both fail, since value_or turns a missing value
    // into an empty string.
    for (const KeyUse& u : uses)
        EXPECT_FALSE(english.value(u.section, QString::number(u.key)).value_or(QString()).isEmpty())
            << "[" << u.section.toStdString() << "] " << u.key << " used in " << u.where.toStdString();
}

TEST(EnglishTexts, KeysOfTheStartUpTablesHaveATextEach) {
    const IniDocument english = English();
    QList<int> keys;
    // Languages whose dialogTextKey is zero have no dialog text and are left out.
    for (const LanguageInfo& l : kLanguages)
        if (l.dialogTextKey) keys << l.dialogTextKey;
    for (int32_t k : kExtendedBoxTextKeys) keys << k;
    for (int k : keys) EXPECT_FALSE(english.value("OTHER", QString::number(k)).value_or(QString()).isEmpty()) << k;
}

TEST(EnglishTexts, EveryKeyTheModelComputesHasAText) {
    const IniDocument english = English();
    // ModelTextKeys must come back sorted, because the two spot checks below use binary_search on
    // it.
    const std::vector<int32_t> keys = ModelTextKeys();
    // Both kinds are walked: a value text ([OTHER] 10952 + Attr) and a column caption of list 19.
    for (int32_t k : {10953, 11905}) EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), k)) << k;
    for (int32_t k : keys) EXPECT_FALSE(english.value("OTHER", QString::number(k)).value_or(QString()).isEmpty()) << k;
}

TEST(EnglishTexts, EveryKeyOfTheOptionalSettingsHasAText) {
    const IniDocument english = English();
    // Caption keys and list-entry keys are pooled, and all are looked up in [OTHER].
    std::vector<int32_t> keys = OptCaption::Keys();
    const std::vector<int32_t> entries = OptListTextKeys();
    keys.insert(keys.end(), entries.begin(), entries.end());
    EXPECT_GT(keys.size(), 350u);   // captions and list entries both walked
    for (int32_t k : keys) EXPECT_FALSE(english.value("OTHER", QString::number(k)).value_or(QString()).isEmpty()) << k;
}

}   // namespace
