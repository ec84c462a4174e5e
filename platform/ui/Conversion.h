#pragma once

#include <QString>

namespace platform {

// Decimal text (an optional sign, then digits only) to a 32-bit signed integer;
// any other text, or a value out of range, raises platform::Error.
qint32 parseDecimalInteger(const QString& text);

} // namespace platform
