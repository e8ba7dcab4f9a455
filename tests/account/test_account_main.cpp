#include "SuiteFixtures.h"
#include "suite/SuiteRegistration.h"

#include <QCoreApplication>
#include <cstdio>

int RunAccountStoreTests(int argc, char **argv);
int RunXferInfoTests(int argc, char **argv);
int RunXferUpdateTests(int argc, char **argv);
int RunRoundTripTests(int argc, char **argv);
int RunEngineRoundTripTests(int argc, char **argv);
int RunHistoryTests(int argc, char **argv);

// One executable for the suite's account objects; each group is its own test
// class. With PAVIEW_TEST_PG_URI set, every account lives on that PostgreSQL server.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariable("PAVIEW_TEST_STORE") == QLatin1String("postgresql") && !fixture::OnServer()) {
        std::puts("no PostgreSQL server named in PAVIEW_TEST_PG_URI: skipped");
        return 77;
    }
    suite::RegisterSuiteObjects();
    int failures = 0;
    failures += RunAccountStoreTests(argc, argv);
    failures += RunXferInfoTests(argc, argv);
    failures += RunXferUpdateTests(argc, argv);
    failures += RunRoundTripTests(argc, argv);
    failures += RunEngineRoundTripTests(argc, argv);
    failures += RunHistoryTests(argc, argv);
    fixture::DropServerAccounts();
    return failures == 0 ? 0 : 1;
}
