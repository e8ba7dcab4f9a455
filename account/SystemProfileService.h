#pragma once
#include "host/SuiteContracts.h"

namespace account {

// ClientPay.SystemProfile over the system profile of the account the host is
// logged into (the AcctDB entry of the login property string).
class SystemProfileService : public host::SystemProfile {
public:
    // The value stored under section and key, or defaultValue when the account
    // does not set it or the host is logged into no account. An account that
    // cannot be opened raises host::Error.
    host::Value GetSystemProfile(const QString &section, const QString &key, const QString &defaultValue) override;
};

} // namespace account
