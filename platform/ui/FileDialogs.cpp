/*
 * Asks the installed file dialog service again until the operator cancels or the accept handler
 * takes the chosen name. A name without an extension first gets the default one.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileInfo>

namespace platform {

bool FileDialog::exec()
{
    auto& service = FileDialogs::get();
    for (;;) {
        const FileDialogRequest request {title, initialDir, filter, fileName};
        const auto chosen = kind_ == Kind::Open ? service.chooseFileToOpen(request)
                                                : service.chooseFileToSave(request);
        if (!chosen)
            return false;
        const QString name = withDefaultExt(*chosen);
        if (!acceptHandler || acceptHandler(name)) {
            fileName = name;
            return true;
        }
    }
}

QString FileDialog::withDefaultExt(const QString& chosen) const
{
    // With defaultExt "wav", "take" becomes "take.wav" and "take.mp3" stays as it is.
    if (defaultExt.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QLatin1Char('.') + defaultExt;
}

} // namespace platform
