/*
 * Tests BuildAprsGrids, which turns the shown and weather records into three text grids: messages,
 * other reports and weather. Each grid is a header row followed by numbered data rows. Add appends
 * a valid shown record of a given kind and raises AprsShowCount, so cases build tables without the
 * decoder. The cases fix how each cell is formatted from the record fields.
 */
#include "aprs/aprs_grid.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct AprsGrids : ::testing::Test {
    TempAppFolder folder;
    std::unique_ptr<AprsReports> t = std::make_unique<AprsReports>();

    AprsShowRec& Add(int kind) {
        // Post-increment takes the next free slot, and the count then covers it.
        AprsShowRec& r = t->AprsShowRecs[size_t(t->AprsShowCount++)];
        r.Valid = 1;
        r.Kind = int16_t(kind);
        return r;
    }
};

TEST_F(AprsGrids, EmptyGridsKeepOneNumberedRow) {
    const auto g = BuildAprsGrids(*t);
    // Both report grids have 19 columns and the weather grid has 13.
    const int columns[] = {19, 19, 13};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(g[size_t(i)].Rows.size(), 2u);
        EXPECT_EQ(g[size_t(i)].Columns, columns[i]);
        EXPECT_EQ(g[size_t(i)].Rows[1].size(), columns[i]);
        EXPECT_EQ(g[size_t(i)].Rows[1][0], "1");
        // Only the number cell is filled; every other cell is an empty string.
        EXPECT_EQ(g[size_t(i)].Rows[1].join(QString()), "1");
        EXPECT_FALSE(g[size_t(i)].Rows[0][1].isEmpty()) << "header texts come from the language file";
    }
}

TEST_F(AprsGrids, MessagesAndOtherReportsKeepTheirOrder) {
    int n = 0;
    // Speeds 1 to 5 mark the records in table order. Kind 4 goes to grid 0 and every other kind
    // here goes to grid 1.
    for (int kind : {2, 4, 0, 4, 7}) Add(kind).Speed = QString::number(++n);
    const auto g = BuildAprsGrids(*t);
    ASSERT_EQ(g[0].Rows.size(), 3u);
    ASSERT_EQ(g[1].Rows.size(), 4u);
    EXPECT_EQ(g[0].Rows[1][2], "MESSAGE");
    // Rows are numbered within their grid, so the second message is "2" although it is the fourth
    // record.
    EXPECT_EQ(g[0].Rows[2][0], "2");
    EXPECT_EQ(g[1].Rows[1][2], "POSITION");
    EXPECT_EQ(g[1].Rows[2][2], "Digi Aprs");
    EXPECT_EQ(g[1].Rows[3][2], "") << "kind 7 has no name";
    // Speed is knots times 1.852: the kind-7 record got speed 5, so the cell shows 9.26 followed
    // by Km/h.
    EXPECT_EQ(g[1].Rows[3][15], QString::number(5 * 1.852, 'g', 15) + "Km/h");
}

// Distance 1500 shows as 1.5Km. Speed "010" is 10 × 1.852 = 18.52 Km/h, while "000" or letters
// give an empty cell. Altitude "000100" feet is 100 × 0.3048 = 30.48 m; "065535" gives an empty
// cell and "100000" gives 30480 m. Course keeps its text in reports but drops leading zeros in
// messages.
TEST_F(AprsGrids, CellRules) {
    struct Case {
        const char* what;
        std::function<void(AprsShowRec&)> set;
        int kind;
        int column;
        QString cell;
    } cases[] = {
        {"distance 999", [](AprsShowRec& r) { r.Distance = 999; }, 2, 5, "999m"},
        {"distance 1000", [](AprsShowRec& r) { r.Distance = 1000; }, 2, 5, "1Km"},
        {"distance 1500", [](AprsShowRec& r) { r.Distance = 1500; }, 2, 5, "1.5Km"},
        {"no distance", [](AprsShowRec&) {}, 2, 5, "0m"},
        {"no direction", [](AprsShowRec&) {}, 2, 4, "0°"},
        {"primary symbol",
         [](AprsShowRec& r) {
             r.SymbolTable = '/';
             r.SymbolCode = '!';
         },
         2, 7, "Police Stn"},
        {"alternate symbol",
         [](AprsShowRec& r) {
             r.SymbolTable = '\\';
             r.SymbolCode = 'K';
         },
         2, 7, "Kenwood"},
        {"alternate with blank",
         [](AprsShowRec& r) {
             r.SymbolTable = '\\';
             r.SymbolCode = 'E';
         },
         2, 7, " Smoke"},
        {"overlay",
         [](AprsShowRec& r) {
             r.SymbolTable = '5';
             r.SymbolCode = '!';
         },
         2, 7, "Emergency-5"},
        {"code blank",
         [](AprsShowRec& r) {
             r.SymbolTable = '/';
             r.SymbolCode = 32;
         },
         2, 7, ""},
        {"code 127",
         [](AprsShowRec& r) {
             r.SymbolTable = '/';
             r.SymbolCode = 127;
         },
         2, 7, ""},
        {"last primary",
         [](AprsShowRec& r) {
             r.SymbolTable = '/';
             r.SymbolCode = '~';
         },
         2, 7, "TNC Stream Sw"},
        {"speed 010", [](AprsShowRec& r) { r.Speed = "010"; }, 2, 15, "18.52Km/h"},
        {"speed 000", [](AprsShowRec& r) { r.Speed = "000"; }, 2, 15, ""},
        {"speed letters", [](AprsShowRec& r) { r.Speed = "abc"; }, 2, 15, ""},
        {"altitude 100 ft", [](AprsShowRec& r) { r.Altitude = "000100"; }, 2, 16, "30.48 m"},
        {"altitude 65535", [](AprsShowRec& r) { r.Altitude = "065535"; }, 2, 16, ""},
        {"altitude past 16 bits", [](AprsShowRec& r) { r.Altitude = "100000"; }, 2, 16, "30480 m"},
        {"course in reports", [](AprsShowRec& r) { r.Course = "045"; }, 2, 14, "045°"},
        {"course in messages", [](AprsShowRec& r) { r.Course = "045"; }, 4, 14, "45°"},
        {"course text in messages", [](AprsShowRec& r) { r.Course = "n/a"; }, 4, 14, "n/a°"},
        {"humidity", [](AprsShowRec& r) { r.Humidity = "85"; }, 2, 6, "85%"},
        {"temperature", [](AprsShowRec& r) { r.Temperature = "021"; }, 2, 8, "021℃"},
        {"empty temperature", [](AprsShowRec&) {}, 2, 8, ""},
        {"analog call", [](AprsShowRec& r) { r.CallSign = QString("AB1C") + QChar(0); }, 2, 1, "AB1C-0"},
        {"analog text", [](AprsShowRec& r) { r.Text = "hi"; }, 2, 13, "hi"},
        {"digital id", [](AprsShowRec& r) { r.CallSign = "0500AB0C"; }, 0, 1, "0500AB0C"},
        {"digital text", [](AprsShowRec& r) { r.Text = "hi"; }, 0, 13, ""},
        {"time as stored", [](AprsShowRec& r) { r.DateTime = "2023-5-7 9:3:0"; }, 0, 3, "2023-5-7 9:3:0      "},
        {"unknown kind", [](AprsShowRec&) {}, 12, 2, ""},
    };
    // Each case starts from an empty table, so its record is row 1 of grid 0 for kind 4 and of
    // grid 1 otherwise.
    for (const Case& c : cases) {
        t->ClearShown();
        c.set(Add(c.kind));
        const auto g = BuildAprsGrids(*t);
        EXPECT_EQ(g[c.kind == 4 ? 0 : 1].Rows[1][c.column], c.cell) << c.what;
    }
}

TEST_F(AprsGrids, WeatherShownAsStored) {
    // Weather cells are shown as stored, with a NUL in the pressure shown as a blank; the call
    // sign gets its SSID appended.
    AprsWxRec& w = t->AprsWxRecs[0];
    w.Valid = 1;
    w.CallSign = "WX1";
    w.SSID = 13;
    w.WindDir = "220";
    w.Humidity = "85";
    w.Pressure = QString("101") + QChar(0);
    t->AprsWxCount = 1;
    const QStringList row = BuildAprsGrids(*t)[2].Rows[1];
    EXPECT_EQ(row[1], "WX1-13");
    EXPECT_EQ(row[4], "220");
    EXPECT_EQ(row[11], "85");
    EXPECT_EQ(row[12], "101 ");
}

}   // namespace
