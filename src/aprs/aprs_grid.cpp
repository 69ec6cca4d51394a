/*
 * Turns the decoded report tables into the text cells of three grids. BuildAprsGrids first counts
 * the message reports among the first AprsShowCount entries. EmptyGrid then sizes each grid with a
 * header row of language texts and blank numbered rows. ReportRow (reports) and WeatherRow
 * (weather entries) overwrite those data rows in input order. ReportRow converts units and drops
 * NUL padding, and symbol and kind names come from fixed lookup lists.
 */
#include "aprs/aprs_grid.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Names of the 94 symbols "!" to "~" of the primary and the alternate table.
const QStringList& PrimarySymbols() {
    // Built once on first use and split at commas into one name per symbol code, so index i names
    // code i + 33.
    static const QStringList names =
        QStringLiteral(
            "Police Stn,No Symbol,Digi,Phone,DX Cluster,HF Gateway,Small Aircraft,Mobile State,WheelChair,"
            "Snowmobile,Red Cross,Boy Scouts,Home,X,Red Dot,Circle (0),Circle (1),Circle (2),Circle (3),Circle "
            "(4),Circle (5),Circle (6),"
            "Circle (7),Circle (8),Circle (9),Fire,Campgroud,Motorcycle NT,Railroad Engine,Car,File Server,HC "
            "Future,Aid Station,BBS,Canoe,"
            "No Symbol,Eyeball,No Symbol,Grid Square,Hotel,TCP/IP,No Symbol,School,Usr Log-ON,MacAPRS,NTS "
            "Station,Balloon,Police,TBD,Recrea-Vehicle,"
            "Space Shuttle,SSTV,Bus,ATV,WX Service,Helicopter,Yacht,WinAPRS,Jogger,Triangle,PBBS,Large Aircraft,WX "
            "Station,Dish Antenna,Ambulance,"
            "Bicycle,ICP,Fire Station,Horse,Fire Truck,Glider,Hospital,IOTA,Jeep,Truck,Laptop,Mic-E Repeater,Node,EMG "
            "Op-Center,Rover,Grid Square,"
            "Antenna,Power Boat,Truck Stop,Truck 18wh,Van,Water Station,X-APRS,Yagi at QTH,Shelter,No Symbol,TNC "
            "Stream Sw,No Symbol,TNC Stream Sw")
            .split(QLatin1Char(','));
    return names;
}

// Same indexing as PrimarySymbols; AprsSymbolName also uses these names for overlay tables.
const QStringList& AlternateSymbols() {
    static const QStringList names =
        QStringLiteral(
            "Emergency,No Symbol,No. Digi,Bank,No Symbol,No. Diam'd,Crash Site,Cloudy,MEO,Snow,Church,Girl "
            "Scouts,Home(HF),UnknownPos,"
            "Destination,No Circle,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,Gas "
            "Station,Hail,Park,Gale Fl,No Symbol,"
            "NO. Car,Inform Kiosk,Hurricane,No. Box,Blowing Snow,Coastguard,Drizzle, Smoke,Freezing Rain,Snow "
            "Shower,Haze,Rain Shower,Lightning,Kenwood,"
            "Lighthouse,No "
            "Symbol,Nave-Buoy,Rocket,Parking,Earthquake,Restaurant,Satellite/PACsat,Thunderstorm,Sunny,VORTAC Nav "
            "Aid,No. WXS,Pharmacy,"
            "No Symbol,No Symbol,Wall Cloud,No Symbol,No Symbol,No. Plane,No. WX Stn,Rain,No. Diamond,Blowing Dust,No. "
            "Civdef,Dx Spot,Sleet,Funnel Cloud,"
            "Gale Flags,Ham Store,No. Blk Box,Work Zone,SUV,Area Symbol,Milepost,No. Triang,Small Circle,Partly "
            "Cloudy,No Symbol,Restrooms,No. Boat,"
            "Tornado,Truck,Van,Flooding,No Symbol,Sky Warn,No. Shelter,Fog,TNC Stream Sw,No Symbol,TNC Stream Sw")
            .split(QLatin1Char(','));
    return names;
}

// Up to 15 significant digits with no trailing zeros, so 2.5 gives "2.5" and 1500 gives "1500".
QString Number(double v) { return QString::number(v, 'g', 15); }

// "As stored" cells drop the NUL characters of a field that was never filled.
QString Stored(const QString& raw) {
    QString s = raw;
    s.remove(QChar(0));
    return s;
}

// An empty text stays empty rather than showing a bare unit.
QString WithUnit(const QString& text, const QString& unit) { return text.isEmpty() ? QString() : text + unit; }

// The call sign text, a dash and the SSID number, so SSID 7 ends the cell in "-7" and SSID 0 in
// "-0".
QString CallText(const auto& r) { return r.CallSign.Text() + QLatin1Char('-') + QString::number(r.SSID); }

// One row of grid 0 or 1, row number first, in the order of the report header columns. Kind 0
// (digital) rows show the stored call-sign field with NULs dropped and leave the text cell blank.
// Message rows get a fixed kind label instead of AprsKindName.
QStringList ReportRow(const AprsShowRec& r, int row, bool messages) {
    QStringList c;
    const bool digital = r.Kind == 0;
    c << QString::number(row);
    c << (digital ? Stored(r.CallSign.Raw()) : CallText(r));
    c << (messages ? QStringLiteral("MESSAGE") : AprsKindName(r.Kind));
    c << Stored(r.DateTime.Raw());
    c << QString::number(r.Direction) + QStringLiteral("°");
    // Below 1000 the distance is in metres, otherwise in kilometres: 850 gives "850m", 2500 gives
    // "2.5Km".
    c << (r.Distance < 1000 ? Number(r.Distance) + QStringLiteral("m")
                            : Number(r.Distance / 1000) + QStringLiteral("Km"));
    c << WithUnit(r.Humidity.Text(), QStringLiteral("%"));
    c << AprsSymbolName(r.SymbolTable, r.SymbolCode);
    c << WithUnit(r.Temperature.Text(), QStringLiteral("℃"));
    for (const auto& p : r.Path) c << p.Text();
    c << (digital ? QString() : r.Text.Text());

    QString course = r.Course.Text();
    double value = 0;
    // The message grid shows the course as a whole number; a text that is none stays as it is.
    if (messages && TryParseNumber(course, value)) course = Number(RoundHalfEven(value));
    c << WithUnit(course, QStringLiteral("°"));

    const QString speed = r.Speed.Text();
    // A non-zero number is scaled by 1.852 and labelled Km/h, so "10" gives "18.52Km/h"; zero or a
    // non-number leaves the cell empty.
    c << (TryParseNumber(speed, value) && value != 0 ? Number(value * 1.852) + QStringLiteral("Km/h") : QString());

    QString altitude;
    // The altitude is rounded half to even as feet, and 0 and 65535 leave the cell empty. Any
    // other value is multiplied by 0.3048 with " m" appended, so 100 gives "30.48 m".
    if (TryParseNumber(r.Altitude.Text(), value)) {
        const double feet = RoundHalfEven(value);
        if (feet != 0 && feet != 65535) altitude = Number(feet * 0.3048) + QStringLiteral(" m");
    }
    c << altitude;
    c << r.Latitude.Text() << r.Longitude.Text();
    return c;
}

// Row number, call sign with SSID, then each stored text field with NULs dropped, in the field
// order of AprsWxRec.
QStringList WeatherRow(const AprsWxRec& r, int row) {
    QStringList c;
    c << QString::number(row) << CallText(r) << Stored(r.DateTime.Raw()) << Stored(r.WxHead.Raw())
      << Stored(r.WindDir.Raw()) << Stored(r.WindSpeed.Raw()) << Stored(r.Gust.Raw()) << Stored(r.Temp.Raw())
      << Stored(r.Rain1h.Raw()) << Stored(r.Rain24h.Raw()) << Stored(r.RainMidnight.Raw()) << Stored(r.Humidity.Raw())
      << Stored(r.Pressure.Raw());
    return c;
}

// The header row holds GetLangText(firstKey + c) for each column, followed by max(dataRows, 1)
// rows numbered from 1, so an empty table still shows one row. BuildAprsGrids later replaces these
// rows, so dataRows must match the number of rows it fills.
AprsGrid EmptyGrid(int dataRows, int firstKey, std::vector<int> widths) {
    AprsGrid g;
    g.Columns = int(widths.size());
    g.Widths = std::move(widths);
    QStringList header;
    for (int c = 0; c < g.Columns; ++c) header << GetLangText(firstKey + c);
    g.Rows.push_back(header);
    for (int r = 1; r <= std::max(dataRows, 1); ++r) {
        QStringList row;
        row << QString::number(r);
        while (row.size() < g.Columns) row << QString();
        g.Rows.push_back(row);
    }
    return g;
}

}   // namespace

// Codes 33 to 126 map to index 0 to 93. '/' picks the primary names and '\\' the alternate ones.
// Any other table character is an overlay, shown as the alternate name, a dash and that character.
// An index past the list gives an empty name through value().
QString AprsSymbolName(uint8_t table, uint8_t code) {
    if (table == 0 || code < 33 || code > 126) return {};
    const int i = code - 33;
    if (table == '/') return PrimarySymbols().value(i);
    if (table == '\\') return AlternateSymbols().value(i);
    return AlternateSymbols().value(i) + QLatin1Char('-') + QChar(table);
}

// Kinds 1 and 7, negative kinds and kinds above 9 fall to default and give an empty text.
QString AprsKindName(int kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("Digi Aprs");
    case 2:
        return QStringLiteral("POSITION");
    case 3:
        return QStringLiteral("TELEMTRY");
    case 4:
        return QStringLiteral("MESSAGE");
    case 5:
        return QStringLiteral("THIRD PARTY");
    case 6:
        return QStringLiteral("STATUS");
    case 8:
        return QStringLiteral("NMEA DATA");
    case 9:
        return QStringLiteral("NO DEFINE");
    default:
        return {};
    }
}

// Both counts are clamped to 0..513 so a stored count cannot index past the tables. Messages are
// counted first so that EmptyGrid makes exactly m and n - m data rows. The loop then fills them in
// input order, numbering each grid's rows separately. Grids 0 and 1 share the header keys and
// widths.
std::array<AprsGrid, 3> BuildAprsGrids(const AprsReports& t) {
    const int n = std::clamp(t.AprsShowCount, 0, kAprsRecMax);
    const int w = std::clamp(t.AprsWxCount, 0, kAprsRecMax);
    const int m = int(std::count_if(t.AprsShowRecs.begin(), t.AprsShowRecs.begin() + n,
                                    [](const AprsShowRec& r) { return r.Kind == 4; }));
    const std::vector<int> reportWidths = {500,  1000, 1000, 2000, 1200, 1200, 1200, 1200, 1200, 1200,
                                           1200, 1200, 1200, 3600, 1000, 1200, 1000, 1400, 1400};
    std::array<AprsGrid, 3> g = {
        EmptyGrid(m, 31007, reportWidths), EmptyGrid(n - m, 31007, reportWidths),
        EmptyGrid(w, 31030, {500, 1000, 2000, 1000, 1200, 1000, 800, 1200, 1200, 1200, 1200, 1000, 1000})};
    int row0 = 1;
    int row1 = 1;
    for (int i = 0; i < n; ++i) {
        const AprsShowRec& r = t.AprsShowRecs[size_t(i)];
        if (r.Kind == 4) {
            g[0].Rows[size_t(row0)] = ReportRow(r, row0, true);
            ++row0;
        } else {
            g[1].Rows[size_t(row1)] = ReportRow(r, row1, false);
            ++row1;
        }
    }
    for (int i = 0; i < w; ++i) g[2].Rows[size_t(i + 1)] = WeatherRow(t.AprsWxRecs[size_t(i)], i + 1);
    return g;
}
