#pragma once
#include "host/Error.h"

#include <QString>
#include <functional>
#include <memory>

namespace host {

// Base of every object created by ProgID.
class Object {
public:
    virtual ~Object();
};

using ObjectFactory = std::function<std::unique_ptr<Object>()>;

// Registers the factory of a ProgID (case-insensitive), replacing an earlier one.
void RegisterObject(const QString &progId, ObjectFactory factory);
void UnregisterObject(const QString &progId);
bool IsObjectRegistered(const QString &progId);

// Creates the object registered under progId. Raises ErrCannotCreateObject with
// a distinct description when the ProgID is not registered, when its factory
// fails (throws or returns nothing), or when the object lacks the contract asked for.
std::unique_ptr<Object> CreateObjectRaw(const QString &progId);

template <class Contract>
std::unique_ptr<Contract> CreateObject(const QString &progId)
{
    std::unique_ptr<Object> object = CreateObjectRaw(progId);
    auto *typed = dynamic_cast<Contract *>(object.get());
    if (!typed)
        throw Error(ErrCannotCreateObject,
                    QStringLiteral("cannot create object: '%1' does not provide the expected interface").arg(progId),
                    progId);
    object.release();
    return std::unique_ptr<Contract>(typed);
}

// Registers a factory that makes a T with its default constructor.
template <class T>
void RegisterClass(const QString &progId)
{
    RegisterObject(progId, [] { return std::unique_ptr<Object>(new T()); });
}

// Keeps a registration for the length of a scope and restores what was there
// before (tests register fakes with it).
class ScopedRegistration {
public:
    ScopedRegistration(QString progId, ObjectFactory factory);
    ~ScopedRegistration();
    ScopedRegistration(const ScopedRegistration &) = delete;
    ScopedRegistration &operator=(const ScopedRegistration &) = delete;

private:
    QString m_progId;
    ObjectFactory m_previous;
};

} // namespace host
