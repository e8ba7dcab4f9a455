/* A stand-in for paview-jet-reader that misbehaves as the reader might on a
 * damaged file, chosen by the name of the file it is given: crash.mdb dies of
 * a segmentation fault, spin.mdb loops for ever, grow.mdb takes memory
 * without end, flood.mdb writes output without end, cut.mdb stops in the
 * middle of the database it announced, sleep.mdb waits without using the
 * processor, environment.mdb refuses the file naming every variable of its
 * environment, limits.mdb naming its limits. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

extern char **environ;

static char *volatile grown;

static int named(const char *path, const char *name)
{
    const char *base = strrchr(path, '/');
    return strcmp(base ? base + 1 : path, name) == 0;
}

int main(int argc, char *argv[])
{
    const char *file = argc > 1 ? argv[argc - 1] : "";
    volatile unsigned long counter = 0;
    printf("PAVIEW-JET-READER 1\n");
    fflush(stdout);
    if (named(file, "crash.mdb"))
        raise(SIGSEGV);
    if (named(file, "spin.mdb"))
        for (;;)
            ++counter;
    if (named(file, "grow.mdb"))
        for (;;) {
            /* Each block links the one before, so that no compiler drops
             * memory that is written and never read. */
            char *block = malloc(1 << 20);
            if (block) {
                memset(block, 1, 1 << 20);
                *(char **)block = grown;
                grown = block;
            }
        }
    if (named(file, "flood.mdb")) {
        static char block[1 << 16];
        memset(block, 'x', sizeof block);
        for (;;)
            fwrite(block, 1, sizeof block, stdout);
    }
    if (named(file, "cut.mdb")) {
        printf("jet 4 0\nimage 100000\nSQLite format 3");
        return 0;
    }
    if (named(file, "sleep.mdb"))
        for (;;)
            pause();
    if (named(file, "environment.mdb")) {
        printf("refused image\t");
        for (char **entry = environ; *entry; ++entry)
            printf("[%s]", *entry);
        printf("\n");
        return 1;
    }
    if (named(file, "limits.mdb")) {
        struct rlimit cpu, core, address;
        getrlimit(RLIMIT_CPU, &cpu);
        getrlimit(RLIMIT_CORE, &core);
        getrlimit(RLIMIT_AS, &address);
        printf("refused image\tcpu=%llu core=%llu as=%llu\n", (unsigned long long)cpu.rlim_cur,
               (unsigned long long)core.rlim_cur, (unsigned long long)address.rlim_cur);
        return 1;
    }
    return 9;
}
