/*
 * A disabled button ignores click(), so its clicked signal is emitted directly with its current
 * checked state.
 */
#include "platform/ui/ClickByCode.h"

#include <QAbstractButton>

namespace platform {

void clickByCode(QAbstractButton* button)
{
    if (button->isEnabled())
        button->click();
    else
        emit button->clicked(button->isChecked());
}

} // namespace platform
