#pragma once
#include "host/Error.h"

#include <exception>

namespace host {

// Runs work and hands what it raises to failed as a host::Error: a
// host::Error as it is, any other exception as an internal error of source.
// The engines end a run this way, so that no failure escapes their callers.
template <typename Work, typename Failed>
void RunCatchingErrors(Work &&work, Failed &&failed, const QString &source)
{
    try {
        work();
    } catch (const Error &error) {
        failed(error);
    } catch (const std::exception &error) {
        failed(Error(ErrInternal, QString::fromLocal8Bit(error.what()), source));
    } catch (...) {
        failed(Error(ErrInternal, QStringLiteral("Unexpected error"), source));
    }
}

} // namespace host
