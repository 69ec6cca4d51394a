#pragma once
// The frame every table reader shares: parse the line, walk its members in order, find the record
// the line belongs to, let through only keys that are columns of the staging table, and store each
// known field. A failing member (a value that does not convert or fit, a record number outside the
// table) ends the line there: fields stored before it keep their new values.
#include "exchange/json/table_desc.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LineOutcome {
    enum class Kind { Read, NoObject, ParserErrors, Stopped };
    Kind kind = Kind::Read;
    QString detail;   // what went wrong, for the report
    bool ok() const { return kind == Kind::Read; }
};

// "An error occurred parsing ": a line that gives no JSON object or array.
extern const char* const kNoObjectText;

// The column test of a table file, made once per file: a column passes when its upper-case name
// stands in the staging table's column list; and for each column the first imported column of its
// name in the whole table (-1 when none), which a member of that name is stored in.
struct ColumnPlan {
    std::vector<bool> listed;
    std::vector<int> firstOfName;
    std::vector<bool> setsBytes;   // the column stores a value from its bytes (ColumnDesc::SetsBytes)
    // A key is matched once to the first column of its name, case aside (-1: no column), which
    // then stands for the key: columns of one name share that number.
    std::vector<int> nameClass;
    std::vector<std::string> wordNames;   // names of ASCII letters, digits and "_" as bytes; else empty
    int locateClass = -1;                 // the locating key's (-1: it names no column)
};
// columnList: the staging table's upper-case column names joined by "," and searched as plain text.
ColumnPlan ListedColumns(const TableDesc& table, const QString& columnList);

// Full: every line through the full (lenient) parser, as lines the export would not write go.
enum class LineParse { Any, Full };

// Reads one record line into the working records. counter is the worker's counter of this table
// (ignored by tables with a counter of their own per line); position is the entry position of an
// entry-list table.
LineOutcome ReadTableLine(const TableDesc& table, Codeplug& cp, const QString& line, int32_t& counter,
                          const ColumnPlan& plan, int32_t* position = nullptr, LineParse parse = LineParse::Any);
// The same from the line's bytes in the code page of `table`: a line written as the export writes
// it, in a code page whose bytes are each a character (or in plain ASCII), is read from its bytes;
// any other line is decoded and read as its text.
LineOutcome ReadTableLine(const TableDesc& table, Codeplug& cp, std::string_view line,
                          const CodePage::ByteTable& codePage, int32_t& counter, const ColumnPlan& plan,
                          int32_t* position = nullptr);
