#pragma once
// The files of the JSON exchange.
//
// An index file (".LSTJ") names one table file per line. Each table file lies beside it and holds
// one staging table: a line "[", one line per row, a line "]"; a table without rows gives an empty
// file. A row line is one JSON object whose members are the columns in creation order, every value
// a quoted text (numbers too: integers in decimal, reals with up to 15 significant digits and "."
// as separator). Lines end with CR LF; the text is in the system's ANSI code page.
//
// Row lines are not joined by commas, so a table file as a whole is no JSON document: readers
// take it line by line. Values are escaped as JSON escapes them (backslash, quote, control
// characters), so that every text comes back as it went out; files written before without
// escaping still read, except where a backslash in them starts an escape.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// Real numbers: up to 15 significant digits, no exponent for the values a radio holds, no trailing
// zeros or point ("438.5", "145").
QString RealText(double value);
// The text of a staging value: integer, real, text (as it is) or null (empty).
QString ValueText(const QVariant& value);
// A text between JSON quotes: backslash, quote and control characters escaped.
QString EscapeJsonText(const QString& text);
// One row line (without its line end) from column names and value texts.
QString RowLine(const QStringList& names, const QStringList& values);

// Text <-> the bytes of the files.
QByteArray FileBytes(const QString& text);
// As FileBytes; the positions of characters the code page cannot hold (written "?") go to `lost`.
QByteArray FileBytes(const QString& text, std::vector<qsizetype>& lost);
QString FileText(const QByteArray& bytes);

// The folder that holds the index file and its table files.
QString TableFolder(const QString& indexPath);
