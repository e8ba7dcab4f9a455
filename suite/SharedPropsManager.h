#pragma once
#include "host/SuiteContracts.h"

namespace suite {

// Stores a named value for a client process; the host window and the command
// line put the login property string ("PropsString") here at login. Names are
// compared without regard to letter case; a new value replaces the old one.
void SetSharedProperty(qint32 processId, const QString &name, const host::Value &value);
// Forgets every value of a process; tests start each case without a login.
void ClearSharedProperties(qint32 processId);

// "PropHub.SharedProps": named values per client process, held in this process
// and shared by every instance. An unknown process or name answers Null.
class SharedPropsManager : public host::SharedProps {
public:
    host::Value getproperty(qint32 &processId, QString &name) override;
};

} // namespace suite
