/*
 * Shows the exception being handled in the standard error box, with Error's text, std::exception's
 * what(), or empty text for anything else.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Error.h"
#include "platform/ui/MessageBoxes.h"

#include <exception>

namespace platform {
namespace {

QString currentExceptionText()
{
    try {
        // Rethrowing needs an exception in flight, so this is called only from a catch handler.
        throw;
    } catch (const Error& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

void reportCurrentException() noexcept
{
    try {
        showStandardErrorBox(currentExceptionText());
    } catch (...) {
        qWarning("an error could not be shown");
    }
}

} // namespace platform
