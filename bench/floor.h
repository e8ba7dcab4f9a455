/* What the per-record floors share: failing on the first error, preparing a
 * statement, running one that returns no row, and asking for a column. */
#ifndef PAVIEW_BENCH_FLOOR_H
#define PAVIEW_BENCH_FLOOR_H

#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

static const char *floor_name; /* the program, for its messages */

static void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fprintf(stderr, "%s: %s: %s\n", floor_name, what, sqlite3_errmsg(db));
        exit(1);
    }
}

static sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = NULL;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, NULL), db, sql);
    return statement;
}

static void run(sqlite3 *db, sqlite3_stmt *statement, const char *what)
{
    check(sqlite3_step(statement), db, what);
    sqlite3_reset(statement);
}

/* Whether the table of the file has a column of this name (any letter case). */
static int has_column(sqlite3 *db, const char *table, const char *column)
{
    char sql[256];
    snprintf(sql, sizeof sql, "SELECT 1 FROM pragma_table_info('%s') WHERE lower(name) = lower(?)", table);
    sqlite3_stmt *statement = prepare(db, sql);
    sqlite3_bind_text(statement, 1, column, -1, SQLITE_STATIC);
    const int found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

#endif
