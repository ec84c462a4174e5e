#pragma once

class QAbstractButton;

namespace platform {

// Clicks a button as the operator would; a disabled button runs its click handlers all the same.
void clickByCode(QAbstractButton* button);

} // namespace platform
