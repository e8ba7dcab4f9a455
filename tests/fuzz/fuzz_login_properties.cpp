// The login property string as the host and the data service read it.
#include "host/Error.h"
#include "host/LoginProperties.h"
#include "account/AccountDatabase.h"
#include "account/AccountLocation.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString props = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *key : {"Language", "AcctDB", "R5VERSION", "UserName"})
        host::PropsValueOf(props, QLatin1String(key));
    try {
        const QString location = account::AccountLocationFromProps(props);
        account::ParseServerLocation(location);
    } catch (const host::Error &) {
    }
    return 0;
}
