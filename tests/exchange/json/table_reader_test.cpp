#include "exchange/json/table_reader.h"
#include "model/table_sets.h"

#include <gtest/gtest.h>

#include "qstring_print.h"

namespace {

// Lines as the export writes them and as hand edits and other writers give them: each table reads
// them alike whether the plain form is split in place or the full parser reads them.
TEST(TableReader, PlainLinesReadAsTheFullParserReadsThem) {
    const QString lines[] = {
        R"({"ID":"2","Valid":"1","CH_Count":"7","ZoneName":"Home"})",
        R"({"id":"3","valid":1,"ZoneName":"Two words  "},)",            // other case, a number, blanks
        R"({"ID":"4","ZoneName":"Caf)" + QString(QChar(0xe9)) + R"("})",  // beyond ASCII
        R"({"ID":"5","ZoneName":"a\"b"})",                               // an escape
        R"({'ID':'6','ZoneName':'single'})",
        R"({ID:"7",ZoneName:"bare keys"})",
        R"({"ID":"8" "ZoneName":"no comma"})",
        R"(/* note */ {"ID":"9","ZoneName":"comment"})",
        R"({"ID":"10","ID":"11"})",                                      // a key twice
        R"({"ID":"12","ZoneName":007})",                                 // numbers to normalise
        R"({"ID":"13","ZoneName":1.50})",
        R"({"ID":"14","ZoneName":-0})",
        R"({"ID":"15","ZoneName":1e0})",
        R"({"ID":"16","ZoneName":123456789012345678901234567890})",
        R"({"ID":"17","ZoneName":-0.5})",
        R"({"ID":"18","Valid":-3,"ZoneName":0})",
        R"({"ID":"19","Valid":1)",                                      // the end inside a number
        R"({"ID":"20","ZoneName":"open)",
        R"({"ID":"21","Valid":null})",
        R"({"ID":"22","Valid":true})",
        R"({"ID":"23","Sub":{"a":"1"}})",
        R"({"ID":"300","Valid":"1"})",                                   // outside the table
        R"({"ID":"24","Valid":"x"})",                                    // no number
        R"({"ID":"25","ZoneName":"N)" + QString(QChar(0)) + R"(rest"})",  // cut at the NUL
        R"({"ID":"25","ZoneName":"N  )" + QString(QChar(0)) + R"( "})",    // blanks before a NUL stay
        R"({"ID":"26","hide":"1","ZoneName":"after an unknown key"})",
        R"({"ZoneName":"before the ID","ID":"27"})",
        R"({})",
        R"([])",
        R"(["x"])",
        R"(nothing)",
        R"({"ID":"28","ZoneName":"x"} trailing)",
        R"(   {"ID":"29" , "ZoneName" : "blanks around"}  )",
    };
    for (const QString& file : {QStringLiteral("zones.json"), QStringLiteral("ChannelDadas.json"), QStringLiteral("option.json")}) {
        const TableDesc* table = FindJsonTableByFile(file);
        ASSERT_NE(table, nullptr) << file.toStdString();
        QStringList names;
        for (const ColumnDesc& c : table->columns) names << c.name.toUpper();
        const ColumnPlan plan = ListedColumns(*table, names.join(u','));
        auto plain = Codeplug::Create();
        auto full = Codeplug::Create();
        plain->AssignExceptContactDatabase(Cur());
        full->AssignExceptContactDatabase(Cur());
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
        }
    }
}

}  // namespace
