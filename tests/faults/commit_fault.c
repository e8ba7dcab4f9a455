/* Makes one commit of one database fail, in a paview process started by a
 * test with this library in LD_PRELOAD. Registered as an SQLite auto
 * extension when the library loads, it installs a commit hook on every
 * connection whose main file name contains the text given in
 *
 *   PAVIEW_FAULT_COMMIT=<part of the file name>:<n>
 *
 * and turns the n-th commit on that file (counted from 1, over all such
 * connections of the process) into a rollback: SQLite then reports the
 * commit as failed (SQLITE_CONSTRAINT_COMMITHOOK). With n = 0 nothing fails;
 * PAVIEW_FAULT_REPORT=<path> writes the number of commits seen to that path
 * when the process exits, so that a test can count the commits of an
 * undisturbed run first. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char fileNamePart[4096];
static long failAt;
static long commits;

static int OnCommit(void *unused)
{
    (void)unused;
    ++commits;
    return failAt > 0 && commits == failAt;
}

static int OnOpen(sqlite3 *db, const char **error, const void *api)
{
    (void)error;
    (void)api;
    const char *name = sqlite3_db_filename(db, "main");
    if (fileNamePart[0] != '\0' && name != NULL && strstr(name, fileNamePart) != NULL)
        sqlite3_commit_hook(db, OnCommit, NULL);
    return SQLITE_OK;
}

static void Report(void)
{
    const char *path = getenv("PAVIEW_FAULT_REPORT");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%ld\n", commits);
        fclose(out);
    }
}

__attribute__((constructor)) static void Install(void)
{
    const char *setting = getenv("PAVIEW_FAULT_COMMIT");
    const char *colon = setting ? strrchr(setting, ':') : NULL;
    if (!colon || (size_t)(colon - setting) >= sizeof fileNamePart)
        return;
    memcpy(fileNamePart, setting, (size_t)(colon - setting));
    failAt = strtol(colon + 1, NULL, 10);
    sqlite3_auto_extension((void (*)(void))OnOpen);
    atexit(Report);
}
