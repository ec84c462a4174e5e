#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failure with the text the operator is shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) { }
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

} // namespace platform
