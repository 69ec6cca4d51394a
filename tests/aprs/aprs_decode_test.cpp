/*
 * Tests how raw headers and contents are decoded into the report tables and the display records.
 * It covers text extraction, header fields, reused tables, the sorting into reports and weather,
 * parsing of position, weather and digital sentences, and the table bounds. Each test fills the
 * header lists with AnalogHeaderBytes or DigitalHeaderBytes and keeps each content aside. Decode
 * then replays the read's order: header decode, content copy, counts, then Set_AprsRecShow. The
 * fixture sets the program's language settings before each test.
 */
#include "aprs/aprs_bytes.h"
#include "app/program_state.h"
#include "aprs/aprs_decode.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Expected texts write each NUL as '~', so Nul("AB~") is "AB" followed by one QChar(0).
QString Nul(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('~'), QChar(0)); }

struct AprsDecode : ::testing::Test {
    HostStateGuard host;
    std::unique_ptr<AprsReports> t = std::make_unique<AprsReports>();
    // Index entries handed to Get_AprsRec_FromCommData; an entry's number is its position in its
    // own list.
    std::vector<ListIndexEntry> analog;
    std::vector<ListIndexEntry> digital;

    AprsDecode() {
        Program().SysLcidText = QStringLiteral("409");
        Program().SysMajorVersion = 5;   // the system's own code page, 1252
    }
    void AddAnalog(const AnalogHeader& h, const QByteArray& content = {}) {
        // The new record's number is the list's size before the push, so the header entry and its
        // pending content share one index.
        const int i = int(analog.size());
        analog.push_back({i, AnalogHeaderBytes(h)});
        content_.push_back({false, i, content});
    }
    void AddDigital(const DigitalHeader& h, const QByteArray& content = {}) {
        const int i = int(digital.size());
        digital.push_back({i, DigitalHeaderBytes(h)});
        content_.push_back({true, i, content});
    }
    // The read's order: headers, then the contents into the same records, then the display.
    void Decode() {
        Get_AprsRec_FromCommData(*t, analog, digital);
        for (const auto& [isDigital, i, bytes] : content_) {
            // Contents for entries past the table are dropped, because only kAprsRecMax records
            // exist; NoTableOverflowsWithFullLists adds 600 of each kind.
            if (i >= kAprsRecMax) continue;
            auto& c =
                isDigital ? t->STR_DIGI_APRS_REC_INDEXs[size_t(i)].Content : t->StrAnaAprsRecIndexs[size_t(i)].Content;
            // The bytes go from offset 0 over the content the header decode cleared; a shorter
            // content leaves the rest zero.
            for (int k = 0; k < bytes.size(); ++k) c[size_t(k)] = uint8_t(bytes[k]);
        }
        // The counts are set only after the copy, because Set_AprsRecShow uses them to know how
        // many records to turn into display rows.
        t->AnaRecCount = int(analog.size());
        t->DigiRecCount = int(digital.size());
        Set_AprsRecShow(*t);
    }

private:
    // A content waiting for its header to be decoded: which list, the entry number and the bytes.
    struct Pending {
        bool digital;
        int index;
        QByteArray bytes;
    };
    std::vector<Pending> content_;
};

TEST_F(AprsDecode, TextEndsAtNulOrFfAndKeepsOneNul) {
    const uint8_t bytes[] = {0x41, 0x42, 0x00, 0x43, 0x44, 0xFF, 0x45, 0x20, 0x20};
    // Reading up to 4 bytes from 0, the 0x00 at byte 2 ends the text; from 3, the 0xFF at byte 5
    // ends it. Either way one NUL is kept at the end.
    EXPECT_EQ(GetStrByLanguage(bytes, 0, 4), Nul("AB~"));
    EXPECT_EQ(GetStrByLanguage(bytes, 3, 4), Nul("CD~"));
    EXPECT_EQ(GetStrByLanguage(bytes, 6, 3), Nul("E~"));   // trailing blanks go
    EXPECT_EQ(GetStrByLanguage(bytes, 8, 5), Nul("~"));    // ends past the bytes
    EXPECT_EQ(GetStrByLanguage(bytes, 20, 5), Nul("~"));
}

TEST_F(AprsDecode, AnalogHeaderFields) {
    struct Case {
        QByteArray callBytes;
        QString stored;
    } cases[] = {
        {"AB1C", Nul("AB1C~ ")},
        {"AB1CDE", "AB1CDE"},
        {QByteArray("AB\xFF"
                    "CD",
                    5),
         Nul("AB~   ")},
        {QByteArray("A\0BC", 4), Nul("A~    ")},
    };
    // The stored call sign is six characters: the text up to the first 0x00 or 0xFF, one NUL, then
    // blanks to fill. "AB1C" gives "AB1C", NUL and one blank, while a full six-letter sign has no
    // NUL.
    for (const Case& c : cases) {
        // The list is cleared so each case's header is entry 0 again and overwrites the same
        // record.
        analog.clear();
        AnalogHeader h;
        h.callSign = c.callBytes;
        AddAnalog(h);
        Get_AprsRec_FromCommData(*t, analog, digital);
        EXPECT_EQ(t->StrAnaAprsRecIndexs[0].CallSign.Raw(), c.stored) << c.callBytes.toHex().constData();
    }
    // The remaining fields are checked on the last case's record and come from the AnalogHeader
    // defaults; for example, year 2023 is stored as E7 07.
    const STR_ANA_APRS_REC_INDEX& r = t->StrAnaAprsRecIndexs[0];
    EXPECT_EQ(r.HeadWord, 0x1234);
    EXPECT_EQ(r.SSID, 9);
    EXPECT_EQ(r.Year, 2023);
    EXPECT_EQ(r.Month, 5);
    EXPECT_EQ(r.Day, 7);
    EXPECT_EQ(r.Hour, 9);
    EXPECT_EQ(r.Minute, 3);
    EXPECT_EQ(r.Second, 0);
    EXPECT_EQ(r.Kind, 0);
}

TEST_F(AprsDecode, DigitalHeaderFields) {
    struct Case {
        std::array<uint8_t, 4> id;
        std::array<uint8_t, 4> distance;
        const char* idText;
        double metres;
    } cases[] = {
        {{0x12, 0x34, 0x56, 0x78}, {0xFF, 0xFF, 0xFF, 0xFF}, "12345678", 0},
        {{0x05, 0x00, 0xAB, 0x0C}, {0x10, 0x27, 0x00, 0x00}, "0500AB0C", 10000},
        {{0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00, 0x80}, "FFFFFFFF", 2147483648.0},
        {{0, 0, 0, 1}, {0xFF, 0xFF, 0xFF, 0xFE}, "00000001", 4278190079.0},
    };
    // RadioID is the four id bytes as eight hex digits. Distance reads the four distance bytes as
    // an unsigned little-endian value, with FF FF FF FF meaning 0. So 10 27 00 00 gives 10000, 00
    // 00 00 80 gives 2^31, and FF FF FF FE gives 0xFEFFFFFF = 4278190079.
    for (const Case& c : cases) {
        digital.clear();
        DigitalHeader h;
        h.id = c.id;
        h.distance = c.distance;
        AddDigital(h);
        Get_AprsRec_FromCommData(*t, analog, digital);
        const STR_DIGI_APRS_REC_INDEX& r = t->STR_DIGI_APRS_REC_INDEXs[0];
        EXPECT_EQ(r.RadioID.Raw(), c.idText);
        EXPECT_EQ(r.Distance, c.metres) << c.idText;
        EXPECT_EQ(r.Direction, 270);
        EXPECT_EQ(r.Year, 2024);
        EXPECT_EQ(r.Day, 31);
        EXPECT_EQ(r.Second, 58);
    }
}

TEST_F(AprsDecode, FewerReportsLeaveLaterEntriesAndClearTheirOwnContent) {
    for (int i = 0; i < 3; ++i) AddAnalog({}, Content({{50, "old text"}}));
    Decode();
    // The second read has one header, so only entry 0 is decoded again.
    analog.resize(1);
    // A mark set by hand on entry 2 shows whether the shorter read touches entries past its list.
    t->StrAnaAprsRecIndexs[2].Text = QStringLiteral("kept");
    Get_AprsRec_FromCommData(*t, analog, {});
    EXPECT_EQ(t->StrAnaAprsRecIndexs[0].Content[50], 0) << "a re-read report starts with empty content";
    EXPECT_EQ(t->StrAnaAprsRecIndexs[2].Content[50], 'o');
    EXPECT_EQ(t->StrAnaAprsRecIndexs[2].Text.Text(), "kept");
    // No headers at all leave the table alone.
    Get_AprsRec_FromCommData(*t, {}, {});
    EXPECT_EQ(t->StrAnaAprsRecIndexs[1].Content[50], 'o');
}

TEST_F(AprsDecode, KindsSortIntoReportsAndWeather) {
    AnalogHeader h;
    // Header kind 0 is shown as kind 2 and kind 2 as kind 4; kind 5 goes to the weather table and
    // kind 9 to neither. The four analog headers therefore give two shown reports and one weather
    // record, and the digital report adds a third shown one.
    for (uint8_t kind : {0, 5, 9, 2}) {
        h.kind = kind;
        AddAnalog(h);
    }
    AddDigital({});
    Decode();
    EXPECT_EQ(t->AprsShowCount, 3);
    EXPECT_EQ(t->AprsWxCount, 1);
    EXPECT_EQ(t->AprsShowRecs[0].Kind, 2);
    EXPECT_EQ(t->AprsShowRecs[1].Kind, 4);
    EXPECT_EQ(t->AprsShowRecs[2].Kind, 0) << "digital reports follow the analog ones";
    EXPECT_EQ(t->AprsShowRecs[2].CallSign.Raw(), "12345678");
}

TEST_F(AprsDecode, PositionReport) {
    AddAnalog({}, PositionContent());
    Decode();
    // Each field comes from its offset in PositionContent: direction from the int16 at 2, distance
    // from the 32-bit value at 4, and the texts from 8, 10, 11, 14, 23, 50, 55, 60, 66, 74 and 83.
    const AprsShowRec& s = t->AprsShowRecs[0];
    EXPECT_EQ(s.Valid, 1);
    // The shown call sign is the stored six characters widened with blanks to eight.
    EXPECT_EQ(s.CallSign.Raw(), Nul("AB1CD~  "));
    // The date joins the header fields without zero padding.
    EXPECT_EQ(s.DateTime.Text(), "2023-5-7 9:3:0");
    EXPECT_EQ(s.Content0, 0x21);
    EXPECT_EQ(s.SymbolCode, '!');
    EXPECT_EQ(s.SymbolTable, '/');
    EXPECT_EQ(s.Direction, 45);
    EXPECT_EQ(s.Distance, 10000);
    EXPECT_EQ(s.Humidity.Text(), "85");
    EXPECT_EQ(s.Temperature.Text(), "021");
    EXPECT_EQ(s.Path[0].Text(), "WIDE1-1");
    EXPECT_EQ(s.Path[1].Text(), "WIDE2-2");
    EXPECT_EQ(s.Path[2].Text(), "");
    EXPECT_EQ(s.Course.Text(), "045");
    EXPECT_EQ(s.Speed.Text(), "010");
    EXPECT_EQ(s.Altitude.Text(), "000100");
    EXPECT_EQ(s.Latitude.Text(), "3150.12N");
    EXPECT_EQ(s.Longitude.Text(), "11720.34E");
    EXPECT_EQ(s.Text.Text(), "on the road");
}

TEST_F(AprsDecode, OtherKindsTakeTheirTextFromByte50) {
    AnalogHeader h;
    h.kind = 2;
    AddAnalog(h, Content({{50, "hello"}, {60, "late"}}));
    Decode();
    // For the kind-2 header the text is read from byte 50 up to the first NUL, so "late" at byte
    // 60 is left out.
    EXPECT_EQ(t->AprsShowRecs[0].Text.Text(), "hello");
    EXPECT_EQ(t->AprsShowRecs[0].Course.Raw(), QString(5, QChar(0))) << "only position reports fill the course";
}

TEST_F(AprsDecode, AnalogDistanceAndDirection) {
    struct Case {
        const char* bytes;   // content 2..7
        int direction;
        double distance;
    } cases[] = {
        {"2d00ffffffff", 45, 0},
        {"00001027"
         "0000",
         0, 10000},
        {"0000"
         "00000080",
         0, 2147483648.0},
        {"ffff"
         "e7030000",
         -1, 999},   // a direction byte 3 from 0x80 up reads as negative
    };
    // Bytes 2 and 3 are the direction as a signed 16-bit little-endian value, so FF FF gives -1.
    // Bytes 4 to 7 are the distance as unsigned 32-bit little-endian, so E7 03 00 00 gives 999,
    // with all FF meaning 0.
    for (const Case& c : cases) {
        analog.clear();
        // Each case rewrites entry 0 with a content that holds only bytes 2 to 7.
        AddAnalog({}, Content({{2, QByteArray::fromHex(c.bytes)}}));
        Decode();
        EXPECT_EQ(t->AprsShowRecs[0].Direction, c.direction) << c.bytes;
        EXPECT_EQ(t->AprsShowRecs[0].Distance, c.distance) << c.bytes;
    }
}

TEST_F(AprsDecode, WeatherLetters) {
    AnalogHeader h;
    h.kind = 5;
    // The first eight characters are the head; each known letter is followed by its value. Here c,
    // s, g, t, r, p and P take three characters, h takes two and b takes five. The blank and
    // "wind" between fields change none of the checked fields.
    AddAnalog(h, Content({{0, "12345678c220s004g005t077r000p000P000h50b10132 wind c99x"}}));
    Decode();
    ASSERT_EQ(t->AprsWxCount, 1);
    EXPECT_EQ(t->AprsShowCount, 0);
    const AprsWxRec& w = t->AprsWxRecs[0];
    EXPECT_EQ(w.WxHead.Text(), "12345678");
    EXPECT_EQ(w.WindDir.Text(), "99x") << "a later c replaces the wind direction";
    EXPECT_EQ(w.WindSpeed.Text(), "004");
    EXPECT_EQ(w.Gust.Text(), "005");
    EXPECT_EQ(w.Temp.Text(), "077");
    EXPECT_EQ(w.Rain1h.Text(), "000");
    EXPECT_EQ(w.Rain24h.Text(), "000");
    EXPECT_EQ(w.RainMidnight.Text(), "000");
    EXPECT_EQ(w.Humidity.Text(), "50");
    EXPECT_EQ(w.Pressure.Text(), "10132");
    // A weather record takes its date from the header, just as a report does.
    EXPECT_EQ(w.DateTime.Text(), "2023-5-7 9:3:0");
}

TEST_F(AprsDecode, DigitalSentenceSplitsAtCommas) {
    // The sentence starts at content byte 5. Its comma fields 3 to 8 (counting from 0) give
    // latitude with N or S, longitude with E or W, then speed and course.
    AddDigital({}, Content({{5, "$GPRMC,1,A,12.5,N,3.25,E,4.0,90.0"}}));
    AddDigital({}, Content({{5, "$GPRMC,1,A"}}));
    AddDigital({}, Content({{5, QByteArray(220, 'x') + ",1,2,3,4,5,6,7,8"}}));
    Decode();
    const AprsShowRec& s = t->AprsShowRecs[0];
    EXPECT_EQ(s.Kind, 0);
    EXPECT_EQ(s.Text.Text(), "$GPRMC,1,A,12.5,N,3.25,E,4.0,90.0");
    EXPECT_EQ(s.Latitude.Text(), "12.5N");
    EXPECT_EQ(s.Longitude.Text(), "3.25E");
    EXPECT_EQ(s.Speed.Text(), "4.0");
    EXPECT_EQ(s.Course.Text(), "90.0");
    // The direction comes from the digital header's default of 270, not from the sentence.
    EXPECT_EQ(s.Direction, 270);
    // A short sentence leaves the missing fields empty.
    EXPECT_EQ(t->AprsShowRecs[1].Latitude.Text(), "");
    EXPECT_EQ(t->AprsShowRecs[1].Course.Text(), "");
    // The text is cut to 203 characters before the split: the commas past it are gone.
    EXPECT_EQ(t->AprsShowRecs[2].Text.Text(), QString(203, QLatin1Char('x')));
    EXPECT_EQ(t->AprsShowRecs[2].Latitude.Text(), "");
}

TEST_F(AprsDecode, ReloadCountsTheRecordsWithADay) {
    for (int i = 0; i < 5; ++i) AddAnalog({});
    for (int i = 0; i < 2; ++i) AddDigital({});
    // Set_AprsRecShow_File finds the records by their Day and ignores the count fields. The
    // decoded headers all carry day 7 or 31, so five analog and two digital records are found.
    Get_AprsRec_FromCommData(*t, analog, digital);
    t->StrAnaAprsRecIndexs[512].Day = 1;   // the last record is never looked at
    Set_AprsRecShow_File(*t);
    EXPECT_EQ(t->AnaRecCount, 5);
    EXPECT_EQ(t->DigiRecCount, 2);
    EXPECT_EQ(t->AprsShowCount, 7);
}

TEST_F(AprsDecode, NoTableOverflowsWithFullLists) {
    AnalogHeader h;
    // With 600 headers in each list, the shown table fills to exactly kAprsRecMax and no more.
    for (int i = 0; i < 600; ++i) AddAnalog(h);
    for (int i = 0; i < 600; ++i) AddDigital({});
    Decode();
    EXPECT_EQ(t->AprsShowCount, kAprsRecMax);
    t->AnaRecCount = 100000;   // a count no list can hold is taken as the table's size
    Set_AprsRecShow(*t);
    EXPECT_EQ(t->AprsShowCount, kAprsRecMax);
}

}   // namespace
