#pragma once
// The fraction table for spreadsheets set up for Russian: UTF-8 with a byte-order mark, ";"
// between fields, a decimal comma, CR LF after every line, one header row, then each
// fraction's typed and computed columns.

#include <QByteArray>

class Protocol;

QByteArray ProtocolCsv(const Protocol& protocol);
