#include "platform/ui/FileDialogs.h"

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
        if (!acceptHandler || acceptHandler(*chosen)) {
            fileName = *chosen;
            return true;
        }
    }
}

} // namespace platform
