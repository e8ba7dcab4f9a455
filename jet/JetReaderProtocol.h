#pragma once

// What the Jet reader (paview-jet-reader) writes to its standard output, read
// by the program that started it (JetReaderProcess.h):
//
//   PAVIEW-JET-READER 1\n
//   jet <3|4> <code page of Jet 3 text, 0 for Jet 4>\n
//   image <size>\n<size bytes of an SQLite exchange database>end\n
//
// or, for a file it refuses (exit status 1), after the first line:
//
//   refused <code>[\t<detail>]...\n
//
// Codes and their details (names of tables and columns in UTF-8):
//   not-jet                       no Jet 3 or Jet 4 file
//   too-large                     larger than a Jet file can be
//   size <bytes> <page size>      not a whole number of pages: cut short
//   beyond-end <page> <pages>     a page the file refers to lies beyond its end
//   codepage <n>                  a code page this system cannot decode
//   catalog                       the list of tables is unreadable
//   missing-table <table>         a table of the exchange database is missing
//   duplicate-table <table>       two tables of that name (letter case ignored)
//   definition <table>            the table's definition is damaged
//   usage-map <table>             the map of the table's pages is missing or damaged
//   foreign-page <table> <page>   a page the map lists is not one of the table's
//   row <table> <page>            a row of that page is damaged
//   row-count <table> <n> <read>  the definition counts n rows, the pages hold another number
//   duplicate-column <table> <c>  two columns of that name
//   column-type <table> <c> <t>   a column of a type no exchange table has
//   long-value <table> <c>        a memo's chain of pages is damaged, looped or of another length
//   too-long <table> <c>          a memo longer than an exchange database holds
//   text <table> <c> <code page>  text that is no text in its encoding
//   number <table> <c>            a number that is no number (not finite)
//   date <table> <c>              a date outside the years 100 to 9999
//   image <message>               the exchange database could not be made
//
// Exit status 2 with "failed <message>\n": the reader could not read its
// input (usage, a file it cannot open).
namespace jetprotocol {
constexpr char Greeting[] = "PAVIEW-JET-READER 1";
} // namespace jetprotocol
