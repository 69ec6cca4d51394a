#include "exchange/json/table_reader.h"
#include "model/table_sets.h"
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

namespace {

// Lines as the export writes them and as hand edits and other writers give them: each table reads
// them alike whether the plain form is split in place or the full parser reads them.
TEST(TableReader, PlainLinesReadAsTheFullParserReadsThem) {
    const QString lines[] = {
        R"({"ID":"2","Valid":"1","CH_Count":"7","ZoneName":"Home"})",
        R"({"id":"3","valid":1,"ZoneName":"Two words  "},)",               // other case, a number, blanks
        R"({"ID":"4","ZoneName":"Caf)" + QString(QChar(0xe9)) + R"("})",   // beyond ASCII
        R"({"ID":"5","ZoneName":"a\"b"})",                                 // an escape
        R"({'ID':'6','ZoneName':'single'})",
        R"({ID:"7",ZoneName:"bare keys"})",
        R"({"ID":"8" "ZoneName":"no comma"})",
        R"(/* note */ {"ID":"9","ZoneName":"comment"})",
        R"({"ID":"10","ID":"11"})",        // a key twice
        R"({"ID":"12","ZoneName":007})",   // numbers to normalise
        R"({"ID":"13","ZoneName":1.50})",
        R"({"ID":"14","ZoneName":-0})",
        R"({"ID":"15","ZoneName":1e0})",
        R"({"ID":"16","ZoneName":123456789012345678901234567890})",
        R"({"ID":"17","ZoneName":-0.5})",
        R"({"ID":"18","Valid":-3,"ZoneName":0})",
        R"({"ID":"19","Valid":1)",   // the end inside a number
        R"({"ID":"20","ZoneName":"open)",
        R"({"ID":"21","Valid":null})",
        R"({"ID":"22","Valid":true})",
        R"({"ID":"23","Sub":{"a":"1"}})",
        R"({"ID":"300","Valid":"1"})",                                     // outside the table
        R"({"ID":"24","Valid":"x"})",                                      // no number
        R"({"ID":"25","ZoneName":"N)" + QString(QChar(0)) + R"(rest"})",   // cut at the NUL
        R"({"ID":"25","ZoneName":"N  )" + QString(QChar(0)) + R"( "})",    // blanks before a NUL stay
        R"({"ID":"26","hide":"1","ZoneName":"after an unknown key"})",
        R"({"ZoneName":"before the ID","ID":"27"})",
        R"({})",
        R"([])",
        R"(["x"])",
        R"(nothing)",
        R"({"ID":"28","ZoneName":"x"} trailing)",
        R"(   {"ID":"29" , "ZoneName" : "blanks around"}  )",
        // Contact fields: texts cut to their length, numbers at and beyond their ranges.
        R"({"ID":"30","Valid":"1","Call_Type":"1","Name":"A name longer than sixteen","City":"Z)" +
            QString(QChar(0xfc)) + R"(rich","Code":"16777215","Ring":"255","MyFriend":"1"})",
        R"({"ID":"31","Code":"2147483648"})",
        R"({"ID":"32","Ring":"256"})",
        R"({"ID":"33","Ring":"-0.5","Call_Type":"2.5","Code":"-0"})",
        R"({"ID":"34","Code":"1.5e3"})",
        R"({"ID":"35","ID":"36"})",
        R"({"ID":"70000","Valid":"1"})",
        R"({"ID":"37","Name":")" + QString(QChar(0x20ac)) + QString(QChar(0x81)) + R"(x","Country":"  "})",
        R"({"ID":"38","RX_Fre":"438.12500","Offset_Fre":"1e-3","CH_Count":"3.0"})",
        // Keys out of the columns' order: one name in two cases, a column again, an empty key, a
        // key twice apart, a column written but not read, a part of a column's name.
        R"({"ID":"40","id":"41","Valid":"1"})",
        R"({"Valid":"1","ID":"42","valid":"2","Name":"back"})",
        R"({"":"1","ID":"44"})",
        R"({"ID":"45","Name":"a","ID":"46"})",
        R"({"ID":"47","Reserved_Name":"xx","Nam":"y","Name":"N","Reserved_Name":"zz"})",
    };
    for (const QString& file : {QStringLiteral("zones.json"), QStringLiteral("ChannelDadas.json"),
                                QStringLiteral("option.json"), QStringLiteral("Contacts.json")}) {
        const TableDesc* table = FindJsonTableByFile(file);
        ASSERT_NE(table, nullptr) << file.toStdString();
        QStringList names;
        for (const ColumnDesc& c : table->columns) names << c.name.toUpper();
        const ColumnPlan plan = ListedColumns(*table, names.join(u','));
        auto plain = Codeplug::Create();
        auto full = Codeplug::Create();
        plain->AssignExceptContactDatabase(Cur());
        full->AssignExceptContactDatabase(Cur());
        // Per code page, a set read from the decoded lines and one read from their bytes.
        constexpr int kCodePages[] = {1252, 936};
        std::unique_ptr<Codeplug> fromText[2], fromBytes[2];
        for (int i = 0; i < 2; ++i) {
            fromText[i] = Codeplug::Create();
            fromBytes[i] = Codeplug::Create();
            fromText[i]->AssignExceptContactDatabase(Cur());
            fromBytes[i]->AssignExceptContactDatabase(Cur());
        }
        for (const QString& line : lines) {
            SCOPED_TRACE((file + u' ' + line).toStdString());
            int32_t plainCounter = table->counterStart, fullCounter = table->counterStart;
            int32_t plainPosition = -1, fullPosition = -1;
            const LineOutcome a = ReadTableLine(*table, *plain, line, plainCounter, plan, &plainPosition);
            const LineOutcome b = ReadTableLine(*table, *full, line, fullCounter, plan, &fullPosition, LineParse::Full);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.detail, b.detail);
            EXPECT_EQ(plainCounter, fullCounter);
            EXPECT_TRUE(*plain == *full);
            // The same line read from its bytes, in a single-byte and in a double-byte code page.
            for (int i = 0; i < 2; ++i) {
                const int codePage = kCodePages[i];
                const QByteArray encoded = CodePage::Encode(line, codePage);
                const QString decoded = CodePage::Decode(encoded, codePage);
                Codeplug& text = *fromText[i];
                Codeplug& bytes = *fromBytes[i];
                int32_t textCounter = table->counterStart, byteCounter = table->counterStart;
                int32_t textPosition = -1, bytePosition = -1;
                const LineOutcome t = ReadTableLine(*table, text, decoded, textCounter, plan, &textPosition);
                const LineOutcome c =
                    ReadTableLine(*table, bytes, std::string_view(encoded.constData(), encoded.size()),
                                  CodePage::TableOf(codePage), byteCounter, plan, &bytePosition);
                EXPECT_EQ(c.kind, t.kind) << codePage;
                EXPECT_EQ(c.detail, t.detail) << codePage;
                EXPECT_EQ(byteCounter, textCounter) << codePage;
                EXPECT_EQ(bytePosition, textPosition) << codePage;
            }
        }
        // What the lines stored, compared once: a whole set compares slowly.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(*fromBytes[i] == *fromText[i]) << file.toStdString() << " " << kCodePages[i];
    }
}

}   // namespace
