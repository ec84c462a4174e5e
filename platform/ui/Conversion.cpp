/*
 * Parses an optional sign and ASCII digits by hand into a 64-bit magnitude. It rejects text with
 * no digits, any other character, and values outside the 32-bit range.
 */
#include "platform/ui/Conversion.h"

#include "platform/ui/Error.h"

#include <limits>

namespace platform {

qint32 parseDecimalInteger(const QString& text)
{
    const auto fail
        = [&text] { throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text)); };
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    // A lone sign or empty text has no digits.
    if (pos == text.size())
        fail();
    qint64 magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            fail();
        magnitude = magnitude * 10 + (c - u'0');
        // The bound is one above the maximum so that "-2147483648" parses; the check after the
        // loop rejects "2147483648".
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            fail();
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint32>::max())
        fail();
    return static_cast<qint32>(value);
}

} // namespace platform
