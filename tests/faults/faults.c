/* Faults for paview processes started by the tests, loaded with LD_PRELOAD.
 *
 *   PAVIEW_FAULT=<operation>:<n>:<effect>:<part of a file name>
 *
 * watches the files whose name contains the given part (a database and its
 * journal, log and shared memory) and acts on the n-th operation of that kind
 * on them, counted from 1 over the whole process:
 *
 *   write, sync, read  effect full (writes: SQLITE_FULL) or ioerr (SQLITE_IOERR_*):
 *                      that operation and every later one of its kind fail, as
 *                      on a full or failing disk;
 *   lock               effect busy: that one lock is refused with SQLITE_BUSY;
 *   commit             effect fail: that one commit becomes a rollback
 *                      (SQLite reports SQLITE_CONSTRAINT_COMMITHOOK);
 *   any of them        effect kill: the process kills itself with SIGKILL
 *                      just before the operation, as a crash or a kill -9.
 *
 * With n = 0 nothing happens. PAVIEW_FAULT_REPORT=<path> writes, when the
 * process exits normally, how many operations of each kind it saw on the
 * watched files ("write 12\nsync 3\n..."), so that a test can count the
 * points of an undisturbed run first.
 *
 * The library wraps the default SQLite file system (VFS) and registers the
 * wrapper as the default before the program opens anything. */
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum Operation { Write, Sync, Read, Lock, Commit, OperationCount };
static const char *const OperationNames[OperationCount] = {"write", "sync", "read", "lock", "commit"};

static char watchedPart[4096];
static enum Operation faultOperation = OperationCount;
static long faultAt;
static char effect[16];
static long seen[OperationCount];

static sqlite3_vfs *real;
static sqlite3_vfs wrapper;

typedef struct {
    sqlite3_file base;
    sqlite3_file *real;
    int watched;
} WatchedFile;

/* Counts the operation and tells whether it fails; kills the process when
 * that is the effect. */
static int Fails(enum Operation operation)
{
    const long count = ++seen[operation];
    if (operation != faultOperation || faultAt <= 0 || count < faultAt)
        return 0;
    if (count == faultAt && strcmp(effect, "kill") == 0)
        kill(getpid(), SIGKILL);
    if (strcmp(effect, "full") == 0 || strcmp(effect, "ioerr") == 0)
        return 1; /* a failing disk goes on failing */
    return count == faultAt;
}

#define REAL(file) (((WatchedFile *)(file))->real)
#define WATCHED(file) (((WatchedFile *)(file))->watched)

static int Close(sqlite3_file *file)
{
    const int result = REAL(file)->pMethods->xClose(REAL(file));
    file->pMethods = NULL;
    return result;
}

static int ReadAt(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    if (WATCHED(file) && Fails(Read))
        return SQLITE_IOERR_READ;
    return REAL(file)->pMethods->xRead(REAL(file), data, amount, offset);
}

static int WriteAt(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    if (WATCHED(file) && Fails(Write))
        return strcmp(effect, "full") == 0 ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return REAL(file)->pMethods->xWrite(REAL(file), data, amount, offset);
}

static int Truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return REAL(file)->pMethods->xTruncate(REAL(file), size);
}

static int SyncFile(sqlite3_file *file, int flags)
{
    if (WATCHED(file) && Fails(Sync))
        return SQLITE_IOERR_FSYNC;
    return REAL(file)->pMethods->xSync(REAL(file), flags);
}

static int FileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return REAL(file)->pMethods->xFileSize(REAL(file), size);
}

static int LockFile(sqlite3_file *file, int level)
{
    if (WATCHED(file) && Fails(Lock))
        return SQLITE_BUSY;
    return REAL(file)->pMethods->xLock(REAL(file), level);
}

static int UnlockFile(sqlite3_file *file, int level)
{
    return REAL(file)->pMethods->xUnlock(REAL(file), level);
}

static int CheckReservedLock(sqlite3_file *file, int *reserved)
{
    return REAL(file)->pMethods->xCheckReservedLock(REAL(file), reserved);
}

static int FileControl(sqlite3_file *file, int op, void *arg)
{
    return REAL(file)->pMethods->xFileControl(REAL(file), op, arg);
}

static int SectorSize(sqlite3_file *file)
{
    return REAL(file)->pMethods->xSectorSize(REAL(file));
}

static int DeviceCharacteristics(sqlite3_file *file)
{
    return REAL(file)->pMethods->xDeviceCharacteristics(REAL(file));
}

static int ShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return REAL(file)->pMethods->xShmMap(REAL(file), region, size, extend, memory);
}

static int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return REAL(file)->pMethods->xShmLock(REAL(file), offset, n, flags);
}

static void ShmBarrier(sqlite3_file *file)
{
    REAL(file)->pMethods->xShmBarrier(REAL(file));
}

static int ShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return REAL(file)->pMethods->xShmUnmap(REAL(file), deleteFlag);
}

static int Fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **page)
{
    return REAL(file)->pMethods->xFetch(REAL(file), offset, amount, page);
}

static int Unfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return REAL(file)->pMethods->xUnfetch(REAL(file), offset, page);
}

static const sqlite3_io_methods Methods = {
    3,
    Close,
    ReadAt,
    WriteAt,
    Truncate,
    SyncFile,
    FileSize,
    LockFile,
    UnlockFile,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

static int Open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    (void)vfs;
    WatchedFile *watched = (WatchedFile *)file;
    watched->real = (sqlite3_file *)&watched[1];
    const int result = real->xOpen(real, name, watched->real, flags, outFlags);
    if (result != SQLITE_OK || watched->real->pMethods == NULL) {
        file->pMethods = NULL;
        return result;
    }
    watched->watched = name != NULL && watchedPart[0] != '\0' && strstr(name, watchedPart) != NULL;
    file->pMethods = &Methods;
    return SQLITE_OK;
}

static int OnCommit(void *unused)
{
    (void)unused;
    return Fails(Commit);
}

static int OnOpen(sqlite3 *db, const char **error, const void *api)
{
    (void)error;
    (void)api;
    const char *name = sqlite3_db_filename(db, "main");
    if (name != NULL && watchedPart[0] != '\0' && strstr(name, watchedPart) != NULL)
        sqlite3_commit_hook(db, OnCommit, NULL);
    return SQLITE_OK;
}

static void Report(void)
{
    const char *path = getenv("PAVIEW_FAULT_REPORT");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (!out)
        return;
    for (int i = 0; i < OperationCount; ++i)
        fprintf(out, "%s %ld\n", OperationNames[i], seen[i]);
    fclose(out);
}

/* Reads PAVIEW_FAULT; returns 0 when it is missing or malformed. */
static int ReadSetting(void)
{
    const char *setting = getenv("PAVIEW_FAULT");
    char operation[16];
    int consumed = 0;
    if (!setting || sscanf(setting, "%15[a-z]:%ld:%15[a-z]:%n", operation, &faultAt, effect, &consumed) != 3 ||
        consumed == 0)
        return 0;
    if (strlen(setting + consumed) >= sizeof watchedPart)
        return 0;
    strcpy(watchedPart, setting + consumed);
    for (int i = 0; i < OperationCount; ++i) {
        if (strcmp(operation, OperationNames[i]) == 0)
            faultOperation = (enum Operation)i;
    }
    return faultOperation != OperationCount;
}

__attribute__((constructor)) static void Install(void)
{
    if (!ReadSetting())
        return;
    real = sqlite3_vfs_find(NULL);
    if (!real)
        return;
    wrapper = *real;
    wrapper.zName = "paview-faults";
    wrapper.szOsFile = (int)sizeof(WatchedFile) + real->szOsFile;
    wrapper.xOpen = Open;
    sqlite3_vfs_register(&wrapper, 1);
    sqlite3_auto_extension((void (*)(void))OnOpen);
    atexit(Report);
}
