/*
 * Keeps a process-wide table from case-folded ProgID to factory and builds objects from it. Every
 * failure to create becomes an ErrCannotCreateObject Error with the ProgID as its source.
 * ScopedRegistration saves the factory it replaces and puts it back when it is destroyed.
 */
#include "host/ObjectRegistry.h"

#include <QHash>

namespace host {

Object::~Object() = default;

namespace {
QHash<QString, ObjectFactory> &Factories()
{
    static QHash<QString, ObjectFactory> factories;
    return factories;
}
QString Key(const QString &progId)
{
    // Case folding makes "ClientUtil.Messages" and "clientutil.messages" the same key.
    return progId.toCaseFolded();
}
} // namespace

void RegisterObject(const QString &progId, ObjectFactory factory)
{
    Factories().insert(Key(progId), std::move(factory));
}

void UnregisterObject(const QString &progId)
{
    Factories().remove(Key(progId));
}

bool IsObjectRegistered(const QString &progId)
{
    return Factories().contains(Key(progId));
}

std::unique_ptr<Object> CreateObjectRaw(const QString &progId)
{
    const auto it = Factories().constFind(Key(progId));
    // A registered but empty std::function counts as not registered, since calling it would throw
    // std::bad_function_call.
    if (it == Factories().constEnd() || !*it)
        throw Error(ErrCannotCreateObject,
                    QStringLiteral("cannot create object: ProgID '%1' is not registered").arg(progId), progId);
    std::unique_ptr<Object> object;
    try {
        object = (*it)();
    } catch (const Error &e) {
        // An Error from the factory is rewrapped under the one number, with its description kept
        // in the new text.
        throw Error(ErrCannotCreateObject,
                    QStringLiteral("cannot create object: the factory of '%1' failed: %2").arg(progId, e.description()),
                    progId);
    } catch (const std::exception &e) {
        // Other standard exceptions are rewrapped the same way, their what() text converted from
        // the local encoding.
        throw Error(ErrCannotCreateObject,
                    QStringLiteral("cannot create object: the factory of '%1' failed: %2")
                        .arg(progId, QString::fromLocal8Bit(e.what())),
                    progId);
    }
    if (!object)
        throw Error(ErrCannotCreateObject,
                    QStringLiteral("cannot create object: the factory of '%1' returned no object").arg(progId), progId);
    return object;
}

ScopedRegistration::ScopedRegistration(QString progId, ObjectFactory factory) : m_progId(std::move(progId))
{
    // value() gives an empty factory when none was registered, which the destructor reads as
    // nothing to restore.
    m_previous = Factories().value(Key(m_progId));
    RegisterObject(m_progId, std::move(factory));
}

ScopedRegistration::~ScopedRegistration()
{
    if (m_previous)
        RegisterObject(m_progId, std::move(m_previous));
    else
        UnregisterObject(m_progId);
}

} // namespace host
