#include "platform/ui/FileDialogs.h"

namespace platform {

bool FileDialog::Execute()
{
    auto& service = FileDialogs::get();
    for (;;) {
        const FileDialogRequest request {Title, InitialDir, Filter, FileName};
        const auto chosen = kind_ == Kind::Open ? service.chooseFileToOpen(request)
                                                : service.chooseFileToSave(request);
        if (!chosen)
            return false;
        if (!OnCanClose || OnCanClose(*chosen)) {
            FileName = *chosen;
            return true;
        }
    }
}

} // namespace platform
